// The 3V I/O sets: the I/O clusters whose output enables one branch of a 3V output-enable block's
// routing reaches form a set, and at most two distinct enable signals of the design may meet in one.
#pragma once

#include <cstdint>
#include <map>

class FPP_LOCATION;
class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;
struct HSSI_LOCATION_ID_LESS;

// The set number of each I/O cluster location that some 3V output-enable branch reaches.
using HSSI_3V_IO_SET_NUMBERS = std::map<FPP_LOCATION*, int32_t, HSSI_LOCATION_ID_LESS>;

class HSSI_3V_IO_SET_RULES {
public:
    // The model is not const: locating a constrained cell reports constraints that contradict each other.
    HSSI_3V_IO_SET_RULES(HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report)
        : m_model(model), m_report(report) {}

    // At most two enable signals of the design may meet in one 3V I/O set. Always true.
    bool check_3v_io_sets();

private:
    // Of check_3v_io_sets, after the device's sets are numbered.
    struct ENABLED_PINS;
    ENABLED_PINS read_enabled_pins(const HSSI_3V_IO_SET_NUMBERS& set_of);
    // True when some set met three or more enable signals.
    bool report_set_conflicts(const HSSI_3V_IO_SET_NUMBERS& set_of, const ENABLED_PINS& pins);

    HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
};
