// Bank PLL usage: a transceiver bank offers two PLLs of each kind and only so many channels that the X1
// clock network can drive; the constrained channels filed under one bank must fit.
#pragma once

#include <cstdint>
#include <vector>

class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_XCVR_CHANNEL;
class HSSI_XCVR_GROUP;

// The PLLs of which kind a transceiver bank holds more than two of.
enum class HSSI_BANK_PLL_OVERFLOW { CMU_PLLS, ATX_PLLS, FRACTIONAL_PLLS };

class HSSI_BANK_PLL_RULES {
public:
    // Over the checker itself, not the const model: the reports locate the channels' cells through
    // locate_constrained_cell, which reports inconsistent constraints.
    HSSI_BANK_PLL_RULES(HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report)
        : m_model(model), m_report(report) {}

    // The distinct PLLs of each kind the bank's groups bring, and the X1-driven channels against the bank's
    // usable channels; reported on the process's first run only.
    void check_bank_pll_usage(const std::vector<HSSI_XCVR_CHANNEL*>& bank);

private:
    // Of check_bank_pll_usage.
    void report_bank_pll_overflow(const std::vector<HSSI_XCVR_CHANNEL*>& bank, HSSI_BANK_PLL_OVERFLOW reason);
    void report_x1_six_pack_overflow(std::vector<HSSI_XCVR_GROUP*>& groups, int32_t usable);
    void collect_bank_constraints(const std::vector<HSSI_XCVR_GROUP*>& groups);

    HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
};
