// The group and location conflicts of a memory-mapped interface that serves a TX channel together
// with an RX channel or a CDR PLL: the user put the two sides into one reconfiguration group, so they
// must sit in one channel.
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_util.h"
#include "foundation/hssi_assert.h"
#include "messages/hssi_messages.h"
#include "netlist_ops/hssi_ksmm_util_zb_zc.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_acf_assignment_util.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/cut/cut_msgr.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/hdb/hdb_assignment.h"

namespace {

// Prefers the short path of the atom's instance and falls back to the atom's own path when it has
// no instance.
std::string short_hpath(const CDB_ATOM_NODE* atom) {
    const HDB_INSTANCE_NAME* instance = CUT_ACF_ASSIGNMENT_UTIL::get_instance_of_atom(atom);
    return instance != nullptr ? instance->get_short_hpath(0) : atom->get_string_hpath();
}

DEV_FAMILY_ENUM base_family_of(const HSSI_DEVICE_INFO* device_info) {
    const DEV_BASIC_INFO* basic_info = device_info != nullptr ? device_info->get_basic_info() : nullptr;
    // Without device info the result is the enumeration's zero value, so callers get a value and
    // not an error.
    return basic_info != nullptr ? DEV_FAMILY_MANAGER().get_base_family_enum(basic_info->get_family_enum())
                                 : DEV_FAMILY_ENUM{};
}

// Every type but TX_AND_RX gets the TX and CDR text, so the caller must have ruled out the
// unmerged types first.
MSG_E* mismatch_error(HSSI_KSMM_IF_TYPE type, const std::string& group, const std::string& path) {
    if (type == HSSI_KSMM_IF_TYPE::TX_AND_RX) return msg_EHSSI_HSSI_TX_RX_CH_MERGED_MISMATCH_LOCATION(group, path);
    return msg_EHSSI_HSSI_TX_CDR_CH_MERGED_MISMATCH_LOCATION(group, path);
}

}  // namespace

// Classifies the interface, gathers the atoms on both of its sides, collects messages about their
// groups and locations, and posts them together at the end. The result tells whether a message was
// collected.
bool HSSI_KSMM_UTIL_ZB_ZC::check_merged_interface_locations(CDB_ATOM_NODE* hssi_ksmm_if_atom) {
    HSSI_ASSERT(hssi_ksmm_if_atom != 0);
    const HSSI_KSMM_IF_TYPE type = classify_interface(hssi_ksmm_if_atom);
    // Only these two types join two sides in one interface; for the others there is nothing to
    // compare.
    if (type != HSSI_KSMM_IF_TYPE::TX_AND_RX && type != HSSI_KSMM_IF_TYPE::CDRPLL_AND_TX) return false;

    HSSI_DEVICE_INFO* device_info = hssi_get_util()->get_device_info();
    const DEV_FAMILY_ENUM base_family = base_family_of(device_info);
    // The route tables hold basic atom types, while collect_route_atoms expects those of the
    // family, so both routes are translated first.
    const std::vector<HSSI_KSMM_ROUTE_STEP> rx_route = hssi_ksmm_family_route(rx_pin_route(), base_family);
    const std::vector<HSSI_KSMM_ROUTE_STEP> tx_route = hssi_ksmm_family_route(tx_pin_route(), base_family);
    std::vector<CDB_ATOM_NODE*> atoms;
    // The RX side is found by following a route to its pins. In the other case the partner is the
    // CDR PLL that the interface output drives, and it is added directly if there is one.
    if (type == HSSI_KSMM_IF_TYPE::TX_AND_RX) {
        collect_route_atoms(hssi_ksmm_if_atom, rx_route.data(), static_cast<int>(rx_route.size()), atoms);
    } else if (CDB_ATOM_NODE* cdr_pll = CUT_ATOM_UTIL::get_atom_via_driver_atom_iterm(
                   hssi_ksmm_if_atom, HSSI_OPORT_KSMM_IF_OUT, DEV_ELEMENT_CDR_PLL, HSSI_IPORT_KSMM_IF, 1)) {
        atoms.push_back(cdr_pll);
    }
    // The TX atoms are appended to the same vector, so messages about the RX or CDR PLL side come
    // before those about the TX side.
    collect_route_atoms(hssi_ksmm_if_atom, tx_route.data(), static_cast<int>(tx_route.size()), atoms);

    CUT_MSGR collector(0);
    bool reported = false;
    if (const HDB_OPTION* group = hssi_reconfig_group_option(hssi_ksmm_if_atom)) {
        // A group that is not text cannot be put into the message. Nothing has been collected yet
        // at this point, so no message is lost by returning.
        if (group->get_value_type() != HDB_VALUE_STRING) return false;
        // A group on the interface itself settles the matter with one error; the groups of the
        // atoms behind it are then not looked at.
        collector.add_msg(mismatch_error(type, group->get_string_value(), hssi_ksmm_if_atom->get_string_hpath()));
        reported = true;
    } else {
        for (const CDB_ATOM_NODE* atom : atoms) {
            const HDB_OPTION* atom_group = atom != nullptr ? hssi_reconfig_group_option(atom) : nullptr;
            // Atoms without a group, or with one that is not text, add no error, but the location
            // loop below still visits them.
            if (atom_group == nullptr || atom_group->get_value_type() != HDB_VALUE_STRING) continue;
            if (type == HSSI_KSMM_IF_TYPE::TX_AND_RX) {
                // The routes may also yield atoms that are not pins. Only pins are reported here,
                // each under its own path, whereas the CDR PLL case names the interface.
                if (!atom->is_hssi_pin()) continue;
                collector.add_msg(mismatch_error(type, atom_group->get_string_value(), short_hpath(atom)));
            } else {
                collector.add_msg(
                    mismatch_error(type, atom_group->get_string_value(), hssi_ksmm_if_atom->get_string_hpath()));
            }
            reported = true;
        }
    }
    // The conflicting locations follow the errors they explain.
    for (CDB_ATOM_NODE* atom : atoms) {
        if (atom == nullptr) continue;
        int location_index = -1;
        const std::string location = get_location_assignment(device_info, atom, &location_index);
        // An index of -1 means that the atom has no location or one that names none of its
        // element's places, so there is no position to report.
        if (location_index == -1) continue;
        collector.add_msg(msg_IHSSI_HSSI_INVALID_KSMM_LOCATION_ASSIGNMENT(location, short_hpath(atom)));
        reported = true;
    }
    // Posting waits until both loops are done, so the errors and the locations that explain them
    // appear together.
    collector.post_msgs();
    return reported;
}
