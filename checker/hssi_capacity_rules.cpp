// What the device offers in total against what the design asks for: channel clusters by type, TX and
// RX channels, CDR PLLs, hard IPs, M3 duplex channels and GT channels. Judged once per process, before
// any floorplan is tried.
#include "checker/hssi_capacity_rules.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_check_run_state.h"
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cfg/cfg.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the device offers, counted over its PMA-aux blocks or else its strips.
struct HSSI_CAPACITY_RULES::DEVICE_CAPACITY {
    uint32_t channels = 0;
    uint32_t m3_channels = 0;
    uint32_t gt_channels = 0;
    uint32_t hip_sites = 0;
};

// What the design's groups ask for.
struct HSSI_CAPACITY_RULES::DESIGN_DEMAND {
    HSSI_RESOURCE_USAGE totals;
    uint32_t cdr_plls = 0;
    uint32_t gt_channels = 0;
    uint32_t gt_groups = 0;
    uint32_t m3_channels = 0;
    // The last GT channel whose partner is not a GT channel, with that partner.
    std::optional<std::pair<std::string, std::string>> mismatch;
};

void HSSI_CAPACITY_RULES::check_device_capacity() {
    if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() > 0) return;
    check_cluster_type_capacity();
    const DEVICE_CAPACITY capacity = measure_device_capacity();
    DESIGN_DEMAND demand = sum_group_demand();
    check_channel_and_pll_capacity(capacity, demand);
    check_gt_capacity(capacity, demand);
}

void HSSI_CAPACITY_RULES::check_cluster_type_capacity() {
    for (const FPP_SYMBOL type : {m_model.types().HSSI_TX_CHANNEL_CLUSTER, m_model.types().HSSI_RX_CHANNEL_CLUSTER,
                                  m_model.types().HSSI_M3_DUPLEX_CHANNEL_CLUSTER}) {
        const std::string name = std::string(type.cname());
        std::vector<FPP_LOCATION*> locations;
        m_model.collect_device_locations_of_type(name, locations);
        std::vector<FPP_CELL*> cells;
        m_model.collect_design_cells_of_type(name, cells);
        if (locations.size() < cells.size())
            m_report.post_error(msg_EHSSI_HSSI_BTI_INFO_EEE(hssi_format_to_string(
                "Design has %d %s, exceeds the device capacity %d", static_cast<int>(cells.size()), name.c_str(),
                static_cast<int>(locations.size()))));
    }
}

// Also decides the half-capacity mode of the strip feasibility check.
HSSI_CAPACITY_RULES::DEVICE_CAPACITY HSSI_CAPACITY_RULES::measure_device_capacity() {
    DEVICE_CAPACITY capacity;
    m_run.modes().half_capacity = false;
    if (cfg_is_on("hssi_enable_all_elements")) m_run.modes().half_capacity = true;
    // Deviation: the rule counts a PMA-aux block's records as channels and leaves the half-capacity mode
    // to strips of channels. A block holds a channel's TX and RX records as such a strip does (the buffer
    // check maps both channel clusters to the block): it offers half its records, and its side's slots
    // count channels, as the half boundary, the detail placement's channel 2p and the PLL anchors read
    // them.
    for (const HSSI_CHANNEL_SET* block : m_model.pma_aux_blocks()) {
        const bool pairs = block->records_in_pairs();
        capacity.channels += static_cast<uint32_t>(block->channel_count()) / (pairs ? 2 : 1);
        if (pairs) m_run.modes().half_capacity = true;
    }

    if (capacity.channels == 0) {
        for (const HSSI_CHANNEL_SET* strip : m_model.strips()) {
            if (strip == nullptr) continue;
            const int32_t records = strip->channel_count();
            for (int32_t i = 0; i < records; ++i) {
                const HSSI_XCVR_CHANNEL* record = strip->get_channel(i);
                if (record == nullptr) continue;
                if (record->flags().gt_channel) ++capacity.gt_channels;
                if (record->kind() == HSSI_CHANNEL_KIND::TX) m_run.modes().half_capacity = true;
            }
            // Strips of M3 duplex channels hold one record per channel, the others a TX and an RX record.
            if (strip->type() == HSSI_STRIP_TYPE::XCVR)
                capacity.m3_channels += static_cast<uint32_t>(records);
            else
                capacity.channels += static_cast<uint32_t>(records) / 2;
        }
    }
    for (const HSSI_CHANNEL_SET* strip : m_model.strips())
        if (strip != nullptr) capacity.hip_sites += static_cast<uint32_t>(strip->hip_sites().size());
    capacity.gt_channels /= 2;
    return capacity;
}

HSSI_CAPACITY_RULES::DESIGN_DEMAND HSSI_CAPACITY_RULES::sum_group_demand() {
    DESIGN_DEMAND demand;
    for (const HSSI_XCVR_GROUP* group : m_model.groups()) {
        if (group->xcvr_channels().empty()) continue;
        const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
        if (first->kind() == HSSI_CHANNEL_KIND::M3_DUPLEX) {
            demand.m3_channels += static_cast<uint32_t>(group->xcvr_channels().size());
            continue;
        }
        HSSI_RESOURCE_USAGE usage;
        group->compute_resource_usage(usage);
        demand.totals.accumulate(usage);
        if (group->kind() == HSSI_CHANNEL_KIND::M3_DUPLEX && usage.m_cdr_plls != 0) demand.cdr_plls += usage.m_cdr_plls;
        if (first->flags().gt_channel) {
            if (first->partner() != nullptr && !first->partner()->flags().gt_channel) {
                m_report.note_error();
                demand.mismatch = std::make_pair(first->name(), first->partner()->name());
            }
            ++demand.gt_groups;
            demand.gt_channels += static_cast<uint32_t>(group->xcvr_channels().size());
        }
    }
    return demand;
}

// TX and RX channels, CDR PLLs, hard IPs and M3 duplex channels.
void HSSI_CAPACITY_RULES::check_channel_and_pll_capacity(const DEVICE_CAPACITY& capacity, DESIGN_DEMAND& demand) {
    HSSI_RESOURCE_USAGE& totals = demand.totals;
    if (totals.m_tx_channels > capacity.channels || totals.m_rx_channels > capacity.channels)
        report_capacity_overflow(totals, static_cast<int32_t>(capacity.channels), HSSI_CAPACITY_OVERFLOW::CHANNELS);
    if (demand.cdr_plls > (capacity.channels + 2) / 3)
        report_capacity_overflow(totals, static_cast<int32_t>(capacity.channels / 3), HSSI_CAPACITY_OVERFLOW::CDR_PLLS);
    if (totals.hip_groups() > capacity.hip_sites)
        m_report.post_error(msg_EHSSI_HSSI_HIP_OVER_CAPACITY(static_cast<int>(totals.hip_groups()),
                                                             static_cast<int>(capacity.hip_sites)));
    if (demand.m3_channels > capacity.m3_channels) {
        totals.m_tx_channels = 0;
        totals.m_rx_channels = 0;
        HSSI_RESOURCE_USAGE::add_count(totals.m_tx_channels, demand.m3_channels);
        HSSI_RESOURCE_USAGE::add_count(totals.m_rx_channels, demand.m3_channels);
        report_capacity_overflow(totals, static_cast<int32_t>(capacity.m3_channels), HSSI_CAPACITY_OVERFLOW::CHANNELS);
    }
}

void HSSI_CAPACITY_RULES::check_gt_capacity(const DEVICE_CAPACITY& capacity, const DESIGN_DEMAND& demand) {
    const uint32_t gt_capacity = capacity.gt_channels;
    if (gt_capacity != 0) {
        if (demand.gt_channels > gt_capacity)
            m_report.post_error(
                msg_EHSSI_HSSI_GT_OVER_CAPACITY(static_cast<int>(demand.gt_channels), static_cast<int>(gt_capacity)));
        else if (demand.gt_groups > gt_capacity / 2)
            m_report.post_error(msg_EHSSI_HSSI_GT_OVER_CAPACITY_GRP(static_cast<int>(demand.gt_groups),
                                                                    static_cast<int>(gt_capacity / 2)));
    } else if (demand.gt_channels != 0) {
        m_report.post_error(msg_EHSSI_HSSI_NON_GT_DEVICE(static_cast<int>(demand.gt_channels)));
    }
    if (demand.mismatch)
        m_report.post_error(msg_EHSSI_HSSI_GT_TX_RX_MISMATCH(demand.mismatch->first, demand.mismatch->second));
}

void HSSI_CAPACITY_RULES::report_capacity_overflow(const HSSI_RESOURCE_USAGE& totals, int32_t capacity,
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
