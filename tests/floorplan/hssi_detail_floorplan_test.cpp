// The detail floorplan: the strip layout (group order, counted and searched positions, PMA-aux halves),
// the fixed placements of a strip, the detail placement under the floorplan's check-point, the clocking
// references it records and the candidate ordering that reads them.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_face.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_vocabulary.h"
#include "floorplan/hssi_detail_floorplan.h"
#include "floorplan/hssi_detail_floorplan_groups.h"
#include "floorplan/hssi_trial_floorplan.h"
#include "platform/dev/dsym_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_memento_manager.h"
#include "platform/fpp/fpp_propagate_testing.h"
#include "platform/fpp/fpp_region_constraint.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/floorplan_fixture.h"
#include "tests/support/hssi_checker_process_state_test_access.h"
#include "tests/support/hssi_floorplan_process_state_test_access.h"
#include "tests/support/internal_error.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the detail floorplan on small generated strips, from ordering and positioning groups
// through fixed and detail placement to the sorting of candidate locations. Many tests write the
// checker's maps and modes directly through access helpers, so that one step can run without the
// steps that normally come before it. Layout yields positions in slots, placement turns these into
// cell locations under a check-point, and the locations recorded for clocking cells later become
// the reference for sorting. Flags, messages and the propagation answer are process-wide and are
// reset around each test.
constexpr unsigned XN_CONGESTION = 16547;
constexpr unsigned HCLK_SHARE_HIP_PIPE = 15272;

struct DETAIL : ::testing::Test, FLOORPLAN_MODEL {
    // The family number selects the family mode under test; 54 is the default, and DETAIL_MODE2
    // passes 52.
    explicit DETAIL(int family = 54) : FLOORPLAN_MODEL(family) {
        MSG_SINK::get().set_echo(false);
        MSG_SINK::get().clear();
        msg_set_debug_level(2);
        reset_floorplan_process_flags();
        // Drops an answer set by an earlier test, so that a refusal forced there does not carry
        // over into this one.
        fpp_propagate_reset();
    }
    // The attempt and success counters outlive the fixture, so they are reset on the way out as
    // well as on the way in.
    ~DETAIL() override { reset_floorplan_process_flags(); }

    // Gives the strip's channel records locations of the type, at x and y = index; returns them.
    std::vector<FPP_LOCATION*> locate(HSSI_CHANNEL_SET* s, const std::string& type = "HSSI_TX_CHANNEL_CLUSTER",
                                      int x = 40) {
        std::vector<FPP_LOCATION*> made;
        for (size_t i = 0; i < s->channels().size(); ++i) {
            FPP_LOCATION* at = f.location(type, s->channels()[i]->name() + "_LOC", x, static_cast<int>(i));
            // The channel record gets its location and, on the next line, the checker's index map
            // gets the way back from location to record number. Both must agree, or a constrained
            // location would lead to the wrong slot.
            CHANNEL_ACCESS::location(s->channels()[i]) = at;
            CHECKER_ACCESS::channel_location_index(checker)[at] = static_cast<int32_t>(i);
            made.push_back(at);
        }
        return made;
    }
    // Constrains the group's member to the strip's channel location at the slot.
    void constrain(HSSI_XCVR_GROUP* g, size_t member, const std::vector<FPP_LOCATION*>& locations, int slot) {
        // Writes the constraint where the checker looks it up, keyed by the channel record. The
        // slot indexes the vector returned by locate(), which is in record order.
        CHECKER_ACCESS::constrained_locations(checker)[g->xcvr_channels()[member]] =
            locations[static_cast<size_t>(slot)];
    }
    static std::vector<FPP_CELL*> cells_of(const HSSI_XCVR_GROUP* g) {
        std::vector<FPP_CELL*> cells;
        for (const HSSI_XCVR_CHANNEL* c : g->xcvr_channels()) cells.push_back(c->cell());
        return cells;
    }
};

struct DETAIL_MODE2 : DETAIL {
    // Family 52 gives family mode two, where the reference row is lowered.
    DETAIL_MODE2() : DETAIL(52) {}
};

// --- the strip layout

TEST_F(DETAIL, TheStripGroupOrderIsAStrictWeakOrder) {
    HSSI_XCVR_GROUP* hip_a = group(1, "");
    HSSI_XCVR_GROUP* hip_b = group(4, "");
    GROUP_ACCESS::flags(hip_a).hard_ip = true;
    GROUP_ACCESS::flags(hip_b).hard_ip = true;
    // Both bonded groups point at this one object, so their channels belong to the same bonding.
    HSSI_CELL_GROUP bonding;
    HSSI_XCVR_GROUP* bonded_a = group(2, "");
    HSSI_XCVR_GROUP* bonded_b = group(3, "");
    for (HSSI_XCVR_GROUP* g : {bonded_a, bonded_b})
        for (HSSI_XCVR_CHANNEL* c : g->xcvr_channels()) CHANNEL_ACCESS::bonding_cells(c) = &bonding;
    HSSI_XCVR_GROUP* big = group(3, "");
    HSSI_XCVR_GROUP* small = group(1, "");
    HSSI_XCVR_GROUP* lone_a = group(1, "", {}, HSSI_CHANNEL_KIND::RX);
    HSSI_XCVR_GROUP* lone_b = group(2, "", {}, HSSI_CHANNEL_KIND::RX);

    // Holds the expected result of both argument orders. Two false values mean that the groups are
    // equivalent.
    struct CASE {
        HSSI_XCVR_GROUP* a;
        HSSI_XCVR_GROUP* b;
        bool a_first;
        bool b_first;
    };
    // The order has four ranks: hard IP, bonded, other groups by falling size, and lone RX groups
    // last. Size counts in the third rank alone: hip_a with 1 channel equals hip_b with 4,
    // bonded_a with 2 precedes big with 3, and small with 1 precedes lone_b with 2.
    const CASE cases[] = {
        {hip_a, hip_b, false, false},   {bonded_a, bonded_b, false, false}, {hip_a, bonded_b, true, false},
        {bonded_a, big, true, false},   {big, small, true, false},          {small, lone_b, true, false},
        {lone_a, lone_b, false, false},
    };
    // Each pair is compared both ways, since a comparison that holds in both directions would
    // break std::stable_sort.
    for (const CASE& c : cases) {
        EXPECT_EQ(hssi_strip_group_less(c.a, c.b), c.a_first) << c.a->name() << " " << c.b->name();
        EXPECT_EQ(hssi_strip_group_less(c.b, c.a), c.b_first) << c.b->name() << " " << c.a->name();
    }
    // hip_b stands before hip_a and bonded_b before bonded_a on purpose, so a sort that reordered
    // equivalent groups would be noticed.
    std::vector<HSSI_XCVR_GROUP*> list = {lone_a, small, hip_b, bonded_b, hip_a, bonded_a, big};
    std::stable_sort(list.begin(), list.end(), hssi_strip_group_less);
    EXPECT_EQ(list, (std::vector<HSSI_XCVR_GROUP*>{hip_b, hip_a, bonded_b, bonded_a, big, small, lone_a}))
        << "equivalent groups keep their order";
}

TEST_F(DETAIL, CountingModeRoundsEachNewKeyToAThreeSlotStep) {
    HSSI_CHANNEL_SET* s = strip(0, 24);
    std::vector<HSSI_XCVR_GROUP*> groups = {group(2, ""), group(2, ""), group(4, "")};
    // Distinct merge keys 0, 1 and 2, so no group may continue directly behind the one before it.
    for (size_t i = 0; i < groups.size(); ++i)
        CHANNEL_ACCESS::ksmm_merge_group(groups[i]->xcvr_channels().front()) = int32_t(i);
    HSSI_STRIP_SLOTS slots(24);
    int32_t counter = 0;
    std::vector<int32_t> positions;
    std::vector<HSSI_XCVR_GROUP*> positioned;
    for (HSSI_XCVR_GROUP* g : groups) {
        // The ninth argument is false, which selects counting: the start is worked out from the
        // running counter instead of being searched for among free slots.
        HSSI_DETAIL_FLOORPLAN(*checker).update_positions_from_existing_locations(
            s, g, counter, positions, false, false, positioned, slots, false, HSSI_STRIP_HALF::WHOLE);
        // The call appends the position but not the group, so the caller keeps the two lists in
        // step. The next call reads the earlier groups from here.
        positioned.push_back(g);
    }
    // Sizes 2, 2 and 4: the first group ends at 2, rounded up to 3; the second ends at 5, rounded
    // up to 6; the third starts at 6 and leaves the counter at 10.
    EXPECT_EQ(positions, (std::vector<int32_t>{0, 3, 6}));
    EXPECT_EQ(counter, 10);

    // With the PLL slots to spare a clocked start moves to the next bank, unless its demand is odd.
    HSSI_XCVR_GROUP* even = group(4, "");
    HSSI_XCVR_GROUP* odd = group(2, "");
    // The check below rests on the parity of the PLL demand, so it is asserted first; a change in
    // how demand is computed then shows up here.
    ASSERT_EQ(even->demand().pll_positions() % 2, 0u);
    ASSERT_EQ(odd->demand().pll_positions() % 2, 1u);
    for (HSSI_XCVR_GROUP* second : {even, odd}) {
        // Key 7 differs from the key 0 of groups[0], so the second group has to start on a new
        // step.
        CHANNEL_ACCESS::ksmm_merge_group(second->xcvr_channels().front()) = 7;
        // Counter and lists start afresh, so that groups[0] takes position 0 in both rounds.
        counter = 0;
        positions.clear();
        positioned.clear();
        for (HSSI_XCVR_GROUP* g : {groups[0], second}) {
            HSSI_DETAIL_FLOORPLAN(*checker).update_positions_from_existing_locations(
                s, g, counter, positions, false, true, positioned, slots, false, HSSI_STRIP_HALF::WHOLE);
            positioned.push_back(g);
        }
        // groups[0] ends at 2 and the next step is 3. The even demand moves on to the next bank at
        // 6, the odd one stays at 3.
        EXPECT_EQ(positions.back(), second == even ? 6 : 3);
    }
}

TEST_F(DETAIL, ALoneRxGroupGetsNoPositionInFamilyModeOne) {
    HSSI_CHANNEL_SET* s = strip(0, 0);
    block_of(s, 12);
    HSSI_XCVR_GROUP* tx = group(2, "r");
    HSSI_XCVR_GROUP* rx = group(1, "r", {}, HSSI_CHANNEL_KIND::RX);
    // The face lists the RX group first, yet the result has the TX group first: groups are ordered
    // before they are positioned.
    CHECKER_ACCESS::set_faces(checker, s).push_back(face({rx, tx}));
    EXPECT_TRUE(HSSI_DETAIL_FLOORPLAN(*checker).check_strip_partial_floorplan(s, 0));
    // The lone RX group still gets an entry, -1, so positions and positioned groups stay parallel.
    EXPECT_EQ(CHECKER_ACCESS::set_positions(checker, s), (std::vector<int32_t>{0, -1}));
    EXPECT_EQ(CHECKER_ACCESS::set_positioned_groups(checker, s), (std::vector<HSSI_XCVR_GROUP*>{tx, rx}));
}

TEST_F(DETAIL, SlotSearchKeepsSmallGroupsInsideOneBankAndFailsWhenNoStartFits) {
    HSSI_CHANNEL_SET* s = strip(0, 12);
    HSSI_STRIP_SLOTS slots(12);
    slots[2].reserved = true;  // the first bank has room for 3 only behind slot 2, 4 nowhere
    HSSI_XCVR_GROUP* g = group(4, "");
    int32_t counter = 0;
    std::vector<int32_t> positions;
    std::vector<HSSI_XCVR_GROUP*> positioned;
    // With the ninth argument true the start is searched for among the free slots, and the chosen
    // slots are filled with the group's channels.
    HSSI_DETAIL_FLOORPLAN(*checker).update_positions_from_existing_locations(
        s, g, counter, positions, false, false, positioned, slots, true, HSSI_STRIP_HALF::WHOLE);
    // Banks hold six slots. Starts 0 to 2 run into reserved slot 2, and starts 3 to 5 would cross
    // from the first bank into the second, which leaves 6.
    EXPECT_EQ(positions, (std::vector<int32_t>{6}));
    EXPECT_EQ(slots[6].channel, g->xcvr_channels()[0]);
    EXPECT_EQ(slots[9].channel, g->xcvr_channels()[3]);

    // The free runs are now slots 0-1, 3-5 and 10-11. The longest has three slots, so a group of
    // five fits nowhere.
    HSSI_XCVR_GROUP* wide = group(5, "");
    HSSI_DETAIL_FLOORPLAN(*checker).update_positions_from_existing_locations(
        s, wide, counter, positions, false, false, positioned, slots, true, HSSI_STRIP_HALF::WHOLE);
    // A failed search appends no position. The failure is reported through the counter alone,
    // which exceeds the strip's 12 slots.
    EXPECT_EQ(positions.size(), 1u);
    EXPECT_EQ(counter, 24) << "no start: twice the slots, so the strip fails";
}

// --- fixed placements

TEST_F(DETAIL, ConstrainedChannelsLockTheirPmaAuxKeyToTheHalfTheyLieIn) {
    struct CASE {
        int lo;
        int hi;
        HSSI_STRIP_HALF half;  // WHOLE: nothing locked
    };
    // The strip has 24 slots and the halves meet at 12. Slots 2 and 9 lie in the first half, 10
    // and 14 straddle the boundary and lock nothing, and 12 and 15 show that slot 12 already
    // belongs to the second half.
    for (const CASE& c : {CASE{2, 9, HSSI_STRIP_HALF::FIRST}, CASE{10, 14, HSSI_STRIP_HALF::WHOLE},
                          CASE{12, 15, HSSI_STRIP_HALF::SECOND}}) {
        // Constraints of the previous round's channels would otherwise remain in the map, as the
        // checker lives through the whole loop.
        CHECKER_ACCESS::constrained_locations(checker).clear();
        HSSI_CHANNEL_SET* s = strip(0, 24);
        const std::vector<FPP_LOCATION*> at = locate(s);
        HSSI_XCVR_GROUP* g = group(2, "");
        // Key 5 is what appears in the lock map; the locks are recorded per merge key, not per
        // group.
        CHANNEL_ACCESS::pma_aux_merge_group(g->xcvr_channels().front()) = 5;
        constrain(g, 0, at, c.lo);
        constrain(g, 1, at, c.hi);
        HSSI_STRIP_SLOTS slots(24);
        HSSI_HALF_LOCKS locks;
        EXPECT_TRUE(HSSI_DETAIL_FLOORPLAN(*checker).partial_floorplan(slots, 12, {g}, locks, 0));
        const HSSI_HALF_LOCKS expected =
            c.half == HSSI_STRIP_HALF::WHOLE ? HSSI_HALF_LOCKS{} : HSSI_HALF_LOCKS{{5, c.half}};
        EXPECT_EQ(locks, expected) << c.lo << "," << c.hi;
        EXPECT_EQ(slots[static_cast<size_t>(c.lo)].channel, g->xcvr_channels()[0]);
        // A group whose channels were set by constraints must be marked, so that it counts as
        // handled.
        EXPECT_TRUE(CHECKER_ACCESS::run_mark(checker, g));
        // Strip 0 is built again in the next round, so its records are removed first.
        SET_ACCESS::channels(s).clear();
    }
}

TEST_F(DETAIL, FixedMasterCgbGroupsAcrossBanksMayUseFewerXnLines) {
    // Slots 2 and 4 share the first bank of six, so no xN lines cross over. Slots 4 and 7 lie on
    // either side of the boundary at 6, and the limit applies.
    for (const auto& [lo, hi, posted] : {std::tuple{2, 4, false}, std::tuple{4, 7, true}}) {
        MSG_SINK::get().clear();
        CHECKER_ACCESS::constrained_locations(checker).clear();
        HSSI_CHANNEL_SET* s = strip(0, 24);
        const std::vector<FPP_LOCATION*> at = locate(s);
        HSSI_XCVR_GROUP* g = group(2, "");
        GROUP_ACCESS::master_cgbs(g) = {f.cell("CGB_MASTER", "mcgb" + std::to_string(lo))};
        // The repeated 2 counts once, so there are four different ids. That is the 4 in the
        // message text, and it exceeds the limit of 2 set below.
        GROUP_ACCESS::master_cgb_merge_ids(g) = {1, 2, 3, 4, 2};
        CHECKER_ACCESS::xn_master_cgb_limit(checker) = 2;
        constrain(g, 0, at, lo);
        constrain(g, 1, at, hi);
        HSSI_STRIP_SLOTS slots(24);
        HSSI_HALF_LOCKS locks;
        // The half size equals the strip size here, so the whole strip is treated as one half.
        HSSI_DETAIL_FLOORPLAN(*checker).partial_floorplan(slots, 24, {g}, locks, 0);
        const std::vector<unsigned> ids = posted_message_ids();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), XN_CONGESTION), posted ? 1 : 0) << lo << "," << hi;
        if (posted) {
            EXPECT_NE(posted_message_text(0).find("uses 4 xN clock lines"), std::string::npos);
        }
        SET_ACCESS::channels(s).clear();
    }
}

TEST_F(DETAIL, HardIpGroupsInOneTripletMustShareThePllThatClocksTheirPcs) {
    // The HCLK source is the PLL linked at its output port HSSI_OPORT_PCS_PMA_PLL.
    dsym_register_output_port_type(HSSI_OPORT_PCS_PMA_PLL, "PLL_PCS_CLK_OUT");
    const FPP_SYMBOL pll_out = PCC_TRANSLATOR::get().oport_to_symbol(HSSI_OPORT_PCS_PMA_PLL, 0);
    HSSI_CHANNEL_SET* s = strip(0, 24);
    const std::vector<FPP_LOCATION*> at = locate(s);
    FPP_CELL* first_pll = f.cell("HSSI_LC_PLL", "pll_a");
    FPP_CELL* second_pll = f.cell("HSSI_LC_PLL", "pll_b");
    // Makes the cell and group names unique over the rounds, which share one device model.
    int made_groups = 0;
    // A one-channel hard-IP group at the slot whose PCS interface the PLL clocks.
    auto hip_group = [&](FPP_CELL* pll, int slot) {
        const std::string tag = "hip" + std::to_string(made_groups++);
        HSSI_XCVR_GROUP* g = group(1, "");
        GROUP_ACCESS::name(g) = tag;
        GROUP_ACCESS::flags(g).hard_ip = true;
        FPP_CELL* paired = f.cell("HSSI_DUPLEX_CHANNEL_CLUSTER", tag + "_duplex");
        FPP_CELL* pcs = f.cell("HSSI_COMMON_PCS_PMA_INTERFACE", tag + "_pcs");
        paired->add_child(pcs);
        // The clock source is found through the paired cell: channel, paired duplex cell, its PCS
        // child, and the PLL linked to that child.
        CHANNEL_ACCESS::paired_cell(g->xcvr_channels().front()) = paired;
        FPP_LINK::create(pll, pll_out, pcs, sym("PCS_CLK_IN"), false);
        constrain(g, 0, at, slot);
        return g;
    };
    struct CASE {
        FPP_CELL* second_source;
        int second_slot;
        bool posted;
    };
    // Slots 0 and 2 are in one triplet, so two different PLLs conflict and a common one does not.
    // Slot 3 opens the next triplet, where a different PLL is allowed.
    for (const CASE& c : {CASE{second_pll, 2, true}, CASE{first_pll, 2, false}, CASE{second_pll, 3, false}}) {
        MSG_SINK::get().clear();
        // The groups of earlier rounds keep their cells, but without constraints they no longer
        // claim slots.
        CHECKER_ACCESS::constrained_locations(checker).clear();
        HSSI_XCVR_GROUP* a = hip_group(first_pll, 0);
        HSSI_XCVR_GROUP* b = hip_group(c.second_source, c.second_slot);
        HSSI_STRIP_SLOTS slots(24);
        HSSI_HALF_LOCKS locks;
        HSSI_DETAIL_FLOORPLAN(*checker).partial_floorplan(slots, 12, {a, b}, locks, 0);
        const std::vector<unsigned> ids = posted_message_ids();
        const bool posted = std::count(ids.begin(), ids.end(), HCLK_SHARE_HIP_PIPE) == 1;
        EXPECT_EQ(posted, c.posted) << b->name();
        if (posted) {
            // The message names the groups in the order in which they were passed.
            EXPECT_NE(posted_message_text(0).find(a->name() + " and " + b->name()), std::string::npos);
        }
    }
}

// The anchor of slot s is the strip's record (s / 3) * 6 + 2: the TX record of the middle channel of the
// slot's three; past the strip, the strip's first record.
TEST_F(DETAIL, ThePllAnchorIsTheMiddleChannelOfTheThreeOfTheSlot) {
    struct CASE {
        bool pairs;
        int slot;
        size_t record;
    };
    // A strip's records come in TX/RX pairs on every generated part; a strip of TX records alone follows
    // the same rule.
    const CASE cases[] = {{true, 4, 8},  {true, 0, 2},  {true, 2, 2},  {true, 6, 14},  {true, 30, 0},
                          {false, 4, 8}, {false, 0, 2}, {false, 2, 2}, {false, 6, 14}, {false, 12, 0}};
    for (const bool pairs : {true, false}) {
        HSSI_CHANNEL_SET* s = strip(pairs ? 0 : 1, 24);
        // Turns the odd records into RX, which makes TX/RX pairs; record 2 is then the TX record
        // of the second channel.
        if (pairs)
            for (size_t i = 1; i < s->channels().size(); i += 2)
                CHANNEL_ACCESS::kind(s->channels()[i]) = HSSI_CHANNEL_KIND::RX;
        const std::vector<FPP_LOCATION*> at = locate(s);
        for (const CASE& c : cases) {
            if (c.pairs != pairs) continue;
            EXPECT_EQ(HSSI_DETAIL_FLOORPLAN(*checker).pll_anchor_location(pairs ? 0 : 1, c.slot), at[c.record])
                << (pairs ? "pairs" : "one record a channel") << ", slot " << c.slot
                << " (past the strip: its first channel)";
        }
    }
    // A strip number that was never created yields null, unlike a slot past the end of an existing
    // strip.
    EXPECT_EQ(HSSI_DETAIL_FLOORPLAN(*checker).pll_anchor_location(3, 4), nullptr) << "no strip";
}

// An xN PLL at its anchor: the master CGB it is to drive goes to the first free master CGB location of the
// PLL locations that feed the anchor's TX CGB, the first PLL's first. Another group's master CGB may hold
// the first PLL's; the second PLL's, beside the anchor, serves then, rather than a bank away.
TEST_F(DETAIL, AnXnPllsMasterCgbTakesTheFirstFreeOneOfThePllsFeedingTheAnchor) {
    const FPP_SYMBOL cgb_port = CHECKER_ACCESS::types(checker).TX_CGB_PORT;
    FPP_LOCATION* anchor = f.location("HSSI_TX_CHANNEL_CLUSTER", "anchor", 40, 4);
    FPP_LOCATION* tx_cgb = f.location("HSSI_PMA_TX_CGB", "anchor_cgb", 40, 4);
    anchor->add_child(tx_cgb);
    FPP_RR_NODE* cgb_in = FPP_RR_NODE::create(tx_cgb, cgb_port, false, true);
    std::vector<FPP_LOCATION*> masters;
    for (int g = 0; g < 2; ++g) {
        // The PLLs stand at rows 1 and 4, and the anchor is at row 4, so the second one is beside
        // it.
        FPP_LOCATION* lc = f.location("HSSI_LC_PLL", "lc" + std::to_string(g), 41, 3 * g + 1);
        masters.push_back(f.location("HSSI_PMA_CGB_MASTER", "mcgb" + std::to_string(g), 41, 3 * g + 1));
        FPP_RR_NODE* out = FPP_RR_NODE::create(lc, sym("CLK"), false, true);
        // A routing node between the PLL output and its two targets. Going back from the anchor's
        // CGB input finds the PLL, and going forward from the PLL finds its master CGB location.
        FPP_RR_NODE* line = FPP_RR_NODE::create(&f.fpp_device, true);
        out->add_fanout(line);
        line->add_fanout(cgb_in);
        line->add_fanout(FPP_RR_NODE::create(masters.back(), sym("CLK_IN"), false, true));
    }
    // Occupies the first candidate, so the search has to go on to the second PLL's location.
    f.cell("HSSI_PMA_CGB_MASTER", "other_groups_master")->place(masters[0]);

    FPP_CELL* lc = pll("HSSI_LC_PLL");
    HSSI_XCVR_GROUP* g = group(2, "", {lc});
    FPP_CELL* master = f.cell("HSSI_PMA_CGB_MASTER", "master");
    GROUP_ACCESS::master_cgbs(g) = {master};
    // The PLL cell drives the group's master CGB; this link marks it as the master CGB to be
    // placed along with that PLL.
    FPP_LINK::create(lc, sym("CLK"), master, sym("CLK_IN"), false);
    for (int m = 0; m < 2; ++m)
        FPP_LINK::create(master, sym("CGB_OUT"), f.cell("HSSI_PMA_TX_CGB", "cgb" + std::to_string(m)), sym("BOND_IN"),
                         false);
    // Outside this phase place_group_plls() only records the anchor and places nothing.
    CHECKER_ACCESS::modes(checker).constraints_phase = true;
    HSSI_DETAIL_FLOORPLAN(*checker).place_group_plls(g, anchor);
    EXPECT_EQ(master->location(), masters[1]);
    // The failed try at the occupied location must not leave its check-point open.
    EXPECT_EQ(FPP_MEMENTO_MANAGER::get_instance()->open_checkpoints(), 0);
}

// --- detail placement

TEST_F(DETAIL, DetailPlacementLeavesTheCdrPllPositionOfEachBankFree) {
    HSSI_CHANNEL_SET* s = strip(0, 8, HSSI_STRIP_TYPE::XCVR);
    const std::vector<FPP_LOCATION*> at = locate(s);
    HSSI_XCVR_GROUP* g = group(6, "", {pll("CDR_PLL")}, HSSI_CHANNEL_KIND::RX);
    // The group must ask for exactly one PLL slot, since that is the slot the expected placement
    // leaves free.
    ASSERT_EQ(hssi_group_pll_slots(g), 1);
    // The layout result is entered by hand, so that place_strip_detail() can run without the
    // layout step.
    CHECKER_ACCESS::set_positions(checker, s) = {0};
    CHECKER_ACCESS::set_positioned_groups(checker, s) = {g};
    HSSI_DETAIL_FLOORPLAN(*checker).place_strip_detail(s, 0);
    // Location 1 is left for the CDR PLL. Member 0 stays at 0, and members 1 to 5 each move up by
    // one, to 2 through 6.
    const std::vector<size_t> expected = {0, 2, 3, 4, 5, 6};
    for (size_t j = 0; j < expected.size(); ++j)
        EXPECT_EQ(g->xcvr_channels()[j]->cell()->location(), at[expected[j]]) << "member " << j;
}

// The detail floorplan of the constraints phase on a strip of duplex cluster locations (which the
// channel-cluster step after it leaves alone): how many of the group's three cells it leaves placed.
size_t run_detail_floorplan(DETAIL& t, bool propagation_holds) {
    HSSI_CHANNEL_SET* s = t.strip(0, 12);
    t.locate(s, "HSSI_DUPLEX_CHANNEL_CLUSTER");
    HSSI_XCVR_GROUP* g = t.group(3, "r");
    // The cells take the type of the locations, because group() does not give them the duplex
    // type.
    for (FPP_CELL* cell : DETAIL::cells_of(g)) cell->set_type(sym("HSSI_DUPLEX_CHANNEL_CLUSTER"));
    // Sets what the placer's propagation will answer; false makes it refuse the placement after
    // the cells have been placed.
    fpp_propagate_set_answer(propagation_holds);
    HSSI_TRIAL_FLOORPLAN(*t.checker).floorplan(true);
    // The attempt is counted whether or not it succeeds. The value is 1 because the fixture reset
    // the counters.
    EXPECT_EQ(FLOORPLAN_STATE::hssi_detail_floorplan_attempted(), 1);
    EXPECT_EQ(FPP_MEMENTO_MANAGER::get_instance()->open_checkpoints(), 0);
    size_t placed = 0;
    for (const FPP_CELL* cell : DETAIL::cells_of(g)) placed += cell->location() != nullptr ? 1 : 0;
    return placed;
}

TEST_F(DETAIL, TheDetailFloorplanPlacesTheStripsGroupsWhenThePlacerAgrees) {
    EXPECT_EQ(run_detail_floorplan(*this, true), 3u);
    EXPECT_EQ(FLOORPLAN_STATE::hssi_detail_floorplan_succeeded(), 1);
}

TEST_F(DETAIL, AnUndoOfTheDetailCheckPointRemovesEverythingPlacedUnderIt) {
    // The refusal undoes the check-point, so all three cells end without a location, not just the
    // one that was tried last.
    EXPECT_EQ(run_detail_floorplan(*this, false), 0u);
    EXPECT_EQ(FLOORPLAN_STATE::hssi_detail_floorplan_succeeded(), 0);
}

TEST_F(DETAIL, CandidatePlacementSkipsTakenLocationsAndLeavesNoCheckPointOpen) {
    FPP_CELL* cell = f.cell("HSSI_TX_CHANNEL_CLUSTER", "c");
    FPP_CELL* other = f.cell("HSSI_TX_CHANNEL_CLUSTER", "o");
    FPP_LOCATION* taken = f.location("HSSI_TX_CHANNEL_CLUSTER", "taken");
    FPP_LOCATION* free_one = f.location("HSSI_TX_CHANNEL_CLUSTER", "free");
    other->place(taken);
    // An empty candidate list is an ordinary failure that returns null, not an error.
    EXPECT_EQ(HSSI_DETAIL_FLOORPLAN(*checker).place_group_at_candidates(cell, {}, 0, nullptr), nullptr);
    EXPECT_EQ(HSSI_DETAIL_FLOORPLAN(*checker).place_group_at_candidates(cell, {taken, free_one}, 0, nullptr), free_one);
    EXPECT_EQ(cell->location(), free_one);
    // A cell that already has a location is not moved, even if the list offers the very place it
    // holds.
    EXPECT_EQ(HSSI_DETAIL_FLOORPLAN(*checker).place_group_at_candidates(cell, {free_one}, 0, nullptr), nullptr)
        << "already placed";
    EXPECT_EQ(FPP_MEMENTO_MANAGER::get_instance()->open_checkpoints(), 0);
}

// An LC PLL reconfigured by a KSMM2 interface that one interface location reaches: the interface goes
// there with it, unless it already stands there (placed with the PLL's master CGB) or elsewhere.
TEST_F(DETAIL, APllsKsmm2InterfaceGoesToTheOneSiteThatReachesItAndStaysWhereItWasPlaced) {
    enum class BEFORE { UNPLACED, AT_THE_SITE, ELSEWHERE };
    struct CASE {
        BEFORE before;
        bool pll_placed;
        bool interface_at_site;
    };
    // In the first two cases the interface ends at the site, placed along with the PLL or already
    // there. In the third it stands where it cannot reach the PLL's location, so the PLL stays
    // unplaced and the interface is not moved.
    const CASE cases[] = {
        {BEFORE::UNPLACED, true, true},
        {BEFORE::AT_THE_SITE, true, true},
        {BEFORE::ELSEWHERE, false, false},
    };
    int n = 0;
    for (const CASE& c : cases) {
        // The locations of earlier cases stay in the device, so each case gets names of its own.
        const std::string k = std::to_string(n++);
        FPP_LOCATION* pll_site = f.location("HSSI_ATX_LC_PLL", "lc" + k);
        FPP_LOCATION* site = f.location("HSSI_KSMM2_IF", "ksmm2_site" + k);
        FPP_LOCATION* other_site = f.location("HSSI_KSMM2_IF", "ksmm2_other" + k);
        // Only this site has a route to the PLL location; other_site has no routing node and
        // cannot reach it.
        FPP_RR_NODE::create(site, sym("KSMM"), false, true)
            ->add_fanout(FPP_RR_NODE::create(pll_site, sym("KSMM_IN"), false, true));
        FPP_CELL* lc = f.cell("HSSI_ATX_LC_PLL", "pll" + k);
        FPP_CELL* ksmm2 = f.cell("HSSI_KSMM2_IF", "ksmm2_" + k);
        // The link runs from the interface to the PLL, the same direction as the route between
        // their locations.
        FPP_LINK::create(ksmm2, sym("KSMM"), lc, sym("KSMM_IN"), false);
        if (c.before == BEFORE::AT_THE_SITE) ksmm2->place(site);
        if (c.before == BEFORE::ELSEWHERE) ksmm2->place(other_site);

        FPP_LOCATION* placed = HSSI_DETAIL_FLOORPLAN(*checker).place_group_at_candidates(lc, {pll_site}, 0, nullptr);
        EXPECT_EQ(placed != nullptr, c.pll_placed) << "case " << k;
        EXPECT_EQ(lc->location() != nullptr, c.pll_placed) << "case " << k;
        EXPECT_EQ(ksmm2->location(), c.interface_at_site ? site : other_site) << "case " << k;
        EXPECT_EQ(FPP_MEMENTO_MANAGER::get_instance()->open_checkpoints(), 0);
    }
}

// --- clocking references

TEST_F(DETAIL, OutsideTheConstraintsPhaseThePllsAreOnlyRecorded) {
    FPP_CELL* group_cell = f.cell("FFPLL_GROUP", "pll_group");
    FPP_CELL* cdr = pll("CDR_PLL");
    // The PLL now has a parent, so the entry goes under the parent's name and none is made under
    // its own.
    group_cell->add_child(cdr);
    HSSI_XCVR_GROUP* g = group(2, "", {cdr});
    FPP_CELL* master = f.cell("CGB_MASTER", "mcgb");
    GROUP_ACCESS::master_cgbs(g) = {master};
    FPP_LOCATION* anchor = f.location("HSSI_TX_CHANNEL_CLUSTER", "anchor");
    HSSI_DETAIL_FLOORPLAN(*checker).place_group_plls(g, anchor);
    EXPECT_EQ(CHECKER_ACCESS::floorplan_locations(checker).at("pll_group"), anchor) << "the PLL's top cell";
    EXPECT_EQ(CHECKER_ACCESS::floorplan_locations(checker).at("mcgb"), anchor);
    EXPECT_EQ(CHECKER_ACCESS::floorplan_locations(checker).count(cdr->name()), 0u);
    EXPECT_EQ(cdr->location(), nullptr);
}

// --- candidate ordering

TEST_F(DETAIL, TheCostFavoursTheReferenceColumnBandItsBankAndItself) {
    CHECKER_ACCESS::sort_ref_x(checker) = 40;
    CHECKER_ACCESS::sort_ref_y(checker) = 100;
    // One column away is still within the band, so the cost is the row distance, 130 - 100 = 30.
    // Four columns away adds 1000 to a row distance of 1.
    EXPECT_EQ(CHECKER_ACCESS::ordering(checker).location_cost(f.location("A", "a", 41, 130)), 30);
    EXPECT_EQ(CHECKER_ACCESS::ordering(checker).location_cost(f.location("A", "b", 44, 101)), 1001);

    FPP_LOCATION* bank = f.location("IO_BANK", "bank");
    FPP_LOCATION* reference = f.location("HSSI_TX_CHANNEL_CLUSTER", "reference", 40, 100);
    FPP_LOCATION* io = f.location("IO_CLUSTER", "io");
    bank->add_child(io);
    // The I/O cluster gets a second parent. This shared child is how the reference location leads
    // to its bank.
    reference->add_child(io);
    FPP_LOCATION* neighbour = f.location("HSSI_TX_CHANNEL_CLUSTER", "neighbour", 40, 103);
    CHECKER_ACCESS::floorplan_locations(checker)["element"] = reference;
    FPP_CELL* element = f.cell("HSSI_TX_CHANNEL_CLUSTER", "element");
    // Finds the reference under the cell's name and sets column, row and bank from it, replacing
    // the values written by hand above.
    checker->prepare_sort_locations(element);
    EXPECT_EQ(CHECKER_ACCESS::sort_ref_bank(checker), bank);
    // The row distance is 0, so -550 is the whole bonus for lying in the reference bank and being
    // the reference itself. The neighbour shares the column but has neither, and costs its row
    // distance of 3.
    EXPECT_EQ(CHECKER_ACCESS::ordering(checker).location_cost(reference), -550);
    EXPECT_EQ(CHECKER_ACCESS::ordering(checker).location_cost(neighbour), 3);
}

TEST_F(DETAIL_MODE2, FamilyModeTwoLowersTheReferenceRowByTen) {
    CHECKER_ACCESS::floorplan_locations(checker)["element"] =
        f.location("HSSI_TX_CHANNEL_CLUSTER", "reference", 5, 150);
    checker->prepare_sort_locations(f.cell("HSSI_TX_CHANNEL_CLUSTER", "element"));
    // The reference stands at row 150, and 150 - 10 = 140. A location at 140 therefore costs
    // nothing, while the reference's own row costs 10.
    EXPECT_EQ(CHECKER_ACCESS::sort_ref_y(checker), 140);
    EXPECT_EQ(CHECKER_ACCESS::ordering(checker).location_cost(f.location("A", "low", 5, 140)), 0);
    EXPECT_EQ(CHECKER_ACCESS::ordering(checker).location_cost(f.location("A", "at", 5, 150)), 10);
}

TEST_F(DETAIL, SortingOrdersByCostOnlyWithAReferenceAndTheFloorplanOn) {
    FPP_LOCATION* far = f.location("HSSI_TX_CHANNEL_CLUSTER", "far", 40, 10);
    FPP_LOCATION* near = f.location("HSSI_TX_CHANNEL_CLUSTER", "near", 40, 99);
    FPP_LOCATION* other_column = f.location("HSSI_TX_CHANNEL_CLUSTER", "column", 60, 100);
    FPP_CELL* element = f.cell("HSSI_TX_CHANNEL_CLUSTER", "element");
    const std::vector<FPP_LOCATION*> given = {far, other_column, near};

    std::vector<FPP_LOCATION*> list = given;
    // Nothing is recorded under the cell's name yet, so there is no reference and the given order
    // must survive.
    checker->prepare_sort_locations(element);
    checker->sort_locations(list);
    EXPECT_EQ(list, given) << "no reference";

    CHECKER_ACCESS::floorplan_locations(checker)["element"] =
        f.location("HSSI_TX_CHANNEL_CLUSTER", "reference", 40, 100);
    checker->prepare_sort_locations(element);
    checker->sort_locations(list);
    // Costs against the reference at (40, 100): near 1, far 90, and the other column 1000,
    // although it lies on the reference's own row.
    EXPECT_EQ(list, (std::vector<FPP_LOCATION*>{near, far, other_column}));

    list = given;
    // The reference from the step before is still set, so the unchanged order can come only from
    // the flag.
    CHECKER_ACCESS::flags(checker).trial_floorplan = false;
    checker->sort_locations(list);
    EXPECT_EQ(list, given) << "floorplan off";
}

TEST_F(DETAIL, AFastLcPllWithoutReferenceGoesToTheHighestRows) {
    FPP_CELL* lc = f.cell("LC_PLL", "fast_lc");
    // The PLL is known by its name in this map. It has no recorded reference, so the cost rule
    // does not apply and rows decide.
    CHECKER_ACCESS::fast_lc_plls(checker)["fast_lc"] = lc;
    std::vector<FPP_LOCATION*> list = {f.location("LC_PLL", "p1", 1, 10), f.location("LC_PLL", "p2", 99, 900),
                                       f.location("LC_PLL", "p3", 1, 500)};
    checker->prepare_sort_locations(lc);
    checker->sort_locations(list);
    // Row 900 wins although its column is far from the others, so the column plays no part in this
    // ordering.
    EXPECT_EQ(list[0]->name(), "p2");
    EXPECT_EQ(list[1]->name(), "p3");
}

TEST_F(DETAIL, ASmallFractionalPllGroupOnlySwapsItsFirstCandidate) {
    HSSI_XCVR_GROUP* g = group(2, "");
    GROUP_ACCESS::fpll_count(g) = 1;
    // Lets the sort get from the cell to its channel and on to the group, whose fractional PLL
    // count decides whether this rule applies.
    CHECKER_ACCESS::cell_channels(checker)[g->xcvr_channels().front()->cell()] = g->xcvr_channels().front();
    struct CASE {
        const char* lowest_name;
        size_t candidates;
        std::vector<int> expected_y;
    };
    // The rows start as 9, 3, 5. The first case exchanges the lowest with the front and gives 3,
    // 9, 5, where a full sort would give 3, 5, 9.
    const CASE cases[] = {
        {"X_CLUSTER_0", 3, {3, 9, 5}},  // the lowest row to the front
        {"X_CLUSTER_1", 3, {9, 3, 5}},  // the highest row, already first
        {"X_PLAIN", 3, {9, 3, 5}},      // no cluster number: unchanged
        {"X_CLUSTER_0", 2, {9, 3}},     // too few candidates
    };
    int made_locations = 0;
    for (const CASE& c : cases) {
        // The counter is appended to the location names, so it also extends the cluster number:
        // X_CLUSTER_0 in the first case becomes X_CLUSTER_00. Reordering the cases changes these
        // numbers.
        const std::string n = std::to_string(made_locations++);
        std::vector<FPP_LOCATION*> list = {f.location("CMU_FPLL", "high" + n, 0, 9),
                                           f.location("CMU_FPLL", std::string(c.lowest_name) + n, 0, 3),
                                           f.location("CMU_FPLL", "mid" + n, 0, 5)};
        // Cutting the list to two drops the middle row and leaves 9 and 3.
        list.resize(c.candidates);
        checker->prepare_sort_locations(g->xcvr_channels().front()->cell());
        checker->sort_locations(list);
        std::vector<int> ys;
        for (const FPP_LOCATION* l : list) ys.push_back(l->y());
        EXPECT_EQ(ys, c.expected_y) << c.lowest_name << " " << c.candidates;
    }
}

TEST_F(DETAIL, TheStripRegionConfinesOnlyUnconfinedTopCells) {
    HSSI_XCVR_GROUP* g = group(2, "");
    FPP_CELL* parent = f.cell("HSSI_DUPLEX_CHANNEL_CLUSTER", "parent");
    // Member 0 now has a parent, which is therefore its top cell; member 1 has none and is its own
    // top cell.
    parent->add_child(g->xcvr_channels()[0]->cell());
    const FPP_REGION_CONSTRAINT user(FPP_BBOX(0, 0, 5, 5), "user");
    g->xcvr_channels()[1]->cell()->set_region_constraint(user);
    HSSI_DETAIL_FLOORPLAN(*checker).set_strip_region_constraint(g, 40);
    // The box starts at the given x of 40, is 10 wide and spans the rows from 0 to 10000.
    EXPECT_EQ(parent->region_constraint().box(), FPP_BBOX(40, 0, 50, 10000));
    EXPECT_FALSE(g->xcvr_channels()[0]->cell()->region_constraint().constrained()) << "only the top cell";
    EXPECT_EQ(g->xcvr_channels()[1]->cell()->region_constraint().name(), "user") << "a user region stays";
}

}  // namespace
