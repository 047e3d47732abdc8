// A design channel's location constraint against the device: the I/O standards of its pins, GT and
// hard-IP sites, the RS-FEC position, the TX and RX halves of a duplex channel, the side of the device
// its PLLs and serving cells are bound to. What it finds goes into the run's location tables, which the
// bank, strip and floorplan steps read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FPP_CELL;
class FPP_LOCATION;
class HSSI_CHECK_RUN_STATE;
class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_XCVR_CHANNEL;
class HSSI_XCVR_GROUP;

class HSSI_CHANNEL_LOCATION_RULES {
public:
    // Over the checker itself, not the const model: locate_constrained_cell reports inconsistent
    // constraints, and the hard-IP location rules run from here.
    HSSI_CHANNEL_LOCATION_RULES(HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report,
                                HSSI_CHECK_RUN_STATE& run)
        : m_model(model), m_report(report), m_run(run) {}

    void check_channel_location_consistency(HSSI_XCVR_CHANNEL* record);
    // Binds the group's reference clocks to the strip; a bound clock on the side without channels is an
    // error (and ends the trial floorplan for the process).
    void check_gt_side(HSSI_XCVR_GROUP* group, int32_t strip_index);
    // The I/O standards the cell asks for must be among those its site near the reference location offers;
    // on the process's first run only.
    void check_refclk_io_standard(const FPP_CELL* cell, const FPP_LOCATION* reference, const std::string& signal,
                                  const std::string& pin_kind);
    // A location constraint was found: on the process's first run this marks the process for good.
    static void note_constraint_found();

private:
    // Of check_channel_location_consistency, in order.
    void check_channel_io_standards(const HSSI_XCVR_CHANNEL* record);
    void check_gt_channel_location(const HSSI_XCVR_CHANNEL* record, const FPP_LOCATION* location);
    void check_hip_channel_location(HSSI_XCVR_CHANNEL* record, HSSI_XCVR_GROUP* group, FPP_LOCATION* location);
    void check_rsfec_location(const HSSI_XCVR_CHANNEL* record, const HSSI_XCVR_GROUP* group,
                              const FPP_LOCATION* location);
    void record_channel_location(HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location, FPP_LOCATION* paired_location);
    void check_tx_rx_merge(const HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location);
    void check_paired_location(const HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location, FPP_LOCATION* paired_location);
    // The channel's side of the device and, for a CDR PLL usable as a CMU PLL, its bank.
    void note_channel_side(HSSI_XCVR_CHANNEL* record, HSSI_XCVR_GROUP* group, const FPP_LOCATION* location,
                           const FPP_LOCATION* paired_location, int32_t x, int32_t y);
    void record_partner_of_paired_location(HSSI_XCVR_CHANNEL* record, FPP_LOCATION* paired_location);
    // The k-th PLL cell's side, its claim on its location and the merge conflicts with other groups.
    void check_pll_location(HSSI_XCVR_CHANNEL* record, HSSI_XCVR_GROUP* group, size_t k);
    void check_serving_cell_sides(HSSI_XCVR_CHANNEL* record, HSSI_XCVR_GROUP* group);

    HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
    HSSI_CHECK_RUN_STATE& m_run;
};
