// What the fitter adds in its own words beneath a module phase's messages where a catalogue message
// leaves something unsaid for the design at hand: an empty "can connect to" list, a VCO band of no
// frequency, a voltage conflict without its assignments, the powered-down banks behind a connection
// the device cannot make, the reference-clock multiplexer a reconfigured PLL needs and the
// generated parts lack, the targets of a reconfiguration group that a one-setting warning leaves out,
// and the design's name of a hard IP's reset port.
#pragma once

#include <vector>

struct MSG_RECORD;

// One line for each kind of such message among `posted` (the phase's messages, in posting order).
void host_explain_messages(const std::vector<MSG_RECORD>& posted);
