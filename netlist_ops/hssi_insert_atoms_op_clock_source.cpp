// The clock-source step of the atom insertion: a reconfiguration IP that brought its own internal
// oscillator for the TRS clock gets the device's CLKUSR pin instead. Also the look-up of an element
// output's destinations that several insertion steps share.
#include "netlist_ops/hssi_insert_atoms_op.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "netlist_ops/hssi_clock_sources.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_blackbox.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_hier.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_acf_assignment_util.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dsym.h"
#include "platform/hdb/hdb_if_json.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_location_constraints.h"

#include <string>

namespace {

// Compared with the port role in the interface description and, in the other look-up, with the
// value of the role assignment.
constexpr const char* CLKUSR_ROLE = "tessik_clk_user";
// Looked for in the assignment's section id, not in its value.
constexpr const char* CLKUSR_RESERVED_MARK = "***reserved_b10_xcvr***";

// Null when the atom has no input of the type; with several, the first in the atom's own order
// wins.
CDB_ATOM_ITERM* first_iterm_of_type(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE port_type) {
    for (CDB_ATOM_ITERM* iterm : atom->iterms()) {
        if (iterm->get_port_type() == port_type) return iterm;
    }
    return nullptr;
}

}  // namespace

// Neither reference is reset here, so the caller should pass both as null: a pointer that is
// already set counts as found. The walk ends as soon as both are set, so a later match replaces an
// earlier one only while the other kind is still missing. With oscillators O1 and O2 followed by a
// CLKUSR buffer B1, the result is O2 and B1.
void HSSI_INSERT_ATOMS_OP::find_clkusr_ibuf_and_trs_oscillator(CDB_ATOM_NODE*& clkusr_ibuf,
                                                               CDB_ATOM_NODE*& trs_oscillator) const {
    // Without location constraints or pad data no buffer can be recognized as CLKUSR, but the
    // oscillator is still found.
    const PFLOW_LOCATION_CONSTRAINTS* constraints = PFLOW_ENV::get()->location_constraints();
    const DEV_PAD_INFO* pads = m_device_info != nullptr ? m_device_info->get_pad_info() : nullptr;
    for (CDB_ATOM_NODE_LIST_ITERATOR it = m_netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end(); ++it) {
        CDB_ATOM_NODE* atom = *it;
        if (hssi_is_trs_internal_oscillator(atom)) {
            trs_oscillator = atom;
        } else if (atom->is_io_ibuf()) {
            const CDB_ATOM_ITERM* pad_input = first_iterm_of_type(atom, HSSI_IPORT_IO_INPUT_BUFFER_PAD_IN);
            if (pad_input != nullptr) {
                // The buffer itself does not say which pin it serves. The trail goes from its pad
                // input to the driving pad atom, from there to that atom's location constraint,
                // and from the constraint to the device pad.
                const CDB_ATOM_OTERM* io_pad_oterm = pad_input->get_source();
                HSSI_ASSERT(io_pad_oterm);
                const CDB_ATOM_NODE* io_pad_atom = io_pad_oterm->get_atom();
                HSSI_ASSERT(io_pad_atom);
                const PFLOW_REGION_CONSTRAINT* constraint =
                    constraints != nullptr ? constraints->get_region_constraint(io_pad_atom) : nullptr;
                // Only a constraint to a single location names one pad. A pad atom with a wider
                // region, or with no constraint, is passed over even if it later lands on the
                // CLKUSR pin.
                const DEV_PAD* pad = constraint != nullptr && constraint->is_location() && pads != nullptr
                                         ? pads->get_pad_by_global_id(constraint->location_gid())
                                         : nullptr;
                // The flag is read only after the pad is known to carry it.
                if (pad != nullptr && pad->is_valid_bool_enum(HSSI_PAD_BOOL_CLKUSR) &&
                    pad->get_bool_data(HSSI_PAD_BOOL_CLKUSR)) {
                    clkusr_ibuf = atom;
                }
            }
        }
        if (clkusr_ibuf != nullptr && trs_oscillator != nullptr) return;
    }
}

bool HSSI_INSERT_ATOMS_OP::replace_trs_oscillator_with_clkusr(CDB_ATOM_NODE* trs_oscillator,
                                                              CDB_ATOM_NODE* clkusr_ibuf) {
    // Every check comes before the first edit, so that a refusal finds the netlist as it was.
    CDB_ATOM_OTERM* int_osc_oterm = trs_oscillator->get_output_term_by_type(HSSI_OPORT_TRS_OSCILLATOR_CLOCK);
    // The assertions from here on state what the caller must guarantee: both clock outputs exist,
    // the CLKUSR buffer sits in the top netlist, both netlists may be modified and there is a
    // utility to edit with.
    HSSI_ASSERT(int_osc_oterm != nullptr);
    CDB_ATOM_OTERM* clkusr_ibuf_oterm = clkusr_ibuf->get_output_term_by_type(HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT);
    HSSI_ASSERT(clkusr_ibuf_oterm != nullptr);
    HSSI_ASSERT(clkusr_ibuf->get_parent_netlist()->get_parent_blackbox() == nullptr);
    const CDB_ATOM_NETLIST* int_osc_parent_netlist = trs_oscillator->get_parent_netlist();
    HSSI_ASSERT(int_osc_parent_netlist->is_modifiable());
    const CDB_ATOM_NETLIST* clkusr_parent_netlist = clkusr_ibuf->get_parent_netlist();
    HSSI_ASSERT(clkusr_parent_netlist->is_modifiable());
    HSSI_ASSERT(m_atom_mod != nullptr);

    // The CLKUSR buffer is at the top, so a shared netlist means that the oscillator is there too
    // and its loads can move straight over.
    if (int_osc_parent_netlist == clkusr_parent_netlist) {
        if (!m_atom_mod->move_output_fanouts(int_osc_oterm, clkusr_ibuf_oterm, 0)) return false;
    } else {
        const CDB_ATOM_BLACKBOX* int_osc_parent_bbox = int_osc_parent_netlist->get_parent_blackbox();
        HSSI_ASSERT(int_osc_parent_bbox != nullptr);
        // The IP has to sit directly in the top netlist. Then there is just one blackbox boundary
        // between the buffer and the loads, and one port connection is enough to cross it.
        const CDB_ATOM_BLACKBOX* parent_bbox = int_osc_parent_bbox->get_parent_netlist()->get_parent_blackbox();
        HSSI_ASSERT(parent_bbox == nullptr);
        CDB_ATOM_NODE* clk_user_bp = find_clkusr_port_atom(trs_oscillator);
        HSSI_ASSERT(clk_user_bp != nullptr);
        // The same port is used from both sides: its atom's output drives the loads inside the
        // blackbox, and the equivalent input term takes the clock from outside.
        CDB_ATOM_OTERM* port_oterm = clk_user_bp->get_output_term_by_type(HSSI_OPORT_PIN_TO_BUFFER);
        CDB_ATOM_ITERM* bbox_iterm = cdb_hier_get_equivalent_iterm(port_oterm);
        HSSI_ASSERT(bbox_iterm != nullptr);
        // The loads as they are, so that a refused connection can give them back.
        const std::vector<CDB_ATOM_ITERM*> loads = int_osc_oterm->fanout();
        // Inside first, then outside. If the oscillator drives L1 and L2, this move puts both on
        // the port's output, and the connection below then feeds the port from the CLKUSR buffer.
        // Should that connection be refused, L1 and L2 go back to the oscillator.
        if (!m_atom_mod->move_output_fanouts(int_osc_oterm, port_oterm, 0)) return false;
        if (!m_atom_mod->connect_iterm(bbox_iterm, clkusr_ibuf_oterm, 0)) {
            move_iterms_to_source(loads, int_osc_oterm);
            return false;
        }
    }
    // The oscillator goes last, when its loads already have their new source.
    return m_atom_mod->delete_atom(trs_oscillator);
}

// Two look-ups, chosen by a setting: the IP's interface description, or role assignments on the
// port atoms. The oscillator must sit in a blackbox, which the caller has asserted. Null means
// that no port qualified, and the caller asserts against that.
CDB_ATOM_NODE* HSSI_INSERT_ATOMS_OP::find_clkusr_port_atom(const CDB_ATOM_NODE* trs_oscillator) const {
    const CDB_ATOM_NETLIST* netlist = trs_oscillator->get_parent_netlist();
    const CDB_ATOM_BLACKBOX* blackbox = netlist->get_parent_blackbox();
    if (cfg_is_on("hdb_enable_interfaces_assignment", true)) {
        hssi_debug_trace("hdb_enable_interfaces_assignment is enabled");
        HDB_IF_JSON description(CUT_ACF_ASSIGNMENT_UTIL::get_instance_of_atom(blackbox));
        // The description has to be initialized before its interfaces are counted.
        description.init();
        for (int i = 0; i < description.get_num_interfaces(); ++i) {
            for (const HDB_IF_PORT& port : description.get_ports_at_interface(i)) {
                if (port.role != CLKUSR_ROLE) continue;
                const CDB_ATOM_BLACKBOX_PORT* blackbox_port = blackbox->get_port_by_name(port.name);
                // A described port that the blackbox lacks, or that is not an input, does not end
                // the search; a later port with the role can still match.
                if (blackbox_port == nullptr || !blackbox_port->is_input()) continue;
                // Turns the blackbox's port into the output term that stands for it on the inside,
                // whose atom is the one wanted.
                const CDB_ATOM_OTERM* bp_oterm = cdb_hier_get_equivalent_oterm(blackbox_port);
                HSSI_ASSERT(bp_oterm != nullptr);
                if (bp_oterm->get_atom() != nullptr) return bp_oterm->get_atom();
            }
        }
        // The assignments below are not tried as a fallback; with the setting on, the description
        // alone decides.
        return nullptr;
    }
    // Without interface descriptions the IP marks its CLKUSR port with a reserved role assignment.
    for (CDB_ATOM_NODE_LIST_ITERATOR it = netlist->begin_node_list(CDB_TRAVERSAL_LOCAL); !it.at_end(); ++it) {
        CDB_ATOM_NODE* atom = *it;
        if (!atom->is_port_atom()) continue;
        const HDB_ASSIGNMENT* role = ACF_MANAGER::get().find_instance_assignment(
            CUT_ACF_ASSIGNMENT_UTIL::get_instance_of_atom(atom), HSSI_VARIABLE_CLKUSR_ROLE);
        if (role == nullptr) continue;
        const HDB_OPTION* role_option = role->get_option();
        HSSI_ASSERT(role_option != nullptr);
        // Both parts are needed: a port with the right role value but without the reserved mark in
        // its section id does not count.
        if (role->get_value_str() == CLKUSR_ROLE &&
            role->get_section_id().find(CLKUSR_RESERVED_MARK) != std::string::npos) {
            return atom;
        }
    }
    return nullptr;
}

bool HSSI_INSERT_ATOMS_OP::move_iterms_to_source(const std::vector<CDB_ATOM_ITERM*>& iterms, CDB_ATOM_OTERM* source) {
    // Uses the utility without a null check; the replacement above asserts it before coming here.
    return m_atom_mod->move_fanouts(iterms, source, 0);
}

void HSSI_INSERT_ATOMS_OP::collect_destination_iports(HINF_DEVICE_DATA::IPORT_SET* dst_iport_set,
                                                      VSYM_SCOPED_SYMBOL oport_symbol, uint16_t oport_index,
                                                      DEV_ELEMENT_ENUM element) const {
    HSSI_ASSERT(dst_iport_set != NULL);
    // Cleared before the look-up, so an output without listed destinations gives an empty set and
    // not the caller's earlier entries.
    dst_iport_set->clear();
    // The conversion is dereferenced at once, so the symbol must name an output port type.
    const DB_OUTPUT_PORT_TYPE port_type = *dsym_symbol_to_enum<DB_OUTPUT_PORT_TYPE>(oport_symbol);
    const HINF_DEVICE_DATA::IPORT_SET* destinations =
        m_device_info->find_oport_dst_iport_set(HINF_ELEMENT_OPORT_INFO(element, port_type, oport_index));
    if (destinations == nullptr) return;
    // The test element stands for other elements; its inputs are no destinations of their own.
    HINF_DEVICE_DATA::IPORT_SET without_test_atoms;
    for (const HINF_ELEMENT_IPORT_INFO& iport : *destinations) {
        // Filtering comes before the rotation, so no variants are derived from the test element's
        // inputs. From inputs A, B and a test input T, the result is A, B and the variants of
        // those two.
        if (iport.m_element != DEV_ELEMENT_TE_TEST_ATOM) without_test_atoms.insert(iport);
    }
    // The inputs themselves, whether or not the device data lists rotations for them, and their variants.
    dst_iport_set->insert(without_test_atoms.begin(), without_test_atoms.end());
    // Reads from the filtered set and adds to the caller's, so the inputs being rotated stay fixed
    // while the result grows.
    m_device_data->add_rotated_iports(without_test_atoms, *dst_iport_set);
}
