/*
 * Registers two kinds of objects with P2X. create_device collects the global ids of the listed
 * element types, keeps those the route info knows and registers their routing nodes; create_design
 * walks the atom netlist and registers the output and input terminals that touch a core-side atom.
 * The design phase needs the cells of the atoms to exist already, since a terminal is registered
 * as a port of its cell. An id without a node or an atom without a cell is reported at debug level
 * 2 and skipped.
 */
#include "features/hssi_feature_p2x_registration.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_load_time.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dsym.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/dygr/dygr_route_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_dygr_cache.h"
#include "platform/fpp/pcc_fpp_util.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/p2x/p2x.h"
#include "platform/pflow/pflow_env.h"

#include <algorithm>
#include <cinttypes>
#include <vector>

namespace {

// The core fabric's atoms are the elements of this device section.
constexpr int CORE_SIDE_SECTION = HSSI_SECTION_PERIPHERY_4;

// Tracing of single registrations needs both the load-time switch and debug level 2; the total and
// the messages about absent nodes or cells do not depend on the switch.
bool trace_registrations() { return hssi_load_time_switches().core_interface_debug_msg && hssi_debug_level_enabled(2); }

// A null atom counts as not core-side, so callers may pass a terminal's atom unchecked. The atom
// type is narrowed to 16 bits and then used as an element number for the section lookup.
bool is_core_side(const HSSI_DEVICE_INFO* info, const CDB_ATOM_NODE* atom) {
    return atom != nullptr &&
           info->is_element_in_section(static_cast<DEV_ELEMENT_ENUM>(static_cast<uint16_t>(atom->get_atom_type())),
                                       CORE_SIDE_SECTION);
}

const char* port_name(VSYM_SCOPED_SYMBOL symbol) { return symbol.is_null() ? "" : symbol.cname(); }
const char* port_name(const CDB_ATOM_ITERM* iterm) {
    const boost::optional<VSYM_SCOPED_SYMBOL> symbol = dsym_enum_to_symbol(iterm->get_port_type());
    return symbol ? port_name(*symbol) : "";
}

}  // namespace

HSSI_FEATURE_P2X_REGISTRATION::HSSI_FEATURE_P2X_REGISTRATION() = default;
HSSI_FEATURE_P2X_REGISTRATION::~HSSI_FEATURE_P2X_REGISTRATION() = default;

bool HSSI_FEATURE_P2X_REGISTRATION::create_device() {
    const HSSI_DEVICE_INFO* info = device_info();
    const DEV_DIE_INFO* die = info != nullptr ? info->get_die_info() : nullptr;
    const DEV_BASIC_INFO* basic_info = info != nullptr ? info->get_basic_info() : nullptr;
    // The cache has two uses: it gives the route info that filters the ids, and it is passed on
    // when nodes are created or fetched, so it has to live through both loops.
    PCC_DYGR_CACHE cache(die != nullptr ? die->get_dygr_die_info() : nullptr);
    const DYGR_ROUTE_INFO* route_info = cache.get_route_info();

    // A type listed twice contributes its routing elements twice; the module takes them as they come.
    std::vector<uint32_t> gids;
    if (route_info != nullptr && basic_info != nullptr) {
        for (DEV_ELEMENT_ENUM type : device_data()->p2x_route_element_types()) {
            // The global ids of an element type are filtered one by one; only those the route info
            // confirms as routing elements are kept.
            for (DEV_GLOBAL_ID gid : die->get_global_ids(basic_info->get_element_by_enum(type)))
                if (route_info->has_route_element(gid)) gids.push_back(gid);
        }
    }
    // Counted before registration, so repeated ids and ids for which no node can be had are
    // included.
    hssi_debug_printf(2, "Total number of HSSI REs that will be registered to P2X:'%zu'", gids.size());

    for (uint32_t gid : gids) {
        FPP_RR_NODE* rr_node =
            PCC_FPP_UTIL::create_or_get_rr_node(&cache, fpp_device(), gid, nullptr, FPP_SYMBOL::NULL_VALUE);
        if (rr_node == nullptr) {
            hssi_debug_printf(2, "The rr_node for gid %u has not been created so it cannot be registered to P2X", gid);
            continue;
        }
        HSSI_ASSERT(P2X::register_rr_node(rr_node));
        if (trace_registrations())
            hssi_debug_printf(2, "P2X: Registered RR_NODE with RE gid[%u], name:'%s'", gid, rr_node->cname());
    }
    return true;
}

bool HSSI_FEATURE_P2X_REGISTRATION::create_design() {
    const HSSI_DEVICE_INFO* info = device_info();
    const CDB_ATOM_NETLIST* netlist = env() != nullptr ? env()->netlist() : nullptr;
    if (info == nullptr || netlist == nullptr) return true;
    const auto atom_types = device_data()->p2x_atom_types();

    for (auto it = netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); it != netlist->end_node_list(); ++it) {
        CDB_ATOM_NODE* atom = *it;
        if (atom == nullptr) continue;
        if (std::find(atom_types.begin(), atom_types.end(), atom->get_atom_type()) == atom_types.end()) continue;
        const bool trace = trace_registrations();
        if (trace)
            hssi_debug_printf(2, "P2X Registering OTERMs/ITERMs for Atom %s [Id: %u]", atom->get_string_hpath().c_str(),
                              atom->get_id());

        // The atom's id is the cell's payload, which ties the netlist to the placer's design.
        // Without a cell there is no port to register, so the atom is passed over and the walk
        // goes on.
        FPP_CELL* cell = fpp_design()->cell_with_payload(atom->get_id());
        if (cell == nullptr) {
            hssi_debug_printf(2,
                              "The FPP_CELL for Atom %s [Id: %u] has not been created.%28sP2X OTERM/ITERM registration "
                              "relies on the existance of an Atom's FPP_CELL.%28sCheck upstream code to ensure an "
                              "FPP_CELL has been created for this Atom.",
                              atom->get_string_hpath().c_str(), atom->get_id(), "", "");
            continue;
        }

        // An output may have many loads, so its fan-out is searched until a core-side load turns
        // up. With ten loads of which three are core-side, the search stops at the first of the
        // three.
        for (const CDB_ATOM_OTERM* oterm : atom->oterms()) {
            // One registration per terminal, however many core-side atoms it reaches.
            for (const CDB_ATOM_ITERM* load : oterm->fanout(CDB_TRAVERSAL_HIERARCHY)) {
                if (!is_core_side(info, load->get_atom())) continue;
                P2X::register_cell_port(cell, oterm, P2X::REGULAR);
                if (trace)
                    hssi_debug_printf(2, "   |---Registering OTERM %s[%u] of CELL %s as a %s link",
                                      port_name(oterm->get_port_symbol()), unsigned{oterm->get_literal_index()},
                                      cell->cname(), "REGULAR");
                break;
            }
        }
        for (const CDB_ATOM_ITERM* iterm : atom->iterms()) {
            // A terminal the netlist detached keeps no source link although it still counts as connected.
            if (!iterm->is_connected(false) || iterm->is_detached_without_source()) continue;
            // An input has a single source, so one test is enough and no search is needed as for
            // outputs. An input whose source is not core-side is left unregistered.
            const CDB_ATOM_OTERM* source = iterm->get_source();
            if (source == nullptr || !is_core_side(info, source->get_atom())) continue;
            P2X::register_cell_port(cell, iterm, P2X::REGULAR);
            if (trace)
                hssi_debug_printf(2, "   |---Registering ITERM %s[%u] of CELL %s as a %s link", port_name(iterm),
                                  unsigned{iterm->get_literal_index()}, cell->cname(), "REGULAR");
        }
    }
    return true;
}
