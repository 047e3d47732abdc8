// After placement the checker judges what only a placed design shows, strip by strip: each strip runs
// a fixed chain of rules chosen by its type code and the family mode. The rules themselves live with
// their kind (hard-IP strip rules, ATX PLL spacing, bank channel mix).
#pragma once

#include <cstdint>
#include <vector>

class FPP_LOCATION;
class HSSI_CHECK_RUN_STATE;
class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_XCVR_GROUP;

class HSSI_POST_PLACEMENT_RULES {
public:
    // Judges the placed model (borrowed), posts to its report and counts the passes in its run state.
    // The model is not const: the bank-mix rules of the chain locate constrained cells, which reports
    // inconsistent constraints.
    HSSI_POST_PLACEMENT_RULES(HSSI_ERROR_MESSAGE_CHECKER& checker, HSSI_CHECKER_REPORT& report,
                              HSSI_CHECK_RUN_STATE& run)
        : m_checker(checker), m_report(report), m_run(run) {}

    // Runs each strip's chain of rules by its type code and the family mode, then counts the pass; false
    // when a rule that can fail did (on the first pass only).
    bool check_strips_after_placement();

    // The strip queries the chain's rules share; they read only the model.
    // The data rate of the placed TX buffer under a channel location, else of the RX buffer under its
    // partner; 0 when neither is there or its atom has no rate.
    static uint64_t get_channel_tx_datarate(const HSSI_ERROR_MESSAGE_CHECKER& model, FPP_LOCATION* location);
    // The groups, in group order, whose first member's cell is placed on the strip.
    static std::vector<HSSI_XCVR_GROUP*> collect_groups_on_strip(const HSSI_ERROR_MESSAGE_CHECKER& model,
                                                                 int32_t strip_index);

private:
    HSSI_ERROR_MESSAGE_CHECKER& m_checker;
    HSSI_CHECKER_REPORT& m_report;
    HSSI_CHECK_RUN_STATE& m_run;
};
