// What the placed xN-bonded groups leave behind and must keep to: the offset of each bonded channel
// to its master CGB and each transceiver block's place in its group of four, written into the atoms
// for the parameter solver; the xN clock network's data-rate limit at the channels' supply voltage
// and its reach of two banks. Also the debug listing of the master-CGB groups' clock sources.
#pragma once

#include <string>

class BIG_TIME;
class CDB_ATOM_NODE;
class FPP_CELL;
class FPP_LOCATION;
class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;

class HSSI_XN_BONDING_RULES {
public:
    // Reads the placed model (borrowed), writes into the design's atoms and posts to the report.
    HSSI_XN_BONDING_RULES(const HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report)
        : m_model(model), m_report(report) {}

    // Lists the xN clock-source selection of every master-CGB group member's TX CGB, on request.
    void print_cgb_clock_sources();
    // Writes each bonded channel's offset to its master CGB into the channel's TX buffer atom, then
    // the location indexes; in family mode 1 the first bonded group with master CGBs ends it all.
    void annotate_xn_bonding_offsets();
    // Writes each placed HSSI_XCVR cell's position within its group of four into its atom.
    void annotate_xcvr_location_indexes();
    // Checks every master CGB's rate against the xN clock network's limit at the channel's supply
    // voltage, and its distance to each channel it drives.
    void check_xn_bonding_datarates();
    // One master CGB to channel link; false when it warned about the span.
    bool check_xn_datarate_and_span(const BIG_TIME& rate, const CDB_ATOM_NODE* master_atom,
                                    const FPP_LOCATION* master_location, const FPP_LOCATION* channel_location,
                                    const std::string& channel_name, bool first_link);

private:
    const HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
};
