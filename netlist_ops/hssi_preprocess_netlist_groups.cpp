// The reconfiguration groups of one memory-mapped interface: the interface's own XCVR_RECONFIG_GROUP
// assignment and those of the pins or CDR PLLs behind it.
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "netlist_ops/hssi_preprocess_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/cut/cut_msgr.h"
#include "platform/hdb/hdb_option.h"

#include <optional>

namespace {

constexpr DEV_ELEMENT_ENUM CDR_PLL_ELEMENTS[] = {DEV_ELEMENT_CDR_PLL, DEV_ELEMENT_MK2_CDR_PLL};

void trace_found_group(const std::string& group, const CDB_ATOM_NODE* atom) {
    hssi_debug_trace("FOUND: set_instance_assignment -name XCVR_RECONFIG_GROUP %s -to %s", group.c_str(),
                     atom->get_string_hpath().c_str());
}

// Kinds whose pins' groups say nothing: the interface serves both sides, or a PLL with its clocks.
bool ignores_pin_groups(HSSI_KSMM_IF_TYPE kind) {
    // read_reconfig_groups still looks at the pins of a TX_AND_RX interface, but only to report
    // group values that are not strings.
    return kind == HSSI_KSMM_IF_TYPE::TX_AND_RX || kind == HSSI_KSMM_IF_TYPE::MCGB_AND_LCPLL ||
           kind == HSSI_KSMM_IF_TYPE::CDRPLL_AND_TX;
}

}  // namespace

// Classifies the interface, gathers the pins or CDR PLLs behind it and stores at most one record
// per group name through insert_record. The interface's own assignment is held back in pending, so
// that a pin can supply the location or replace the record with its own. Returns false on an
// invalid or conflicting assignment but still checks the remaining atoms, so the user gets every
// error at once.
bool HSSI_PREPROCESS_NETLIST::read_reconfig_groups(CUT_MSGR* collector, CDB_ATOM_NODE* hssi_ksmm_if_atom,
                                                   const std::vector<HSSI_KSMM_ROUTE_STEP>& rx_route,
                                                   const std::vector<HSSI_KSMM_ROUTE_STEP>& tx_route) {
    HSSI_ASSERT(hssi_ksmm_if_atom != 0);
    HSSI_KSMM_UTIL* util = HSSI_KSMM_UTIL::get_instance();
    const HSSI_KSMM_IF_TYPE kind = util->classify_interface(hssi_ksmm_if_atom);
    const HDB_OPTION* own_group = hssi_reconfig_group_option(hssi_ksmm_if_atom);
    // An own assignment whose value is not a string counts as none, so the pins' groups then apply
    // without a comparison.
    const bool has_own_group = own_group != nullptr && own_group->get_value_type() == HDB_VALUE_STRING;
    const std::string group = has_own_group ? own_group->get_string_value() : std::string();

    // The interface's own assignment waits for a pin or CDR PLL that tells its location.
    std::optional<HSSI_RECONFIG_GROUP_RECORD> pending;
    if (has_own_group) {
        if (kind == HSSI_KSMM_IF_TYPE::MCGB_AND_LCPLL || kind == HSSI_KSMM_IF_TYPE::CDRPLL_AND_TX) return true;
        if (kind != HSSI_KSMM_IF_TYPE::TX_AND_RX) {
            trace_found_group(group, hssi_ksmm_if_atom);
            const HSSI_RECONFIG_GROUP_RECORD record{hssi_ksmm_if_atom, group, kind, hssi_ksmm_if_atom, -1, ""};
            // The comparator ignores the location, so this finds a record with the same interface,
            // group and kind wherever it came from.
            if (m_records.count(record) == 0) pending = record;
        }
    }

    std::vector<CDB_ATOM_NODE*> atoms;
    const auto collect = [&](const std::vector<HSSI_KSMM_ROUTE_STEP>& route) {
        util->collect_route_atoms(hssi_ksmm_if_atom, route.data(), static_cast<int>(route.size()), atoms);
    };
    switch (kind) {
    case HSSI_KSMM_IF_TYPE::CDRPLL_ONLY:
        // Both CDR PLL elements are tried, since the interface may drive either; a lookup that
        // finds nothing adds no atom.
        for (DEV_ELEMENT_ENUM element : CDR_PLL_ELEMENTS) {
            if (CDB_ATOM_NODE* cdr_pll = CUT_ATOM_UTIL::get_atom_via_driver_atom_iterm(
                    hssi_ksmm_if_atom, HSSI_OPORT_KSMM_IF_OUT, element, HSSI_IPORT_KSMM_IF, 1)) {
                atoms.push_back(cdr_pll);
            }
        }
        break;
    case HSSI_KSMM_IF_TYPE::RX_ONLY:
        collect(rx_route);
        break;
    case HSSI_KSMM_IF_TYPE::TX_ONLY:
        collect(tx_route);
        break;
    case HSSI_KSMM_IF_TYPE::TX_AND_RX:
        collect(rx_route);
        collect(tx_route);
        break;
    default:
        // No atoms are gathered for these kinds, so the record goes in at once with location index
        // -1, which report_group_locations takes as no location.
        if (pending) insert_record(*pending);
        pending.reset();
        break;
    }

    bool result = true;
    for (CDB_ATOM_NODE* atom : atoms) {
        int location_index = -1;
        const std::string location = util->get_location_assignment(m_device_info, atom, &location_index);
        if (location_index != -1) {
            hssi_debug_trace("INFO: Found location assignment %s for instance %s.", location.c_str(),
                             atom->get_string_hpath().c_str());
        }
        const HDB_OPTION* atom_group = hssi_reconfig_group_option(atom);
        if (atom_group == nullptr) {
            if (!pending) continue;
            // The first atom without a group settles the pending record. If it has no location
            // either, the record keeps index -1 and the empty text, and later atoms no longer
            // change it.
            if (location_index != -1) {
                pending->m_location_index = location_index;
                pending->m_location = location;
            }
            insert_record(*pending);
            pending.reset();
            continue;
        }
        // A group that is no name cannot join any interface: the user hears of it.
        if (atom_group->get_value_type() != HDB_VALUE_STRING) {
            collector->add_msg(msg_EHSSI_HSSI_XCVR_RECONFIG_GROUP_VSF_INVALID_MSG(atom_group->get_string_value(),
                                                                                  atom->get_string_hpath()));
            result = false;
            continue;
        }
        // Comes after the check of the value type, so an invalid value is reported even for an
        // interface whose pin groups are ignored.
        if (ignores_pin_groups(kind)) continue;
        const std::string& atom_group_name = atom_group->get_string_value();
        // With the interface in "g0" and a pin in "g1", the pin is not recorded and the error
        // names both assignments. Without an own group there is nothing to contradict, and pins
        // with two names put the interface into two groups.
        if (has_own_group && atom_group_name != group) {
            MSG_E* conflict =
                msg_EHSSI_HSSI_XCVR_RECONFIG_GROUP_CONFLICTING_VSF_MSG(hssi_ksmm_if_atom->get_string_hpath());
            conflict->add_msg(
                msg_IHSSI_HSSI_XCVR_RECONFIG_GROUP_VSF_KSMM_IF(group, hssi_ksmm_if_atom->get_string_hpath()));
            conflict->add_msg(msg_IHSSI_HSSI_XCVR_RECONFIG_GROUP_VSF_PIN(atom_group_name, atom->get_string_hpath()));
            collector->add_msg(conflict);
            result = false;
            continue;
        }
        trace_found_group(atom_group_name, atom);
        // A pin that agrees with the interface has the same key as the pending record, so its
        // record takes that place and names the pin as assigning atom. A second pin of the same
        // group is refused, and the first pin's location stays.
        if (insert_record({hssi_ksmm_if_atom, atom_group_name, kind, atom, location_index, location})) pending.reset();
    }
    return result;
}
