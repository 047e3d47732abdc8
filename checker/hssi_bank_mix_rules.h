// How placed channels and PLLs share a bank or a tile: an IO bank beside a fast GT channel takes few
// channels, a dynamically reconfigured PLL that drives a large bonded group wants the strip's other
// groups off fPLLs, OTN/SDI PLLs keep away from PCIe hard IPs and rate-switching bonded channels, and a
// master CGB may not sit next to an ATX PLL in GT use.
#pragma once

#include <cstdint>

class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;

class HSSI_BANK_MIX_RULES {
public:
    // Judges the placed model (borrowed) and posts to its report. The model is not const: the master-CGB
    // rule locates constrained cells, which reports inconsistent constraints.
    HSSI_BANK_MIX_RULES(HSSI_ERROR_MESSAGE_CHECKER& checker, HSSI_CHECKER_REPORT& report)
        : m_checker(checker), m_report(report) {}

    // Channel mix of the IO banks and PLL sharing; always true.
    bool check_bank_gt_channel_limit(int32_t strip_index);
    bool check_dynamic_reconfig_pll_fanout(int32_t strip_index);
    bool check_otn_sdi_tile_sharing(int32_t strip_index);
    bool check_mcgb_next_to_gt_atx_pll(int32_t strip_index);

private:
    HSSI_ERROR_MESSAGE_CHECKER& m_checker;
    HSSI_CHECKER_REPORT& m_report;
};
