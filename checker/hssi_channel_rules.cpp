/*
 * Runs the channel rules of a check run and files design channels under the transceiver banks they
 * sit in. The pin checks of all groups share one pin map, which the ATT pairing reads afterwards
 * to find even pads whose odd neighbour is also present. The bank map is built from the run
 * state's two channel location tables, so those have to be filled before the rules start, and each
 * bank's records then go to the PLL usage rule as one list.
 */
#include "checker/hssi_channel_rules.h"

#include "checker/hssi_3v_io_set_rules.h"
#include "checker/hssi_bank_pll_rules.h"
#include "checker/hssi_check_run_state.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_group_pin_rules.h"
#include "checker/hssi_hip_rules.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "messages/hssi_messages.h"
#include "platform/dygr/dygr_block_hierarchy_info.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// The nearest enclosing block of the element kind, or DEV_ILLEGAL_GLOBAL_ID.
DEV_GLOBAL_ID enclosing_block(const DYGR_PLACE_INFO* place_info, DEV_GLOBAL_ID gid, DEV_ELEMENT_ENUM element) {
    // The walk starts at the parent, so the given block itself is not tested, even when it is of
    // the wanted element kind.
    const DYGR_BLOCK_HIERARCHY_INFO* hierarchy = place_info->get_block_hierarchy_info();
    for (DEV_GLOBAL_ID at = hierarchy->get_parent(gid); at != DEV_ILLEGAL_GLOBAL_ID; at = hierarchy->get_parent(at)) {
        if (place_info->get_block_element(at) == element) return at;
        // A block that is its own parent would keep the loop going forever, so the walk stops
        // there.
        if (at == hierarchy->get_parent(at)) break;
    }
    return DEV_ILLEGAL_GLOBAL_ID;
}

}  // namespace

// For "REFCLK4L" the digit scan stops at index 7, the number is 4, and the result is the prefix, 5
// and the rest "L".
std::string hssi_att_refclk_partner_name(const std::string& pad_name) {
    // A name that only contains "REFCLK" further in, or has no number after it, would give a name no
    // pad has; such names have no partner.
    static const std::string prefix = "REFCLK";
    if (pad_name.compare(0, prefix.size(), prefix) != 0) return "";
    size_t end = prefix.size();
    while (end < pad_name.size() && std::isdigit(static_cast<unsigned char>(pad_name[end])) != 0) ++end;
    // At most nine digits are accepted, so the largest number is 999999999, which std::stol can
    // return even where long has 32 bits.
    if (end == prefix.size() || end - prefix.size() > 9) return "";
    const long number = std::stol(pad_name.substr(prefix.size(), end - prefix.size()));
    // Odd pads give no partner, so a pair is found from its even pad only and is not reported
    // twice.
    if (number % 2 != 0) return "";
    return prefix + std::to_string(number + 1) + pad_name.substr(end);
}

void HSSI_CHANNEL_RULES::check_channel_rules() {
    HSSI_PIN_MAPS pins;
    // Both tables are emptied before the run count is tested, so a run that skips the rules does
    // not leave entries of an earlier run behind.
    m_run.pll_location_records().clear();
    m_run.location_cells().clear();
    if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() > 2) return;

    const std::vector<HSSI_XCVR_GROUP*>& groups = m_model.groups();
    const size_t group_count = groups.size();
    HSSI_GROUP_PIN_RULES group_pins(m_model, m_report, m_run);
    for (size_t i = 0; i < group_count; ++i) group_pins.check_group_pins(groups[i], pins);

    // This has to follow the loop over all groups, because the two pads of a pair can belong to
    // different groups.
    check_att_refclk_pairs(pins);

    HSSI_BANK_MAP banks;
    // Both tables are filed before a bank is checked, since the records of one bank can come from
    // either of them.
    for (const auto& [record, location] : m_run.constrained_locations()) add_channel_to_bank(record, location, banks);
    for (const auto& [record, location] : m_run.index_locations())
        if (location != nullptr) add_channel_to_bank(record, location, banks);
    HSSI_BANK_PLL_RULES bank_plls(m_model, m_report);
    for (const auto& [key, records] : banks) bank_plls.check_bank_pll_usage(records);

    HSSI_HIP_RULES(m_model, m_report).check_tx_on_hip_locations();
    HSSI_3V_IO_SET_RULES(m_model, m_report).check_3v_io_sets();
}

void HSSI_CHANNEL_RULES::check_att_refclk_pairs(const HSSI_PIN_MAPS& pins) {
    for (const auto& [pad_name, pin_class] : pins.classes) {
        if (pin_class != HSSI_CLUSTER_CLASS::ATT) continue;
        const std::string partner = hssi_att_refclk_partner_name(pad_name);
        // The partner only has to be in the map; its own class is not asked for. With "REFCLK4L"
        // of class ATT, a "REFCLK5L" of another class still leads to the warning.
        if (partner.empty() || pins.classes.count(partner) == 0) continue;
        auto location_of = [&pins](const std::string& key) {
            auto found = pins.locations.find(key);
            return found != pins.locations.end() ? found->second : std::string();
        };
        // A pad without a recorded location or signal gives empty text in the message; the warning
        // is queued all the same.
        auto signal = pins.signals.find(pad_name);
        m_report.hold_back(msg_WHSSI_HSSI_ATT_REFCLK_LOC_MSG(location_of(pad_name), location_of(partner),
                                                             signal != pins.signals.end() ? signal->second : ""));
    }
}

void HSSI_CHANNEL_RULES::add_channel_to_bank(HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location,
                                             HSSI_BANK_MAP& banks) const {
    if (location == nullptr) return;
    uint64_t key = 0;
    // The key is the six-pack's address or, without one, the tile's global id. Records share a
    // bank exactly when their keys are equal.
    if (FPP_LOCATION* six_pack = location->ancestor(m_model.types().HSSI_SIX_PACK_CLUSTER)) {
        key = reinterpret_cast<uintptr_t>(six_pack);
    } else {
        // Without a six-pack, the transceiver tile that holds the channel's buffer is its bank.
        FPP_LOCATION* buffer = hssi_find_leaf_location_of_type(location, "TX_BUF");
        // The RX buffer stands in when no TX buffer is found below the location.
        if (buffer == nullptr) buffer = hssi_find_leaf_location_of_type(location, "RX_BUF");
        const DEV_GLOBAL_ID gid =
            buffer != nullptr ? PCC_MODULE::get_gid_from_fpp_location(buffer) : DEV_ILLEGAL_GLOBAL_ID;
        if (gid != DEV_ILLEGAL_GLOBAL_ID && m_model.place_info() != nullptr) {
            DEV_GLOBAL_ID tile = enclosing_block(m_model.place_info(), gid, DEV_ELEMENT_ZB_TILE);
            // The whole chain of parents is searched for a ZB tile before an MK1 tile is looked
            // for, so a ZB tile wins even if an MK1 tile lies nearer.
            if (tile == DEV_ILLEGAL_GLOBAL_ID) tile = enclosing_block(m_model.place_info(), gid, DEV_ELEMENT_MK1_TILE);
            if (tile != DEV_ILLEGAL_GLOBAL_ID) key = static_cast<uint64_t>(tile);
        }
    }
    // Key 0 means that no bank was found, so it must not become an entry that gathers unrelated
    // channels.
    if (key == 0) return;
    banks[key].push_back(record);
}
