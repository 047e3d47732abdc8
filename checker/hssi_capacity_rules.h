// What the device offers in total against what the design asks for, judged once per process before any
// floorplan is tried.
#pragma once

#include <cstdint>

class HSSI_CHECK_RUN_STATE;
class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;
enum class HSSI_CAPACITY_OVERFLOW;
struct HSSI_RESOURCE_USAGE;

class HSSI_CAPACITY_RULES {
public:
    // The run state takes the half-capacity mode that the device's strips decide.
    HSSI_CAPACITY_RULES(const HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report, HSSI_CHECK_RUN_STATE& run)
        : m_model(model), m_report(report), m_run(run) {}

    // Channel clusters by type, TX and RX channels, CDR PLLs, hard IPs, M3 duplex and GT channels (first
    // run of the process).
    void check_device_capacity();
    // A channel overflow is posted against the capacity; a CDR PLL overflow is held back when the totals'
    // CDR PLLs exceed it.
    void report_capacity_overflow(const HSSI_RESOURCE_USAGE& totals, int32_t capacity, HSSI_CAPACITY_OVERFLOW overflow);

private:
    // Of check_device_capacity, in order.
    struct DEVICE_CAPACITY;
    struct DESIGN_DEMAND;
    void check_cluster_type_capacity();
    DEVICE_CAPACITY measure_device_capacity();
    DESIGN_DEMAND sum_group_demand();
    void check_channel_and_pll_capacity(const DEVICE_CAPACITY& capacity, DESIGN_DEMAND& demand);
    void check_gt_capacity(const DEVICE_CAPACITY& capacity, const DESIGN_DEMAND& demand);

    const HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
    HSSI_CHECK_RUN_STATE& m_run;
};
