// The voltage assignments of the settings file (XCVR_VCCR_VOLTAGE, XCVR_VCCT_VOLTAGE) that cannot
// change a voltage. The fitter utility library reads each variable for some supplies only
// (cut_hssi_pma_util_testing.h), and the plug-in asks it only for the supplies an atom's block draws
// that have more than one voltage; an assignment to an atom that draws none of its variable's supplies
// at a choice of voltages is read by nobody.
#pragma once

class DEV_DEVICE;
struct HOST_DESIGN;

// One warning per such assignment, in the order the settings file made them, naming the assignment,
// its atom and why; nothing for an assignment that can take effect.
void host_warn_voltage_assignments_without_effect(const HOST_DESIGN& design, const DEV_DEVICE& device);
