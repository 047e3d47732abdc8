// The fitter's words for a requirement of the plug-in that a location does not meet, where the requirement
// stands for a rule the user knows: the GT channel rule of ZB and ZC parts. A GT channel (a receiver whose
// CDR PLL has cdr_gt_mode 1, or a transmitter clocked from a GT clock output) needs a GT-capable pin, and a
// channel's receiver and transmitter are of one kind, both GT or both GX. Other requirements get no words:
// the placer names them itself.
//
//   callbacks.explain_requirement = host_requirement_words;
#pragma once

#include "platform_fixtures/fpp/fpp_placer.h"

FPP_PLACER_WORDS host_requirement_words(const FPP_CELL* cell, const FPP_LOCATION* location,
                                        const FPP_REQUIREMENT& requirement);
