/*
 * Moves routed connections to the output port the router chose and logs the parameter updates that
 * follow. A rotator registers itself on construction, is given its moves from outside, and applies
 * them in rotate() by disconnecting and reconnecting through the atom utility, then reporting the
 * old and new connection to a callback. The on_set_atom_cga functions do not touch the atom; they
 * append to a process-wide list until it is cleared. Both that list and the list of living
 * rotators are plain shared vectors without locking.
 */
#include "platform/fpp/pcc_port_rotation_util.h"

#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/fpp/pcc_port_rotation_util_testing.h"

namespace {

// A function-local static is built on first use, so callers do not depend on the initialization
// order of other source files.
std::vector<PCC_PORT_ROTATION_PARAMETER_UPDATE>& updates() {
    static std::vector<PCC_PORT_ROTATION_PARAMETER_UPDATE> list;
    return list;
}

// Every rotator alive in the process, in creation order: the router hands them their moves.
std::vector<PCC_OUTPUT_PORTS_ROTATOR*>& living_rotators() {
    static std::vector<PCC_OUTPUT_PORTS_ROTATOR*> list;
    return list;
}

bool record_update(int kind, CDB_ATOM_NODE* atom, const std::string& first, const std::string& second,
                   uint16_t old_index, uint16_t new_index) {
    // Nothing is logged for a null atom, so each entry has an atom pointer; the list does not own
    // the atom.
    if (atom == nullptr) return false;
    updates().push_back(PCC_PORT_ROTATION_PARAMETER_UPDATE{kind, atom, first, second, old_index, new_index});
    return true;
}

}  // namespace

PCC_OUTPUT_PORTS_ROTATOR::PCC_OUTPUT_PORTS_ROTATOR(AMM_ATOM_MOD_UTILITY* utility, std::vector<FPP_RR_NODE*> nodes,
                                                   std::vector<FPP_LOCATION*> locations,
                                                   std::vector<PCC_OUTPUT_PORT> ports,
                                                   const PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO* parameters, int count,
                                                   ROTATED_CALLBACK callback)
    : m_utility(utility), m_nodes(std::move(nodes)), m_locations(std::move(locations)), m_ports(std::move(ports)),
      m_parameters(parameters), m_parameter_count(count), m_callback(callback) {
    // The list holds a bare pointer, so the destructor must take it out again; copying is deleted,
    // which leaves this constructor as the one place that registers.
    living_rotators().push_back(this);
}

PCC_OUTPUT_PORTS_ROTATOR::~PCC_OUTPUT_PORTS_ROTATOR() { std::erase(living_rotators(), this); }

// The unnamed option has no effect here. Moves are applied in the order they were added, and an
// empty list succeeds without needing a utility.
bool PCC_OUTPUT_PORTS_ROTATOR::rotate(bool) {
    for (const MOVE& move : m_moves) {
        const AMM_CONNECTION& old_connection = move.m_connection;
        // The load is looked up by port type and index on the destination atom; a missing atom or
        // terminal ends the rotation before anything is disconnected for this move.
        CDB_ATOM_ITERM* load = old_connection.m_dst_atom != nullptr
                                   ? old_connection.m_dst_atom->get_input_term_by_type(old_connection.m_dst_port_type,
                                                                                       old_connection.m_dst_index)
                                   : nullptr;
        if (m_utility == nullptr || load == nullptr || !m_utility->disconnect(load)) return false;
        AMM_CONNECTION new_connection = old_connection;
        // The copied terminal belongs to the old source port, so it is cleared and the new port
        // type and index name the source instead. The destination fields stay as they were.
        new_connection.m_src_oterm = nullptr;
        new_connection.m_src_port_type = move.m_to.first;
        new_connection.m_src_index = move.m_to.second;
        if (!m_utility->connect(new_connection)) return false;
        // Called after the reconnect succeeded, so the callback sees a netlist that already has
        // the new connection. The parameter array is borrowed and must still exist at this point.
        if (m_callback != nullptr) m_callback(old_connection, new_connection, m_parameters, m_parameter_count);
    }
    // Reached when all moves succeeded, so a second call does not repeat them.
    m_moves.clear();
    return true;
}

FPP_SYMBOL PCC_PORT_ROTATION_UTIL::source_rotator() { return FPP_SYMBOL::use("PCC_PORT_ROTATION_SOURCE_ROTATOR"); }

PCC_OUTPUT_PORTS_ROTATOR* PCC_PORT_ROTATION_UTIL::create_output_ports_rotator(
    AMM_ATOM_MOD_UTILITY* utility, std::vector<FPP_RR_NODE*> nodes, std::vector<FPP_LOCATION*> locations,
    std::vector<PCC_OUTPUT_PORT> ports, const PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO* parameters, int count,
    PCC_OUTPUT_PORTS_ROTATOR::ROTATED_CALLBACK callback) {
    // Locations may be empty; only the utility, nodes and ports are required. The caller owns the
    // returned rotator and must delete it, which also unregisters it.
    if (utility == nullptr || nodes.empty() || ports.empty()) return nullptr;
    return new PCC_OUTPUT_PORTS_ROTATOR(utility, std::move(nodes), std::move(locations), std::move(ports), parameters,
                                        count, callback);
}

bool PCC_PORT_ROTATION_UTIL::on_set_atom_cga_bitvec_data(CDB_ATOM_NODE* atom, const std::string& first,
                                                         const std::string& second, uint16_t old_index,
                                                         uint16_t new_index) {
    // The literal kinds in these five functions must match the numbering of
    // PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO::m_kind, 4 being a bit vector.
    return record_update(4, atom, first, second, old_index, new_index);
}
bool PCC_PORT_ROTATION_UTIL::on_set_atom_cga_bool_data(CDB_ATOM_NODE* atom, const std::string& first,
                                                       const std::string& second, uint16_t old_index,
                                                       uint16_t new_index) {
    return record_update(2, atom, first, second, old_index, new_index);
}
bool PCC_PORT_ROTATION_UTIL::on_set_atom_cga_enum_data(CDB_ATOM_NODE* atom, const std::string& first,
                                                       const std::string& second, uint16_t old_index,
                                                       uint16_t new_index) {
    return record_update(3, atom, first, second, old_index, new_index);
}
bool PCC_PORT_ROTATION_UTIL::on_set_atom_cga_int_data(CDB_ATOM_NODE* atom, const std::string& first,
                                                      const std::string& second, uint16_t old_index,
                                                      uint16_t new_index) {
    return record_update(1, atom, first, second, old_index, new_index);
}
bool PCC_PORT_ROTATION_UTIL::on_set_atom_cga_time_data(CDB_ATOM_NODE* atom, const std::string& first,
                                                       const std::string& second, uint16_t old_index,
                                                       uint16_t new_index) {
    return record_update(0, atom, first, second, old_index, new_index);
}

// Process-wide state: its read-backs live beside it (pcc_port_rotation_util_testing.h).
const std::vector<PCC_PORT_ROTATION_PARAMETER_UPDATE>& pcc_port_rotation_parameter_updates() { return updates(); }
void pcc_clear_port_rotation_parameter_updates() { updates().clear(); }
// This is the live list, not a copy: creating or deleting a rotator while iterating over it
// invalidates the iterators.
const std::vector<PCC_OUTPUT_PORTS_ROTATOR*>& pcc_output_ports_rotators() { return living_rotators(); }
