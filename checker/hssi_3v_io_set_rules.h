// The 3V I/O sets: the I/O clusters whose output enables one branch of a 3V output-enable block's
// routing reaches form a set, and at most two distinct enable signals of the design may meet in one.
#pragma once

class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;

class HSSI_3V_IO_SET_RULES {
public:
    // The model is not const: locating a constrained cell reports constraints that contradict each other.
    HSSI_3V_IO_SET_RULES(HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report)
        : m_model(model), m_report(report) {}

    // At most two enable signals of the design may meet in one 3V I/O set. Always true.
    bool check_3v_io_sets();

private:
    HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
};
