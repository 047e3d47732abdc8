// The dummy BTI reference-clock multiplexer of first-generation mykon devices: while nothing loads the
// SDM oscillator's BTI clock, a fitter-inserted multiplexer loads it so that the clock stays routed;
// once the unused-RX-clock work-around has inserted a multiplexer of its own, the dummy one goes.
// Both work on the flow environment's netlist through its atom-modification utility.
#pragma once

// Always true.
bool hssi_insert_dummy_bti_refclk_mux();
void hssi_remove_dummy_bti_refclk_mux();
