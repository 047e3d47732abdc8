/*
 * Answers from three process-wide flags that one setter replaces together; the design and device
 * passed in are not consulted.
 */
#include "platform/emif/emif.h"

#include "platform/emif/emif_testing.h"

namespace {
bool s_answerable = true;
bool s_left = false;
bool s_right = false;
}  // namespace

bool EMIF::do_io_columns_require_hssi_aux(FPP_DESIGN* /*design*/, FPP_DEVICE* /*device*/, bool* left, bool* right) {
    // A refusal leaves both outputs untouched, so test the result before reading them.
    if (!s_answerable) return false;
    if (left != nullptr) *left = s_left;
    if (right != nullptr) *right = s_right;
    return true;
}

void emif_set_io_columns_require_hssi_aux(bool answerable, bool left, bool right) {
    s_answerable = answerable;
    s_left = left;
    s_right = right;
}
