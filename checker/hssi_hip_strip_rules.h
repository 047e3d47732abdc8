// The hard-IP and PIPE rules of MK strips after placement: channels that share a bank with a PCIe hard
// IP or a PIPE group must stay slow enough, a PCS bonding master may not sit behind a hard IP, a PCS
// bonding group may not straddle the edge of a hard IP's channels, and a Gen3 PIPE master may not take
// a hard-IP channel on slower parts.
#pragma once

#include <cstdint>
#include <set>

class FPP_CELL;
class HSSI_CHANNEL_SET;
class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;

class HSSI_HIP_STRIP_RULES {
public:
    // Judges the placed model (borrowed) and posts to its report.
    HSSI_HIP_STRIP_RULES(const HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report)
        : m_model(model), m_report(report) {}

    // All true but the PIPE master rule after its error.
    bool check_hip_bank_datarate_limit(int32_t strip_index);
    bool check_pcs_master_behind_hip(int32_t strip_index);
    bool check_pcs_bonding_across_hip(int32_t strip_index);
    bool check_pipe_master_location(int32_t strip_index);

private:
    // Of check_hip_bank_datarate_limit, in order: the banks a hard IP at a Gen1 or Gen2 link rate shares,
    // then the rest of the banks of each bonded PIPE-style group on the strip.
    void check_hip_site_banks(const HSSI_CHANNEL_SET& set);
    void check_pipe_group_banks(const HSSI_CHANNEL_SET& set, int32_t strip_index);
    // Warns for a channel of the strip above the limit, unless its TX or RX cell is one of `skip`.
    void judge_bank_channel(const HSSI_CHANNEL_SET& set, int32_t channel_index, const std::set<const FPP_CELL*>* skip);

    const HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
};
