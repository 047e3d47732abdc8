// Scripting the stand-in's constraint propagation (fpp_propagate.h): its answer and how often it ran.
#pragma once

// The answer of the following calls (true until set).
void fpp_propagate_set_answer(bool holds);
// The calls since the last reset; the reset also restores the answer true.
int fpp_propagate_call_count();
void fpp_propagate_reset();
