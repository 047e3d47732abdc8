// The design location rules of the first check run: the calibration clock source, the I/O pins, the
// M3 duplex look, each group's PLL data rate, and the order and continuity of bonded channels. They
// also start the clock-network rules, in the order the rules depend on one another.
#pragma once

class FPP_CELL;
class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;

class HSSI_LOCATION_RULES {
public:
    // The model is not const: locating a constrained cell reports constraints that contradict each other.
    HSSI_LOCATION_RULES(HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report)
        : m_model(model), m_report(report) {}

    // First run of the process, but for the calibration clock: the calibration clock, the I/O pins, the
    // M3 look, each group's PLL data rate, top-level connection, clock sharing and hard-IP KSMM, then the
    // clock-network and bonding rules and the PLL cascades.
    void check_location_constraints();
    // Warns while the project takes the calibration clock from the internal oscillator, on every run.
    void check_calibration_clock_source();
    // GPIO resources of constrained I/O pins, and reset or reference-clock pins that also drive the core.
    void check_io_pins();
    // Bonded channels must be constrained in ascending, gap-free channel order; PCS bonding starts even.
    void check_bonding_order();

private:
    // Of check_io_pins: a reset or reference-clock pin that also drives core logic.
    void check_io_pin_sharing(const FPP_CELL* cell);

    HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
};
