/*
 * Weighs what the channel groups of one transceiver bank demand against what the bank can give,
 * and posts an error when they ask for too much. The main check reduces the bank's channels to
 * distinct groups, gathers their PLLs and summed resource usage, and then hands over to the
 * reporting helpers. Those turn channels and constrained pins into message text. Errors are posted
 * only while the process-wide run count is 0, but locating constrained cells is not tied to that
 * count throughout.
 */
#include "checker/hssi_bank_pll_rules.h"

#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_navigation.h"
#include "messages/hssi_messages.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"

#include <algorithm>
#include <cstring>

void HSSI_BANK_PLL_RULES::check_bank_pll_usage(const std::vector<HSSI_XCVR_CHANNEL*>& bank) {
    // Starts from six channels and loses one for each record whose group has a master CGB and one
    // for each record without PLLs. A record that meets both conditions costs two, so the number
    // can drop below zero.
    int32_t usable = 6;
    std::vector<HSSI_XCVR_GROUP*> groups;
    for (const HSSI_XCVR_CHANNEL* record : bank) {
        HSSI_XCVR_GROUP* group = record->group();
        if (group != nullptr && !group->master_cgbs().empty()) --usable;
        if (record->pll_cells().empty()) --usable;
        // Each group is kept once, in order of first appearance; otherwise its usage would be
        // added once per channel.
        if (group != nullptr && std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
    }

    // PLLs count by merge id, so those sharing an id are one PLL: ids 4, 4 and 9 make two and fit,
    // while 4, 7 and 9 make three and are reported.
    std::set<int32_t> cmu_plls;
    std::set<int32_t> atx_plls;
    std::set<int32_t> fractional_plls;
    HSSI_RESOURCE_USAGE demand;
    int32_t ksmm_driven = 0;
    for (HSSI_XCVR_GROUP* group : groups) {
        // Groups with a master CGB or a hard IP add neither PLLs nor channel demand.
        if (!group->master_cgbs().empty() || group->flags().hard_ip) continue;
        if (group->xcvr_channels().empty() || group->xcvr_channels().front()->pll_cells().empty()) continue;
        HSSI_RESOURCE_USAGE usage;
        group->compute_resource_usage(usage);
        const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
        for (size_t k = 0; k < first->pll_cells().size(); ++k) {
            // The id list may be shorter than the PLL list. PLLs without an entry all take id 0
            // and so count as one.
            const int32_t merge_id = k < first->pll_merge_ids().size() ? first->pll_merge_ids()[k] : 0;
            const FPP_CELL* pll = first->pll_cells()[k];
            // A CDR PLL counts as a CMU PLL only in an M3_DUPLEX group.
            if (hssi_cell_type_contains(pll, "CDR_PLL")) {
                if (group->kind() == HSSI_CHANNEL_KIND::M3_DUPLEX) cmu_plls.insert(merge_id);
            } else if (hssi_cell_type_contains(pll, "LC_PLL")) {
                atx_plls.insert(merge_id);
            } else if (hssi_cell_type_contains(pll, "CMU_FPLL")) {
                fractional_plls.insert(merge_id);
            }
        }
        demand.accumulate(usage);
        for (const HSSI_XCVR_CHANNEL* member : group->xcvr_channels())
            if (member->flags().ksmm_drives_tx_buf) ++ksmm_driven;
    }
    // Channels whose TX buffer is driven by the ksmm do not burden the X1 network. With six usable
    // channels, seven TX channels of which one is so driven leave 6, which is not above 6, and
    // nothing is reported.
    demand.m_tx_channels = static_cast<uint16_t>(demand.m_tx_channels - ksmm_driven);

    if (cmu_plls.size() >= 3)
        report_bank_pll_overflow(bank, HSSI_BANK_PLL_OVERFLOW::CMU_PLLS);
    else if (atx_plls.size() >= 3 && demand.m_att_tx_channels == 0 && demand.m_att_rx_channels == 0)
        report_bank_pll_overflow(bank, HSSI_BANK_PLL_OVERFLOW::ATX_PLLS);
    else if (fractional_plls.size() >= 3)
        report_bank_pll_overflow(bank, HSSI_BANK_PLL_OVERFLOW::FRACTIONAL_PLLS);

    // A bank that lost all its usable channels to master CGBs and PLL-less channels is told elsewhere.
    if (usable >= 0 && demand.m_tx_channels > static_cast<uint32_t>(usable))
        report_x1_six_pack_overflow(groups, usable - static_cast<int32_t>(demand.m_cdr_plls));
    if (demand.m_cdr_plls != 0) collect_bank_constraints(groups);
}

// Lists each channel of the bank with its pin where one can be located, trying the channel's own
// cell first and its paired cell second.
void HSSI_BANK_PLL_RULES::report_bank_pll_overflow(const std::vector<HSSI_XCVR_CHANNEL*>& bank,
                                                   HSSI_BANK_PLL_OVERFLOW reason) {
    const char* reason_text =
        reason == HSSI_BANK_PLL_OVERFLOW::CMU_PLLS
            ? "Your design contains more than two CMU PLLs in the same HSSI transceiver bank"
        : reason == HSSI_BANK_PLL_OVERFLOW::ATX_PLLS
            ? "Your design contains more than two ATX (LC) PLLs in the same HSSI transceiver bank"
            : "Your design contains more than two FRACTIONAL PLLs in the same HSSI transceiver bank";
    std::string signals;
    // Adds nothing when the located cell has no atom or there is no location.
    auto append_located = [&signals](FPP_CELL* located, FPP_LOCATION* location) {
        CDB_ATOM_NODE* atom = located != nullptr && located->module() != nullptr
                                  ? located->module()->get_atom_from_fpp_cell(located)
                                  : nullptr;
        if (atom == nullptr || location == nullptr) return;
        signals += "Signal " + hssi_atom_short_hpath(atom) + " assigned to Pin " + location->name() + "; ";
    };
    for (const HSSI_XCVR_CHANNEL* record : bank) {
        FPP_LOCATION* location = nullptr;
        FPP_CELL* located = nullptr;
        int32_t x = -1;
        int32_t y = -1;
        if (m_model.locate_constrained_cell(record->cell(), &location, &located, &x, &y) != nullptr) {
            append_located(located, location);
            continue;
        }
        // A y still at -1 means that the lookup gave no row either, so the paired cell gets its
        // turn. A known row without a cell skips that and lists the channel by name alone.
        if (y == -1) {
            if (record->paired_cell() == nullptr) continue;
            location = nullptr;
            located = nullptr;
            if (m_model.locate_constrained_cell(record->paired_cell(), &location, &located, &x, &y) != nullptr) {
                append_located(located, location);
                continue;
            }
            if (y == -1) continue;
        }
        signals += "Signal " + record->name() + "; ";
    }
    // Tested only after the loop, so the lookups above, and whatever they report, also happen on
    // later runs.
    if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() == 0)
        m_report.post_error(msg_EHSSI_HSSI_CONSTRAINT_CHECK_6PACK_MSG(reason_text, signals));
}

// The number passed in already has the bank's CDR PLLs taken off: six usable channels and one CDR
// PLL are reported as 5.
void HSSI_BANK_PLL_RULES::report_x1_six_pack_overflow(std::vector<HSSI_XCVR_GROUP*>& groups, int32_t usable) {
    if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() != 0) return;
    auto first_name = [](const HSSI_XCVR_GROUP* group) {
        return group->xcvr_channels().empty() ? std::string() : group->xcvr_channels().front()->name();
    };
    // Sorting by first channel name makes the message independent of the order of the bank's
    // records. It reorders the caller's list too; groups without channels sort first under an
    // empty name.
    std::sort(groups.begin(), groups.end(), [&first_name](const HSSI_XCVR_GROUP* a, const HSSI_XCVR_GROUP* b) {
        return first_name(a) < first_name(b);  // std::string compares bytes as unsigned characters
    });
    std::string channels;
    for (const HSSI_XCVR_GROUP* group : groups) {
        if (!group->master_cgbs().empty()) continue;
        for (const HSSI_XCVR_CHANNEL* record : group->xcvr_channels()) channels += record->name() + " ";
    }
    m_report.post_error(msg_EHSSI_HSSI_ILLEGAL_X1_LOCATION_OVER_CAPACITY(channels, usable));
}

// The returned cells are dropped on purpose: the lookup is made for the inconsistent constraints
// it reports on the reference clock pads.
void HSSI_BANK_PLL_RULES::collect_bank_constraints(const std::vector<HSSI_XCVR_GROUP*>& groups) {
    for (const HSSI_XCVR_GROUP* group : groups)
        for (const CDB_ATOM_NODE* atom : group->refclk_pad_atoms())
            m_model.locate_constrained_cell(m_model.design_cell_of_atom(atom));
}
