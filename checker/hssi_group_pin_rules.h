// The group location checks: each group's channels, PLLs, master CGBs and reference clocks against the
// user's location constraints, filling the per-run tables that the bank, strip and floorplan steps read.
#pragma once

#include "checker/hssi_xcvr_channel.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CDB_ATOM_NODE;
class FPP_CELL;
class FPP_LOCATION;
class HSSI_CHANNEL_LOCATION_RULES;
class HSSI_CHECK_RUN_STATE;
class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_XCVR_GROUP;

// The located reference-clock pins of one channel-rule run, by pad name.
struct HSSI_PIN_MAPS {
    std::map<std::string, HSSI_CLUSTER_CLASS> classes;  // ATT when the last group that recorded it is ATT
    std::map<std::string, std::string> locations;
    std::map<std::string, std::string> signals;
};

class HSSI_GROUP_PIN_RULES {
public:
    // Over the checker itself, not the const model: locate_constrained_cell reports inconsistent
    // constraints.
    HSSI_GROUP_PIN_RULES(HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report, HSSI_CHECK_RUN_STATE& run)
        : m_model(model), m_report(report), m_run(run) {}

    // Each channel's location, then the group's CMU PLL banks, master CGB, PIPE master position, reference
    // clocks and, for a hard-IP group on the process's first run, its reset pin.
    void check_group_pins(HSSI_XCVR_GROUP* group, HSSI_PIN_MAPS& pins);
    // Binds the atom to the strip unless it is bound already.
    void bind_atom_to_strip(CDB_ATOM_NODE* atom, int32_t strip_index);

private:
    // Of check_group_pins, in order.
    void check_cmu_pll_banks(HSSI_XCVR_GROUP* group);
    void check_master_cgb_side(HSSI_XCVR_GROUP* group);
    void check_pipe_mcgb_position(const HSSI_XCVR_GROUP* group);
    // Binds the reference clocks to strips, fills the pin maps and the group's mean reference-clock y.
    void check_group_refclks(HSSI_XCVR_GROUP* group, HSSI_PIN_MAPS& pins);
    void check_refclk_atom(const HSSI_XCVR_GROUP* group, CDB_ATOM_NODE* atom, HSSI_PIN_MAPS& pins,
                           std::vector<int32_t>& ys);
    void check_paired_refclks(const HSSI_XCVR_CHANNEL* first);
    // A hard-IP group's reset pin must be locked to the pin of its hard-IP site (first run only).
    void check_hip_reset_pin(HSSI_XCVR_GROUP* group);
    // Of check_hip_reset_pin, in order.
    // The pin that drives the hard IP, else the pin of the I/O cluster that drives it; null when none.
    const FPP_CELL* find_hip_reset_pin(const FPP_CELL* hip) const;
    // The hard-IP locations the pin's routing reaches, else those its I/O cluster's routing reaches.
    std::vector<FPP_LOCATION*> hip_locations_reached_from(FPP_LOCATION* pin_location, const FPP_CELL* hip) const;
    // The reset pin location of the group's hard-IP site (null when the site has none or its channel is
    // not located); no answer when the group has no reference channel cell, which ends the check.
    std::optional<const FPP_LOCATION*> expected_reset_pin_location(const HSSI_XCVR_GROUP* group);

    // The location rules of the group's channels, over the same model, report and run.
    HSSI_CHANNEL_LOCATION_RULES channel_location() const;

    HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
    HSSI_CHECK_RUN_STATE& m_run;
};
