#include "platform/fpp/fpp_place.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_place_testing.h"

namespace {
int g_answer = -1;
int g_calls = 0;
}  // namespace

bool fpp_place_simple(FPP_CELL* cell, FPP_LOCATION* location, FPP_PLACE_FAILURE_LOG* /*log*/) {
    ++g_calls;
    if (cell == nullptr || location == nullptr || g_answer == 0) return false;
    if (g_answer < 0) {
        if (!location->has_type(cell->type())) return false;
        for (const FPP_CELL* other : location->get_cells())
            if (other != cell) return false;
    }
    cell->place(location);
    return true;
}

void fpp_place_simple_set_answer(int answer) { g_answer = answer; }
int fpp_place_simple_call_count() { return g_calls; }
void fpp_place_simple_reset() {
    g_answer = -1;
    g_calls = 0;
}
