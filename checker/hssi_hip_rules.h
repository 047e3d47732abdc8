// Hard-IP placement: a PCIe hard IP sits at fixed channel locations, so its channels, its CvP use and
// its ATX PLL must be constrained where the hard IP can be, and no other channel may take its place.
#pragma once

class FPP_LOCATION;
class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_XCVR_CHANNEL;
class HSSI_XCVR_GROUP;

class HSSI_HIP_RULES {
public:
    // The model is not const: locating a constrained cell reports constraints that contradict each other.
    HSSI_HIP_RULES(HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report) : m_model(model), m_report(report) {}

    // The hard-IP channel's constrained location must be a hard-IP site, and one with CvP when the
    // hard IP uses CvP.
    void check_hip_locations(HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location);
    // The group's placed ATX PLL must reach its hard IP.
    void check_lc_pll_to_hip_connection(HSSI_XCVR_GROUP* group);
    // No channel of another group may be constrained to the channel locations a hard IP takes.
    void check_tx_on_hip_locations();

private:
    HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
};
