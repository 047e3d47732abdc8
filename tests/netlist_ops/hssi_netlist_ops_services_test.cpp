// The netlist operations the placement modules run and their switches.
#include "netlist_ops/hssi_core_clock_op.h"
#include "platform/cdb/cdb_atom_netlist.h"

#include <gtest/gtest.h>

namespace {

TEST(HssiNetlistOperations, TheCoreClockOperationSucceedsOnAnEmptyNetlist) {
    CDB_ATOM_NETLIST netlist;
    EXPECT_TRUE(HSSI_CORE_CLOCK_OP(nullptr, nullptr, &netlist, true).work());
}

}  // namespace
