// The channel rules of a check run: the group pin checks, the ATT reference-clock pairing, the bank PLL
// usage, the TX channels on hard-IP locations and the 3V I/O sets. They act on the first three runs of
// the process only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FPP_LOCATION;
class HSSI_CHECK_RUN_STATE;
class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_XCVR_CHANNEL;
struct HSSI_PIN_MAPS;

// The design channel records filed under each transceiver bank, by bank key.
using HSSI_BANK_MAP = std::map<uint64_t, std::vector<HSSI_XCVR_CHANNEL*>>;

// The partner of an even ATT reference-clock pad name: "REFCLK4L" gives "REFCLK5L". Empty for a name
// that does not start with "REFCLK" followed by a number, and for an odd number.
std::string hssi_att_refclk_partner_name(const std::string& pad_name);

class HSSI_CHANNEL_RULES {
public:
    // Over the checker itself, not the const model: the group pin and bank rules locate constrained cells
    // through locate_constrained_cell, which reports inconsistent constraints.
    HSSI_CHANNEL_RULES(HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report, HSSI_CHECK_RUN_STATE& run)
        : m_model(model), m_report(report), m_run(run) {}

    // Empties the run's PLL location tables, then, on the first three runs of the process, runs the rules.
    void check_channel_rules();
    // Files the record under the bank of the location: its six-pack, else the transceiver tile that holds
    // its buffer. A location in no bank files nothing.
    void add_channel_to_bank(HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location, HSSI_BANK_MAP& banks) const;
    // Queues a warning for each ATT reference clock on an even REFCLK pad whose odd partner is in use.
    void check_att_refclk_pairs(const HSSI_PIN_MAPS& pins);

private:
    HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
    HSSI_CHECK_RUN_STATE& m_run;
};
