#include "platform/fpp/fpp_propagate.h"

#include "platform/fpp/fpp_propagate_testing.h"

namespace {
bool g_answer = true;
int g_calls = 0;
}  // namespace

// The stand-in placer keeps no candidate sets to narrow: it only reports the scripted answer.
bool fpp_propagate_constraints(FPP_DESIGN* /*design*/, FPP_DEVICE* /*device*/, bool /*force*/) {
    ++g_calls;
    return g_answer;
}

void fpp_propagate_set_answer(bool holds) { g_answer = holds; }
int fpp_propagate_call_count() { return g_calls; }
void fpp_propagate_reset() {
    g_answer = true;
    g_calls = 0;
}
