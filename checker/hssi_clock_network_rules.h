// The clock-network rules of the first check run (started by the design location rules): how many
// channels one PLL drives over the x1 network and where they may lie, the PLLs of a channel in one bank,
// a hard-IP group's PLL and master CGB on one KSMM interface, and how PLLs feed one another.
#pragma once

class FPP_CELL;
class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_XCVR_GROUP;

class HSSI_CLOCK_NETWORK_RULES {
public:
    // The model is not const: locating a constrained cell reports constraints that contradict each other.
    HSSI_CLOCK_NETWORK_RULES(HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report)
        : m_model(model), m_report(report) {}

    void check_x1_pll_fanout();
    void check_x1_pll_banks();
    void check_hip_pll_ksmm(HSSI_XCVR_GROUP* group);
    void check_cascade_atx_pll_tank(FPP_CELL* pll);
    void check_clkout_feeding_cascade_fpll(FPP_CELL* pll);
    void check_fpll_refclk_source();
    void check_pll_to_pll_cascade();

private:
    HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
};
