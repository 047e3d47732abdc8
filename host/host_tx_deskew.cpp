/*
 * Runs a plug-in's transmit deskew operation on a placed netlist through its mangled C++ symbols
 * and reports the settings found afterwards. Both entry points resolve the symbols first, so a
 * plug-in without them leaves the netlist untouched. The ZB path then builds a timing graph,
 * registers it for the length of the run and withdraws it; the ZC path instead writes the placed
 * locations into the atoms. DESKEW_OP constructs the object, calls init, calls work if init
 * agrees, and destroys it, after which the settings are read back from the atoms.
 */
#include "host/host_tx_deskew.h"

#include "host/host_flow.h"
#include "host/host_log.h"
#include "host/host_plugin.h"
#include "host/host_ports.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_location.h"
#include "platform/tdb/tdb_netlist.h"
#include "platform/tdb/tdb_netlist_testing.h"
#include "platform/tdb/tdc_accessories_testing.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <cstddef>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Read back after the ZB operation; the two ZC parameters below are read back after the ZC one.
constexpr CGA_PARAM_ID DESKEW_SETTING = 57286;
// The ZC deskew writes the one its tile names: an "mk1" tile's, any other tile's.
constexpr CGA_PARAM_ID ZC_DESKEW_SETTING_MK1 = 5142;
constexpr CGA_PARAM_ID ZC_DESKEW_SETTING = 4848;

struct POINT {
    int x;
    int y;
};

// The timing graph of the placed netlist: a node per terminal, an edge per net (driver to each load)
// and per path through an atom (each input to each output).
class TIMING_GRAPH {
public:
    // Places are gathered before any edge is made, because net_ps looks them up while the net
    // edges are added; with the loops swapped, every net would get the flat delay of an unplaced
    // one.
    TIMING_GRAPH(const CDB_ATOM_NETLIST& netlist, const FPP_DESIGN& placed) {
        for (const FPP_CELL* cell : placed.cells()) {
            if (cell->location() != nullptr) m_places[cell->payload()] = {cell->location()->x(), cell->location()->y()};
        }
        // Edges create their nodes on demand, so a terminal on no edge gets no node. A load
        // reached through its driver before its own atom is visited gets its node there, and the
        // later visit finds the same one.
        for (const CDB_ATOM_NODE* atom : netlist.nodes(CDB_TRAVERSAL_HIERARCHY)) {
            for (const CDB_ATOM_ITERM* iterm : atom->iterms()) {
                // Each input is joined to each output whatever the atom does: 3 inputs and 2
                // outputs give 6 edges.
                for (const CDB_ATOM_OTERM* oterm : atom->oterms()) edge(node(iterm), node(oterm), HOST_TIMING_CELL_PS);
            }
            for (const CDB_ATOM_OTERM* oterm : atom->oterms()) {
                for (const CDB_ATOM_ITERM* load : oterm->fanout()) edge(node(oterm), node(load), net_ps(oterm, load));
            }
        }
    }

    TDB_NETLIST& netlist() { return m_netlist; }

    // A fixed part plus a step for each unit of Manhattan distance: from (3, 4) to (5, 1) it is 20
    // + 100 * (2 + 3) = 520 ps. A net with an unplaced end gets 20 ps, the same as one within a
    // single location. host_run_tx_deskew logs this same figure, so the log agrees with the edges.
    int net_ps(const CDB_ATOM_OTERM* driver, const CDB_ATOM_ITERM* load) const {
        const std::optional<POINT> from = place_of(driver->get_atom());
        const std::optional<POINT> to = place_of(load->get_atom());
        if (!from || !to) return HOST_TIMING_NET_PS;
        return HOST_TIMING_NET_PS + HOST_TIMING_NET_STEP_PS * (std::abs(from->x - to->x) + std::abs(from->y - to->y));
    }

private:
    // The atom's id must be the number that the placed design stores as the cell's payload;
    // nullopt covers both a cell without a location and an atom without a cell.
    std::optional<POINT> place_of(const CDB_ATOM_NODE* atom) const {
        const auto found = m_places.find(static_cast<FPP_PAYLOAD>(atom->get_id()));
        return found == m_places.end() ? std::nullopt : std::optional<POINT>(found->second);
    }

    TDB_NODE* node(const CDB_ATOM_OTERM* oterm) {
        // operator[] inserts a null pointer for a terminal not seen yet, and the reference stores
        // the new node straight into that slot, so a terminal has one node however many edges meet
        // at it.
        TDB_NODE*& node = m_nodes[oterm];
        if (node == nullptr) node = tdb_netlist_add_oterm_node(m_netlist, oterm);
        return node;
    }

    TDB_NODE* node(const CDB_ATOM_ITERM* iterm) {
        TDB_NODE*& node = m_nodes[iterm];
        if (node == nullptr) node = tdb_netlist_add_iterm_node(m_netlist, iterm);
        return node;
    }

    void edge(TDB_NODE* from, TDB_NODE* to, int ps) {
        // Converts picoseconds to seconds, 30 becoming 3e-11, and gives both delay arguments the
        // same value.
        tdb_edge_set_delays(*tdb_netlist_add_edge(m_netlist, from, to), m_netlist.get_current_internal_corner(),
                            static_cast<float>(ps * 1e-12), static_cast<float>(ps * 1e-12));
    }

    TDB_NETLIST m_netlist;
    std::map<FPP_PAYLOAD, POINT> m_places;
    std::map<const void*, TDB_NODE*> m_nodes;
};

std::string terminal(const CDB_ATOM_OTERM* oterm) {
    return oterm->get_atom()->get_instance_name() + "." +
           host_port_bit(host_output_port_name(oterm->get_port_type()), oterm->get_literal_index());
}

std::string terminal(const CDB_ATOM_ITERM* iterm) {
    return iterm->get_atom()->get_instance_name() + "." +
           host_port_bit(host_input_port_name(iterm->get_port_type()), iterm->get_literal_index());
}

// An exported operation, called as the fitter calls it: through its linker names (the class holds
// its implementation behind one pointer, for which the storage below is ample). The ZB operation is
// constructed on the netlist, the ZC one on the chip database and the netlist.
class DESKEW_OP {
public:
    // The name must be unqualified, since resolve encodes it as a single name component.
    explicit DESKEW_OP(const char* class_name) : m_class(class_name) {}

    // False, with the error logged and the phase's note set, when the plug-in lacks one of the symbols.
    bool resolve(const HOST_PLUGIN& plugin, const std::string& constructor, HOST_PHASE& phase) {
        // Itanium C++ mangling: _ZN, the length of the class name, the name, then the member.
        // ZIDE_DB_TX_DESKEW_OP has 20 characters, so its init is _ZN20ZIDE_DB_TX_DESKEW_OP4initEv.
        // Such a name carries no return type, so the bool of INIT is an agreement that the lookup
        // cannot verify.
        const std::string prefix = "_ZN" + std::to_string(m_class.size()) + m_class;
        std::string error;
        // Kept untyped because its signature depends on the constructor suffix; the run overload
        // called later must match that suffix.
        m_construct = plugin.find_symbol(prefix + constructor, error);
        m_destruct = reinterpret_cast<MEMBER>(plugin.find_symbol(prefix + "D1Ev", error));
        m_init = reinterpret_cast<INIT>(plugin.find_symbol(prefix + "4initEv", error));
        m_work = reinterpret_cast<MEMBER>(plugin.find_symbol(prefix + "4workEv", error));
        if (m_construct != nullptr && m_destruct != nullptr && m_init != nullptr && m_work != nullptr) return true;
        host_error("TX deskew: " + error);
        phase.note = "no TX-deskew operation";
        return false;
    }

    // True when init found bonded interfaces (and work ran).
    bool run(CDB_ATOM_NETLIST& netlist) {
        return run([&](void* object) { reinterpret_cast<CONSTRUCT_DB>(m_construct)(object, &netlist); });
    }
    bool run(CDB_CHIP_DB_ENTRY& chip_db, CDB_ATOM_NETLIST& netlist) {
        return run([&](void* object) { reinterpret_cast<CONSTRUCT_DC>(m_construct)(object, &chip_db, &netlist); });
    }

private:
    using CONSTRUCT_DB = void (*)(void*, CDB_ATOM_NETLIST*);
    using CONSTRUCT_DC = void (*)(void*, CDB_CHIP_DB_ENTRY*, CDB_ATOM_NETLIST*);
    using INIT = bool (*)(void*);
    using MEMBER = void (*)(void*);

    template <typename CONSTRUCT> bool run(CONSTRUCT construct) {
        alignas(alignof(std::max_align_t)) unsigned char object[64];
        construct(object);
        // init decides whether work runs, but the destructor runs either way, since the object has
        // been constructed by then.
        const bool bonded = m_init(object);
        if (bonded) m_work(object);
        m_destruct(object);
        return bonded;
    }

    std::string m_class;
    void* m_construct = nullptr;
    MEMBER m_destruct = nullptr;
    INIT m_init = nullptr;
    MEMBER m_work = nullptr;
};

// Logs the setting each deskew-setting atom holds in the first of the parameters it has, and says
// in the phase's note how many were written.
void report_settings(const CDB_ATOM_NETLIST& netlist, const std::vector<CGA_PARAM_ID>& parameters, bool bonded,
                     HOST_PHASE& phase) {
    int written = 0;
    for (const CDB_ATOM_NODE* atom : netlist.nodes(CDB_TRAVERSAL_HIERARCHY)) {
        if (atom->get_element_enum() != synth_xcvr::TX_DESKEW) continue;
        std::string text = "none written";
        for (const CGA_PARAM_ID parameter : parameters) {
            int setting = 0;
            // The first parameter that answers ends the search, so the order of the list matters:
            // for ZC, the MK1 parameter wins on an atom that has both.
            if (!cga_current_interface()->get_enum_data(atom, parameter, &setting)) continue;
            // The parameter's number is added only where there were several candidates: a setting
            // of 3 reads "3" for ZB and "3 (4848)" for ZC.
            text = std::to_string(setting) + (parameters.size() > 1 ? " (" + std::to_string(parameter) + ")" : "");
            ++written;
            break;
        }
        host_info("TX deskew setting of " + atom->get_instance_name() + ": " + text);
    }
    phase.note = !bonded ? "no bonded TX interface"
                         : std::to_string(written) + (written == 1 ? " setting" : " settings") + " written";
}

}  // namespace

bool host_run_tx_deskew(const HOST_PLUGIN& plugin, CDB_ATOM_NETLIST& netlist, const FPP_DESIGN& placed,
                        HOST_PHASE& phase) {
    DESKEW_OP op("ZIDE_DB_TX_DESKEW_OP");
    if (!op.resolve(plugin, "C1EP16CDB_ATOM_NETLIST", phase)) return false;
    TIMING_GRAPH timing(netlist, placed);
    // The clock nets into the TX CGBs' rotated clock inputs, which the deskew compares.
    for (const CDB_ATOM_NODE* atom : netlist.nodes(CDB_TRAVERSAL_HIERARCHY)) {
        for (const CDB_ATOM_ITERM* iterm : atom->iterms()) {
            if (iterm->get_port_type() != static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_TX_CGB_CLOCK)) continue;
            if (const CDB_ATOM_OTERM* source = iterm->get_source()) {
                host_info("timing: net " + terminal(source) + " -> " + terminal(iterm) + ": " +
                          std::to_string(timing.net_ps(source, iterm)) + " ps");
            }
        }
    }
    // The operation is not handed the timing netlist as an argument; it is registered here
    // instead. The pointer leads into the local graph, so it has to be cleared before the graph
    // goes out of scope.
    tdc_set_accessories(&timing.netlist());
    const bool bonded = op.run(netlist);
    tdc_clear_accessories();
    report_settings(netlist, {DESKEW_SETTING}, bonded, phase);
    // True says that the operation was found and called; a run without bonded interfaces shows
    // only in the note.
    return true;
}

bool host_run_zc_tx_deskew(const HOST_PLUGIN& plugin, CDB_CHIP_DB_ENTRY& chip_db, CDB_ATOM_NETLIST& netlist,
                           const FPP_DESIGN& placed, HOST_PHASE& phase) {
    DESKEW_OP op("ZIDE_DC_TX_DESKEW_OP");
    if (!op.resolve(plugin, "C1EP17CDB_CHIP_DB_ENTRYP16CDB_ATOM_NETLIST", phase)) return false;
    // The fitter commits the placement to the atoms before the deskew, which walks the clock routes
    // from the placed blocks.
    std::map<FPP_PAYLOAD, const FPP_LOCATION*> places;
    for (const FPP_CELL* cell : placed.cells()) {
        // Atoms of unplaced cells get no entry and keep the location they had.
        if (cell->location() != nullptr) places[cell->payload()] = cell->location();
    }
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_DIE_INFO* die = device != nullptr ? device->get_die_info() : nullptr;
    // Without place information the atoms still receive their global id below, paired with a zero
    // element.
    const DYGR_PLACE_INFO* place_info = die != nullptr ? die->get_dygr_die_info()->get_place_info() : nullptr;
    for (CDB_ATOM_NODE* atom : netlist.nodes(CDB_TRAVERSAL_HIERARCHY)) {
        const auto found = places.find(static_cast<FPP_PAYLOAD>(atom->get_id()));
        if (found == places.end()) continue;
        const auto gid = static_cast<DEV_GLOBAL_ID>(found->second->payload());
        atom->set_location(place_info != nullptr ? place_info->get_block_element(gid) : DEV_ELEMENT_ENUM{},
                           static_cast<int>(gid));
    }
    const bool bonded = op.run(chip_db, netlist);
    report_settings(netlist, {ZC_DESKEW_SETTING_MK1, ZC_DESKEW_SETTING}, bonded, phase);
    return true;
}
