// What the device offers in total against what the design asks for: channel clusters by type, TX and
// RX channels, CDR PLLs, hard IPs, M3 duplex channels and GT channels. Judged once per process, before
// any floorplan is tried.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cfg/cfg.h"

#include <string>
#include <utility>
#include <vector>

// Weighs what the device offers against what the design's cells and channel groups ask for, and
// posts errors where the demand is larger. Device capacities are tallied first, from the PMA aux
// blocks or, when those give nothing, from the strips. The groups are then summed into one usage
// total, and the comparisons on those sums come last. A run count above zero ends the check at
// once, so later runs neither repeat the messages nor touch half_capacity here. The groups, strips
// and PMA aux blocks must be filled beforehand.
void HSSI_ERROR_MESSAGE_CHECKER::check_device_capacity() {
    if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() > 0) return;

    for (const FPP_SYMBOL type :
         {m_types.HSSI_TX_CHANNEL_CLUSTER, m_types.HSSI_RX_CHANNEL_CLUSTER, m_types.HSSI_M3_DUPLEX_CHANNEL_CLUSTER}) {
        const std::string name = std::string(type.cname());
        std::vector<FPP_LOCATION*> locations;
        collect_device_locations_of_type(name, locations);
        std::vector<FPP_CELL*> cells;
        collect_design_cells_of_type(name, cells);
        // Equal counts fit: 24 cells on 24 locations pass, 25 cells post the error.
        if (locations.size() < cells.size())
            m_report.post_error(msg_EHSSI_HSSI_BTI_INFO_EEE(hssi_format_to_string(
                "Design has %d %s, exceeds the device capacity %d", static_cast<int>(cells.size()), name.c_str(),
                static_cast<int>(locations.size()))));
    }

    // A nonzero sum here skips the strip walk below, so m3_capacity and gt_capacity then stay 0
    // and half_capacity depends on the setting alone.
    uint32_t capacity = 0;
    for (const HSSI_CHANNEL_SET* block : m_pma_aux_blocks) capacity += static_cast<uint32_t>(block->channel_count());

    m_run.modes().half_capacity = false;
    if (cfg_is_on("hssi_enable_all_elements")) m_run.modes().half_capacity = true;

    uint32_t m3_capacity = 0;
    uint32_t gt_capacity = 0;
    if (capacity == 0) {
        for (const HSSI_CHANNEL_SET* strip : m_strips) {
            if (strip == nullptr) continue;
            const int32_t records = strip->channel_count();
            for (int32_t i = 0; i < records; ++i) {
                const HSSI_XCVR_CHANNEL* record = strip->get_channel(i);
                // An empty slot is passed over for the flags but still counts in records, and so
                // in the capacity.
                if (record == nullptr) continue;
                if (record->flags().gt_channel) ++gt_capacity;
                if (record->kind() == HSSI_CHANNEL_KIND::TX) m_run.modes().half_capacity = true;
            }
            // Strips of M3 duplex channels hold one record per channel, the others a TX and an RX record.
            if (strip->type() == HSSI_STRIP_TYPE::XCVR)
                m3_capacity += static_cast<uint32_t>(records);
            else
                capacity += static_cast<uint32_t>(records) / 2;
        }
    }
    // Hard IP sites are counted on the strips in either case, so this loop stays apart from the
    // conditional walk above.
    uint32_t hip_sites = 0;
    for (const HSSI_CHANNEL_SET* strip : m_strips)
        if (strip != nullptr) hip_sites += static_cast<uint32_t>(strip->hip_sites().size());
    // The flags were counted per record, so 24 flagged records make 12 GT channels.
    gt_capacity /= 2;

    HSSI_RESOURCE_USAGE totals;
    uint32_t cdr_demand = 0;
    uint32_t gt_channels = 0;
    uint32_t gt_groups = 0;
    uint32_t m3_channels = 0;
    const std::pair<std::string, std::string>* mismatch = nullptr;
    std::pair<std::string, std::string> last_mismatch;
    for (const HSSI_XCVR_GROUP* group : m_groups) {
        // The call to front() below needs at least one channel.
        if (group->xcvr_channels().empty()) continue;
        const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
        if (first->kind() == HSSI_CHANNEL_KIND::M3_DUPLEX) {
            m3_channels += static_cast<uint32_t>(group->xcvr_channels().size());
            // M3 duplex groups stay out of totals and are compared with a capacity of their own
            // further down.
            continue;
        }
        HSSI_RESOURCE_USAGE usage;
        group->compute_resource_usage(usage);
        totals.accumulate(usage);
        if (group->kind() == HSSI_CHANNEL_KIND::M3_DUPLEX && usage.m_cdr_plls != 0) cdr_demand += usage.m_cdr_plls;
        if (first->flags().gt_channel) {
            // A GT channel without a partner is no mismatch. Each mismatched group is noted as an
            // error, but just the last pair of names is kept for the single message at the end.
            if (first->partner() != nullptr && !first->partner()->flags().gt_channel) {
                m_report.note_error();
                last_mismatch = {first->name(), first->partner()->name()};
                mismatch = &last_mismatch;
            }
            ++gt_groups;
            gt_channels += static_cast<uint32_t>(group->xcvr_channels().size());
        }
    }

    // One side over the limit is enough, and the one message gives both: with capacity 24, 26 TX
    // and 20 RX channels are reported together.
    if (totals.m_tx_channels > capacity || totals.m_rx_channels > capacity)
        report_capacity_overflow(totals, static_cast<int32_t>(capacity), HSSI_CAPACITY_OVERFLOW::CHANNELS);
    // One CDR PLL is allowed for three channels: capacity 12 gives (12 + 2) / 3 = 4, so a demand
    // of 5 is reported.
    if (cdr_demand > (capacity + 2) / 3)
        report_capacity_overflow(totals, static_cast<int32_t>(capacity / 3), HSSI_CAPACITY_OVERFLOW::CDR_PLLS);
    if (totals.hip_groups() > hip_sites)
        m_report.post_error(
            msg_EHSSI_HSSI_HIP_OVER_CAPACITY(static_cast<int>(totals.hip_groups()), static_cast<int>(hip_sites)));
    if (m3_channels > m3_capacity) {
        // The reporting method reads its counts from totals, so the M3 count is written over both
        // directions. This must follow the comparisons above, which still need the old sums.
        totals.m_tx_channels = 0;
        totals.m_rx_channels = 0;
        HSSI_RESOURCE_USAGE::add_count(totals.m_tx_channels, m3_channels);
        HSSI_RESOURCE_USAGE::add_count(totals.m_rx_channels, m3_channels);
        report_capacity_overflow(totals, static_cast<int32_t>(m3_capacity), HSSI_CAPACITY_OVERFLOW::CHANNELS);
    }
    // The group limit is tested only when the channels fit: with a GT capacity of 12, 10 channels
    // in 7 groups pass the first test and fail the second, 7 > 6.
    if (gt_capacity != 0) {
        if (gt_channels > gt_capacity)
            m_report.post_error(
                msg_EHSSI_HSSI_GT_OVER_CAPACITY(static_cast<int>(gt_channels), static_cast<int>(gt_capacity)));
        else if (gt_groups > gt_capacity / 2)
            m_report.post_error(
                msg_EHSSI_HSSI_GT_OVER_CAPACITY_GRP(static_cast<int>(gt_groups), static_cast<int>(gt_capacity / 2)));
    } else if (gt_channels != 0) {
        m_report.post_error(msg_EHSSI_HSSI_NON_GT_DEVICE(static_cast<int>(gt_channels)));
    }
    if (mismatch != nullptr) m_report.post_error(msg_EHSSI_HSSI_GT_TX_RX_MISMATCH(mismatch->first, mismatch->second));
}

// Channel overflows are posted as the caller found them. For CDR PLLs the total is compared again
// with the capacity passed in, and the message goes to hold_back instead of post_error.
void HSSI_ERROR_MESSAGE_CHECKER::report_capacity_overflow(const HSSI_RESOURCE_USAGE& totals, int32_t capacity,
                                                          HSSI_CAPACITY_OVERFLOW overflow) {
    if (overflow == HSSI_CAPACITY_OVERFLOW::CHANNELS) {
        m_report.post_error(msg_EHSSI_HSSI_CAPACITY_TOTAL_MSG(
            hssi_format_to_string("%d tx channels, %d rx channels", static_cast<int>(totals.m_tx_channels),
                                  static_cast<int>(totals.m_rx_channels)),
            capacity));
    } else if (static_cast<int32_t>(totals.m_cdr_plls) > capacity) {
        m_report.hold_back(msg_EHSSI_HSSI_CAPACITY_CDR_PLL_TOTAL_MSG(
            hssi_format_to_string("%d cdr plls", static_cast<int>(totals.m_cdr_plls)), capacity));
    }
}
