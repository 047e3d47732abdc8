/*
 * Holds the process's timing accessories in an optional, whose empty state is what makes the
 * getter answer null.
 */
#include "platform/tdb/tdc_accessories.h"
#include "platform/tdb/tdc_accessories_testing.h"

#include <optional>

struct TDC_ACCESSORIES_TESTING {
    static void set(TDC_ACCESSORIES& accessories, TDB_NETLIST* netlist) { accessories.m_timing_netlist = netlist; }
};

namespace {

std::optional<TDC_ACCESSORIES>& accessories() {
    static std::optional<TDC_ACCESSORIES> instance;
    return instance;
}

}  // namespace

TDC_ACCESSORIES* tdc_get_accessories() { return accessories() ? &*accessories() : nullptr; }

// The setters stay beside the process-wide state they change.
void tdc_set_accessories(TDB_NETLIST* timing_netlist) {
    // emplace starts a fresh object even if one exists. With a null netlist the accessories still
    // exist, so callers have two separate nulls to check.
    accessories().emplace();
    TDC_ACCESSORIES_TESTING::set(*accessories(), timing_netlist);
}

void tdc_clear_accessories() { accessories().reset(); }
