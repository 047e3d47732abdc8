// The netlist half of the reset-sequencer rule: sequencers from the netlist's hierarchy, the
// shoreline the user's pin locations imply, and the assignment of the rest.
#include "features/hssi_fpp_reset_sequencer_legality.h"

#include "device_model/hssi_device_vocabulary.h"
#include "features/hssi_reset_sequencer_detail.h"
#include "foundation/hssi_atom_queries.h"
#include "messages/hssi_messages.h"
#include "modules/hssi_module_base.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_location.h"
#include "platform/gen/gen_profile.h"
#include "platform/pflow/pflow_env.h"
#include "platform/vsym/vsym.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

DB_INPUT_PORT_TYPE iport_named(const char* name) {
    return dsym_symbol_to_enum<DB_INPUT_PORT_TYPE>(VSYM::use(name, DB_INPUT_PORT_TYPE_NAMESPACE)).get();
}

DB_OUTPUT_PORT_TYPE oport_named(const char* name) {
    return dsym_symbol_to_enum<DB_OUTPUT_PORT_TYPE>(VSYM::use(name, DB_OUTPUT_PORT_TYPE_NAMESPACE)).get();
}

// Takes ownership of the message, which is deleted once it has been posted.
void post(MSG_BASE* msg) { std::unique_ptr<MSG_BASE>(msg)->post(); }

}  // namespace

bool HSSI_FPP_RESET_SEQUENCER_LEGALITY::netlist_legalize_without_design() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_RESET_SEQUENCER_LEGALITY::netlist_legalize_without_design");
    if (m_assigned) return true;
    // create_device must have filled the shoreline table by now; with an empty table the capacity
    // test fails for any netlist that has a sequencer.
    group_kora_atoms_by_sequencer();
    const bool result = assign_sequencers_to_shorelines();
    // The flag is set whatever the result, so a failed assignment is reported once and not tried
    // again.
    m_assigned = true;
    return result;
}

// Appends to atoms without clearing it, in the netlist's hierarchy order. Without an environment
// or a netlist nothing is added.
void HSSI_FPP_RESET_SEQUENCER_LEGALITY::collect_atoms_of_type(DEV_ELEMENT_ENUM element,
                                                              std::vector<CDB_ATOM_NODE*>& atoms) const {
    CDB_ATOM_NETLIST* netlist = env() != nullptr ? env()->netlist() : nullptr;
    if (netlist == nullptr) return;
    for (auto it = netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); it != netlist->end_node_list(); ++it) {
        if ((*it)->get_element_enum() == element) atoms.push_back(*it);
    }
}

// Cuts the path at its last separator: with '|', top|u0|kora becomes top|u0. A path without a
// separator gives an empty parent, so such atoms fall into one group.
void HSSI_FPP_RESET_SEQUENCER_LEGALITY::get_parent_hpath(const CDB_ATOM_NODE* atom, char separator,
                                                         std::string& parent) {
    const std::string hpath = atom->get_string_hpath();
    const size_t last = hpath.rfind(separator);
    parent = hpath.substr(0, last == std::string::npos ? 0 : last);
}

// Files each KORA atom under its parent path together with its x, then sets names and quad counts
// once the groups are complete. Each atom counts as one quad, so three atoms under one parent need
// a shoreline of at least three quads.
void HSSI_FPP_RESET_SEQUENCER_LEGALITY::group_kora_atoms_by_sequencer() {
    m_sequencers.clear();
    std::vector<CDB_ATOM_NODE*> koras;
    collect_atoms_of_type(hssi_ze_kora_s_element(), koras);
    for (CDB_ATOM_NODE* atom : koras) {
        const int x = get_user_assigned_x_coord(atom);
        hssi_reset_sequencer_trace("    Found indirect user_assigned_x_coord: %d for %s", x, atom->get_string_hpath());
        std::string name;
        get_parent_hpath(atom, '|', name);
        HSSI_RESET_SEQUENCER& sequencer = m_sequencers[name];
        sequencer.m_kora_atoms.emplace_back(atom, x);
        hssi_reset_sequencer_trace(
            "    Pushed ze_kora_s (%s) to reset sequencer (%s), which contains %lu ze_kora_s now",
            atom->get_string_hpath(), name, sequencer.m_kora_atoms.size());
    }
    for (auto& [name, sequencer] : m_sequencers) {
        sequencer.m_name = name;
        sequencer.m_num_quads = static_cast<int>(sequencer.m_kora_atoms.size());
        hssi_reset_sequencer_trace("    %s now contains %d ze_kora_s", name, sequencer.m_num_quads);
    }
}

// Follows the atom's SCLK mux output to its loads, from each load to its serdes, and from there to
// the pins. For each load in turn it tries the receive inputs, then the reference-clock inputs,
// then the transmit outputs, and returns the x of the first pin that has a location. Further pins
// of the same atom are not compared, so a conflict shows up only between atoms.
int HSSI_FPP_RESET_SEQUENCER_LEGALITY::get_user_assigned_x_coord(const CDB_ATOM_NODE* atom) const {
    // Every name must resolve before any search, so a device library without one fails at once.
    const DB_INPUT_PORT_TYPE rx_and_refclk_iports[] = {
        iport_named("DB_IPORT_IKORA_XIA_RX_N_L0_YX"), iport_named("DB_IPORT_IKORA_XIA_RX_P_L0_YX"),
        iport_named("DB_IPORT_IOACK_REF_LEFT_P_YX_BIDIR_IN"), iport_named("DB_IPORT_IOACK_HSREF_LEFT_P_YX_BIDIR_IN")};
    const DB_OUTPUT_PORT_TYPE tx_oports[] = {oport_named("DB_OPORT_OKORA_XOA_TX_N_L0_YX"),
                                             oport_named("DB_OPORT_OKORA_XOA_TX_P_L0_YX")};
    const DB_OUTPUT_PORT_TYPE sclk_mux = oport_named("DB_OPORT_KORA_SCLK_MUX");
    const DB_OUTPUT_PORT_TYPE to_serdes = oport_named("DB_OPORT_VORLANE_CONNECTION_TO_SERDES");

    // A missing pin or module counts as no location, so the search moves on to the next candidate.
    const auto location_of = [this](const CDB_ATOM_NODE* pin) -> const FPP_LOCATION* {
        return pin != nullptr && module() != nullptr ? module()->placed_or_constrained_location(pin) : nullptr;
    };

    std::vector<CDB_ATOM_NODE*> sclk_loads;
    hssi_collect_fanout_atoms(sclk_loads, atom, sclk_mux, 0);
    for (const CDB_ATOM_NODE* a : sclk_loads) {
        const CDB_ATOM_NODE* serdes = hssi_get_atom_via_oterm(a, to_serdes);
        if (serdes == nullptr) continue;
        for (DB_INPUT_PORT_TYPE iport : rx_and_refclk_iports) {
            const CDB_ATOM_NODE* driver = hssi_get_atom_via_iterm(serdes, iport, false, 0);
            // The buffer beside a receive pin takes the pin at its pad input.
            const CDB_ATOM_NODE* pin =
                driver != nullptr ? hssi_get_atom_via_iterm(driver, HSSI_IPORT_IO_INPUT_BUFFER_PAD_IN, false, 0)
                                  : nullptr;
            if (const FPP_LOCATION* location = location_of(pin)) return location->x();
        }
        for (DB_OUTPUT_PORT_TYPE oport : tx_oports) {
            std::vector<CDB_ATOM_NODE*> buffers;
            hssi_collect_fanout_atoms(buffers, serdes, oport, 0);
            for (const CDB_ATOM_NODE* buffer : buffers) {
                // The buffer beside a transmit pin drives the pin from its data output.
                const CDB_ATOM_NODE* pin = hssi_get_atom_via_oterm(buffer, HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT);
                if (const FPP_LOCATION* location = location_of(pin)) return location->x();
            }
        }
    }
    // The assignment leaves -1 out when it collects a sequencer's coordinates.
    return -1;
}

// Settles the sequencers with user-located pins first, then hands the remaining shorelines to the
// others. A failure posts one message and returns at once; assignments made before it stay in the
// tables.
bool HSSI_FPP_RESET_SEQUENCER_LEGALITY::assign_sequencers_to_shorelines() {
    // This test also keeps the last loop from running short, since each user-located sequencer
    // takes one shoreline of its own. With 4 shorelines and 3 sequencers, 1 of them user-located,
    // 3 shorelines are left for 2 sequencers.
    if (m_sequencers.size() > m_shorelines.size()) {
        post(msg_EHSSI_HSSI_RESET_SEQUENCER_NUM_EXCEEDS_CAPACITY(static_cast<int>(m_sequencers.size()),
                                                                 static_cast<int>(m_shorelines.size())));
        return false;
    }
    // Holds copies, so a shoreline found for one of these has to be written back to m_sequencers
    // by name.
    std::vector<HSSI_RESET_SEQUENCER> unassigned;
    for (auto& [name, sequencer] : m_sequencers) {
        std::set<int> xs;
        for (const auto& [atom, x] : sequencer.m_kora_atoms) {
            // Atoms without a located pin cause no conflict: 10, -1 and 10 give the single
            // coordinate 10, while 10 and 50 give two and fail below.
            if (x != -1) xs.insert(x);
        }
        hssi_reset_sequencer_trace("    Found totally %lu user assigned coordinates for %s", xs.size(), name);
        if (xs.empty()) {
            unassigned.push_back(sequencer);
            hssi_reset_sequencer_trace("    Saved sequencer: %s which has no user assignment for later processing",
                                       name);
            continue;
        }
        if (xs.size() > 1) {
            post(msg_EHSSI_HSSI_CONFLICTING_PIN_LOC_ASSIGNMENTS_FOR_RESET_SEQUENCER(name));
            return false;
        }
        const int x = *xs.begin();
        hssi_reset_sequencer_trace("    Found unique user assigned coordinates: %d for %s", x, name);
        // An x that names no shoreline reads as a free shoreline of no quads.
        auto found = m_shorelines.find(x);
        // A sequencer holds at least one atom, so this entry of no quads fails the quad test below
        // and the sequencer is rejected.
        HSSI_SHORELINE none;
        HSSI_SHORELINE& shoreline = found != m_shorelines.end() ? found->second : none;
        // The map yields sequencers by ascending name, so when two claim the same shoreline the
        // later name gets the error.
        if (shoreline.m_occupied) {
            post(msg_EHSSI_HSSI_USER_ASSIGNED_SEQUENCER_LOCATION_ALREADY_OCCUPIED(name));
            return false;
        }
        // More quads than needed are accepted, but the shoreline is taken whole: a sequencer of 2
        // quads on a shoreline of 4 leaves the other 2 unused by other sequencers.
        if (sequencer.m_num_quads > shoreline.m_num_quads) {
            post(msg_EHSSI_HSSI_USER_ASSIGNED_SEQUENCER_LOCATION_INSUFFICIENT_QUADS_NUM(name));
            return false;
        }
        shoreline.m_occupied = true;
        sequencer.m_shoreline_x = x;
        hssi_reset_sequencer_trace("    Assigned shoreline: %d to sequencer: %s", x, name);
    }

    // Names are unique map keys, so breaking ties by name gives one fixed order for sequencers of
    // equal size.
    std::sort(unassigned.begin(), unassigned.end(), [](const HSSI_RESET_SEQUENCER& a, const HSSI_RESET_SEQUENCER& b) {
        return a.m_num_quads != b.m_num_quads ? a.m_num_quads > b.m_num_quads : a.m_name < b.m_name;
    });
    std::vector<HSSI_SHORELINE> free_shorelines;
    for (const auto& [x, shoreline] : m_shorelines) {
        if (!shoreline.m_occupied) free_shorelines.push_back(shoreline);
    }
    std::sort(free_shorelines.begin(), free_shorelines.end(), [](const HSSI_SHORELINE& a, const HSSI_SHORELINE& b) {
        return a.m_num_quads != b.m_num_quads ? a.m_num_quads > b.m_num_quads : a.m_x < b.m_x;
    });
    // Pairs by rank: sequencers of 4, 2 and 1 quads on free shorelines of 4, 3 and 1 pair as 4
    // with 4, 2 with 3 and 1 with 1. If a pair does not fit, no other pairing would work either:
    // sequencers of 3 and 3 on shorelines of 4 and 2 fail at the second, as only one shoreline is
    // large enough.
    for (size_t i = 0; i < unassigned.size() && i < free_shorelines.size(); ++i) {
        const HSSI_RESET_SEQUENCER& sequencer = unassigned[i];
        const HSSI_SHORELINE& shoreline = free_shorelines[i];
        if (sequencer.m_num_quads > shoreline.m_num_quads) {
            post(msg_EHSSI_HSSI_RESET_SEQUENCER_REQUIRES_TOO_MANY_QUADS(sequencer.m_name, sequencer.m_num_quads,
                                                                        shoreline.m_num_quads));
            return false;
        }
        // Both vectors hold copies, so the result goes into the member tables by key;
        // create_design later reads m_shoreline_x from there.
        m_shorelines[shoreline.m_x].m_occupied = true;
        m_sequencers[sequencer.m_name].m_shoreline_x = shoreline.m_x;
        hssi_reset_sequencer_trace("    Assigned shoreline: %d to sequencer: %s", shoreline.m_x, sequencer.m_name);
    }
    return true;
}
