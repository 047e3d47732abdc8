// The hard-IP and PIPE rules of MK strips after placement: channels that share a bank with a PCIe hard
// IP or a PIPE group must stay slow enough, a PCS bonding master may not sit behind a hard IP, a PCS
// bonding group may not straddle the edge of a hard IP's channels, and a Gen3 PIPE master may not take
// a hard-IP channel on slower parts.
#pragma once

#include <cstdint>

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
    const HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
};
