// What a transceiver group or face needs of a strip: channel counts by direction, PLL counts by kind,
// the number of groups with a hard IP, an MHIP or an RS-FEC, the PLL positions needed, and the PLLs
// counted so far (a PLL two groups share counts once). The bit fields count modulo their width.
#pragma once

#include <cstdint>
#include <vector>

class FPP_CELL;

struct HSSI_RESOURCE_USAGE {
    uint16_t m_tx_channels = 0;
    uint16_t m_rx_channels = 0;
    uint16_t m_att_tx_channels = 0;
    uint16_t m_att_rx_channels = 0;
    uint16_t m_cdr_plls = 0;
    uint16_t m_lc_plls = 0;
    // Bits 0-9 CMU fractional PLLs, 10-14 hard-IP groups, 15-19 MHIP groups, 20-24 RS-FEC groups.
    uint32_t m_counts = 0;
    // Bits 0-9 PLL positions needed, 10-11 the GT marker.
    uint32_t m_pll_slots = 0;
    std::vector<int32_t> m_pll_ids;
    std::vector<FPP_CELL*> m_pll_cells;  // parallel to m_pll_ids
};
