// The stand-in core-clock module's verdicts on autopromotion candidates (cclk.h), set by the tests
// and the stand-in fitter. The verdicts are process-wide, so this is defined beside them in the
// suite.
#pragma once

#include "platform/cclk/cclk.h"

// Overrides the verdict on the input (a later call replaces an earlier one).
void cclk_set_clock_autopromotion_candidate(const CDB_ATOM_ITERM* iterm, bool candidate);
