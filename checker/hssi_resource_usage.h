// What a transceiver group or face needs of a strip: channel counts by direction, PLL counts by kind,
// the number of groups with a hard IP, an MHIP or an RS-FEC, the PLL positions needed, and the PLLs
// counted so far (a PLL two groups share counts once).
//
// The counts never wrap: a 16-bit count or a bit field stops at its largest value and never goes below
// 0, so a demand too large for its field still reads as too large for any strip, never as none.
#pragma once

#include <cstdint>
#include <vector>

class FPP_CELL;

struct HSSI_RESOURCE_USAGE {
    // Bit fields of m_counts and m_pll_slots: their shift and width.
    struct FIELD {
        uint32_t shift;
        uint32_t width;
    };
    static constexpr FIELD CMU_FPLLS = {0, 10};
    static constexpr FIELD HIP_GROUPS = {10, 5};
    static constexpr FIELD MHIP_GROUPS = {15, 5};
    static constexpr FIELD RSFEC_GROUPS = {20, 5};
    static constexpr FIELD PLL_POSITIONS = {0, 10};
    static constexpr FIELD GT_MARKER = {10, 2};

    static uint32_t field(uint32_t word, FIELD f) { return (word >> f.shift) & ((1u << f.width) - 1u); }
    // Sets the field to the value, or to its largest value when the value does not fit.
    static void set_field(uint32_t& word, FIELD f, uint64_t value);

    uint32_t cmu_fplls() const { return field(m_counts, CMU_FPLLS); }
    uint32_t hip_groups() const { return field(m_counts, HIP_GROUPS); }
    uint32_t mhip_groups() const { return field(m_counts, MHIP_GROUPS); }
    uint32_t rsfec_groups() const { return field(m_counts, RSFEC_GROUPS); }
    uint32_t pll_positions() const { return field(m_pll_slots, PLL_POSITIONS); }
    uint32_t gt_marker() const { return field(m_pll_slots, GT_MARKER); }
    void add_counts(FIELD f, uint64_t n) { set_field(m_counts, f, field(m_counts, f) + n); }
    void add_pll_positions(uint64_t n) { set_field(m_pll_slots, PLL_POSITIONS, pll_positions() + n); }
    void set_pll_positions(uint64_t n) { set_field(m_pll_slots, PLL_POSITIONS, n); }
    void set_gt_marker(uint32_t marker) { set_field(m_pll_slots, GT_MARKER, marker); }

    // Adds a 16-bit count, stopping at its largest value.
    static void add_count(uint16_t& count, uint64_t n);

    // Adds the other demand into this one. A PLL the other counted that this one counted already is
    // taken back once: a CDR PLL with its TX and RX channel, an LC PLL, or a CMU fractional PLL.
    void accumulate(const HSSI_RESOURCE_USAGE& other);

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
