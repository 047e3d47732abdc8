#include "platform/fpp/fpp_place.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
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

const FPP_REGION_CONSTRAINT* fpp_effective_region(const FPP_CELL* cell) {
    for (; cell != nullptr; cell = cell->parent())
        if (cell->region_constraint().constrained()) return &cell->region_constraint();
    return nullptr;
}

int fpp_get_legal_locations(FPP_DEVICE* device, FPP_CELL* cell, std::vector<FPP_LOCATION*>& results, bool /*flag*/,
                            int /*limit_a*/, int /*limit_b*/, bool /*flag2*/) {
    if (device == nullptr || cell == nullptr) return 0;
    const FPP_REGION_CONSTRAINT* region = fpp_effective_region(cell);
    int added = 0;
    for (FPP_LOCATION* location : device->get_locations(cell->type())) {
        bool taken = false;
        for (const FPP_CELL* other : location->get_cells())
            if (other != cell) taken = true;
        if (taken || (region != nullptr && !region->allows(location))) continue;
        results.push_back(location);
        ++added;
    }
    return added;
}
