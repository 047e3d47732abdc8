// Scripting the stand-in's simple placement (fpp_place.h): a forced answer and how often it ran.
#pragma once

// The answer of the following calls: -1 decides by the location (the default), 0 refuses without
// placing, 1 places the cell wherever it is asked to.
void fpp_place_simple_set_answer(int answer);
// The calls since the last reset; the reset also restores the answer -1.
int fpp_place_simple_call_count();
void fpp_place_simple_reset();
