/*
 * Sums transceiver demands with clamped arithmetic and corrects for PLLs that both sides know.
 * Accumulating first adds the other side's counts in full, then walks its PLL ids and takes back
 * what a known PLL brought in twice. That order matters, because the corrections assume the
 * doubled counts are already in the totals.
 */
#include "checker/hssi_resource_usage.h"

#include "device_model/hssi_navigation.h"
#include "platform/fpp/fpp_cell.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

void take_back_one(uint16_t& count) {
    if (count > 0) --count;
}

}  // namespace

void HSSI_RESOURCE_USAGE::set_field(uint32_t& word, FIELD f, uint64_t value) {
    // A 5-bit field has mask 31, so 40 is stored as 31 and the neighbouring fields keep their
    // bits.
    const uint32_t mask = (1u << f.width) - 1u;
    const uint32_t stored = static_cast<uint32_t>(std::min<uint64_t>(value, mask));
    word = (word & ~(mask << f.shift)) | (stored << f.shift);
}

void HSSI_RESOURCE_USAGE::add_count(uint16_t& count, uint64_t n) {
    count = static_cast<uint16_t>(std::min<uint64_t>(count + n, std::numeric_limits<uint16_t>::max()));
}

void HSSI_RESOURCE_USAGE::accumulate(const HSSI_RESOURCE_USAGE& other) {
    add_count(m_tx_channels, other.m_tx_channels);
    add_count(m_rx_channels, other.m_rx_channels);
    add_count(m_att_tx_channels, other.m_att_tx_channels);
    add_count(m_att_rx_channels, other.m_att_rx_channels);
    add_count(m_cdr_plls, other.m_cdr_plls);
    add_count(m_lc_plls, other.m_lc_plls);
    for (FIELD f : {CMU_FPLLS, HIP_GROUPS, MHIP_GROUPS, RSFEC_GROUPS}) add_counts(f, other.field(other.m_counts, f));
    add_pll_positions(other.pll_positions());
    if (gt_marker() == 0) set_gt_marker(other.gt_marker());

    for (size_t i = 0; i < other.m_pll_ids.size(); ++i) {
        FPP_CELL* cell = i < other.m_pll_cells.size() ? other.m_pll_cells[i] : nullptr;
        // If both sides list the same CDR PLL with one TX channel each, the totals of 2 and 2 drop
        // to 1 and 1 here. A new id goes into both vectors to keep them parallel.
        if (std::find(m_pll_ids.begin(), m_pll_ids.end(), other.m_pll_ids[i]) == m_pll_ids.end()) {
            m_pll_ids.push_back(other.m_pll_ids[i]);
            m_pll_cells.push_back(cell);
        } else if (hssi_cell_type_contains(cell, "CDR_PLL")) {
            // Counted twice: a CDR PLL also brought its channel.
            take_back_one(m_tx_channels);
            take_back_one(m_rx_channels);
            take_back_one(m_cdr_plls);
        } else if (hssi_cell_type_contains(cell, "LC_PLL")) {
            take_back_one(m_lc_plls);
        } else if (cmu_fplls() > 0) {
            set_field(m_counts, CMU_FPLLS, cmu_fplls() - 1);
        }
    }
}
