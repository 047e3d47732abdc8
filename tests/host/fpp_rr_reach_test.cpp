// What the stand-in placer's route check reaches from a node: over wires without a location, around cycles,
// and the same answers from a source asked after other sources' walks.
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform_fixtures/fpp/fpp_rr_reach.h"
#include "tests/host/fpp_test_part.h"

#include <gtest/gtest.h>

namespace {

struct FppRrReach : ::testing::Test, FPP_TEST_PART {};

TEST_F(FppRrReach, OverWiresAndCyclesAsTheGraphRuns) {
    FPP_RR_NODE* a = node(loc("CH", "a"), "O");
    FPP_RR_NODE* b = node(loc("CH", "b"), "I");
    FPP_RR_NODE* c = node(loc("CH", "c"), "I");
    FPP_RR_NODE* lone = node(loc("CH", "lone"), "I");
    FPP_RR_NODE* wire_1 = FPP_RR_NODE::create(&device, false);
    FPP_RR_NODE* wire_2 = FPP_RR_NODE::create(&device, false);
    a->add_fanout(wire_1);  // a -> wire -> wire -> b <-> c: b and c on a cycle
    wire_1->add_fanout(wire_2);
    wire_2->add_fanout(b);
    b->add_fanout(c);
    c->add_fanout(b);

    FPP_RR_REACH reach(&device);
    EXPECT_TRUE(reach.reaches(a, b));
    EXPECT_TRUE(reach.reaches(a, c));
    EXPECT_FALSE(reach.reaches(a, a)) << "a node reaches itself only on a cycle";
    EXPECT_FALSE(reach.reaches(a, lone));
    // A source walked after another sees everything again, though the first walk marked it.
    EXPECT_TRUE(reach.reaches(b, b));
    EXPECT_TRUE(reach.reaches(b, c));
    EXPECT_FALSE(reach.reaches(b, a));
    EXPECT_FALSE(reach.reaches(lone, b));
    // A node made after the first walks is walked too.
    FPP_RR_NODE* late = node(loc("CH", "late"), "I");
    c->add_fanout(late);
    EXPECT_TRUE(reach.reaches(wire_2, late));
}

}  // namespace
