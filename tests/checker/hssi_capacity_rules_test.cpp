// The device capacity checks of the first check run and the reference-clock set checks the trial
// floorplan asks for each face.
#include "checker/hssi_capacity_rules.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_face.h"
#include "checker/hssi_refclk_set_rules.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_location_constraints.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/hssi_checker_process_state_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Message ids the tests compare with those recorded by the message sink.
constexpr unsigned BTI_INFO_EEE = 21636;
constexpr unsigned CAPACITY_TOTAL = 11997;
constexpr unsigned GT_OVER_CAPACITY = 13115;
constexpr unsigned GT_OVER_CAPACITY_GRP = 13140;
constexpr unsigned NON_GT_DEVICE = 13116;
constexpr unsigned GT_TX_RX_MISMATCH = 14698;
constexpr unsigned CONSTRAINT_CHECK_REFCLK = 11698;
constexpr unsigned REFCLK_PLL_MYKON_CHECK = 19374;
constexpr unsigned CAPACITY_CHECK_REF_CLK = 11999;

// Base fixture that lets a test build the checker's model by hand and call a single rule on it.
// The message sink and the run count outlive a test, so both are reset before the body runs; the
// sink is cleared after the members below are built, which also drops anything their construction
// posted.
struct CAPACITY_RULES : ::testing::Test {
    CAPACITY_RULES() {
        MSG_SINK::get().set_echo(false);
        MSG_SINK::get().clear();
        CHECKER_STATE_ACCESS::run_count() = 0;
    }
    ~CAPACITY_RULES() override {
        // Process-wide values, put back so that the next test does not inherit them.
        CHECKER_STATE_ACCESS::run_count() = 0;
        CHECKER_STATE_ACCESS::location_constraint_found() = false;
    }

    // The order of these three members matters: f is taken from fixture and checker from f, and
    // both are plain pointers that hold only as long as this fixture does.
    std::unique_ptr<CHECKER_FIXTURE> fixture = std::make_unique<CHECKER_FIXTURE>();
    CHECKER_FIXTURE* f = fixture.get();
    HSSI_ERROR_MESSAGE_CHECKER* checker = f->acquire()->checker();

    void fresh() {
        // Destroying the old fixture first keeps two from existing at once; the assignment alone
        // would build the new one before releasing the old.
        fixture.reset();
        fixture = std::make_unique<CHECKER_FIXTURE>();
        // Both pointers still refer to the old fixture at this point and must be taken again.
        // Records, groups and strips made before the call belong to the old checker, so a test has
        // to rebuild them. The run count is left as it is.
        f = fixture.get();
        checker = f->acquire()->checker();
        MSG_SINK::get().clear();
    }
    // Tests for presence only, ignoring order and other messages; tests that compare the whole id
    // list are stricter.
    static bool posted(unsigned id) {
        const std::vector<unsigned> ids = posted_message_ids();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    // Made anew for each call, but over the same checker, so the results of several calls in one
    // test add up in checker->report().
    HSSI_CAPACITY_RULES capacity_rules() { return HSSI_CAPACITY_RULES(*checker, checker->report(), checker->run()); }
    HSSI_XCVR_GROUP* group() { return new_model_group(checker); }
    // Makes a cell and a channel record for it, then enters the record in the checker's design
    // channels and its cell-to-channel map, which are filled by hand here.
    HSSI_XCVR_CHANNEL* record(HSSI_XCVR_GROUP* in, const std::string& name,
                              HSSI_CHANNEL_KIND kind = HSSI_CHANNEL_KIND::TX,
                              HSSI_XCVR_CHANNEL::CELL_FACTS facts = {}) {
        FPP_CELL* cell = f->cell("XCVR_CHANNEL", name);
        HSSI_XCVR_CHANNEL* made = HSSI_XCVR_CHANNEL::construct_from_cell(HSSI_CHECKER_CHANNEL_MODEL(*checker), cell,
                                                                         HSSI_CLUSTER_CLASS::CHANNEL, kind, facts);
        CHECKER_ACCESS::design_channels(checker).insert(made);
        CHECKER_ACCESS::cell_channels(checker)[cell] = made;
        // Channel and group refer to each other, so both sides are set. With a null group the
        // record stays ungrouped, which the tests use for the records they put on strips.
        if (in != nullptr) {
            CHANNEL_ACCESS::group(made) = in;
            GROUP_ACCESS::xcvr_channels(in).push_back(made);
        }
        return made;
    }
    // A PMA-aux block of `channels` channels (their records are not needed by the totals).
    void pma_aux_block(int channels) {
        auto* block = new HSSI_CHANNEL_SET();
        SET_ACCESS::channels(block).assign(static_cast<size_t>(channels), nullptr);
        CHECKER_ACCESS::pma_aux_blocks(checker).push_back(block);
    }
    // A strip of the type holding the records.
    void strip(int32_t index, HSSI_STRIP_TYPE type, const std::vector<HSSI_XCVR_CHANNEL*>& records) {
        HSSI_CHANNEL_SET* made = checker->strip_or_create(index);
        SET_ACCESS::type(made) = type;
        SET_ACCESS::channels(made) = records;
    }
    // Constrains a cell indirectly: a sub cell goes under the cell, a leaf location with a gid of
    // its own goes under the target at the same x and y, and the constraint pairs the sub cell's
    // atom with that gid. The rule under test therefore has to relate the pair back to the parent
    // cell and location.
    void constrain(FPP_CELL* cell, FPP_LOCATION* at) {
        FPP_CELL* sub = f->cell("SUB", cell->name() + "_sub", true);
        cell->add_child(sub);
        FPP_LOCATION* leaf = f->location("SUB_LOC", cell->name() + "_at", at->x(), at->y());
        // Counting up keeps each leaf's gid distinct within one fixture.
        const DEV_GLOBAL_ID gid = f->next_gid++;
        leaf->set_payload(gid);
        at->add_child(leaf);
        f->location_constraints.add(f->framework.get_atom_from_fpp_cell(sub), gid);
    }
};

// --- device capacity

TEST_F(CAPACITY_RULES, EachClusterTypeIsCountedAgainstItsOwnLocations) {
    for (int i = 0; i < 24; ++i) f->location("HSSI_TX_CHANNEL_CLUSTER", "tx_loc" + std::to_string(i));
    for (int i = 0; i < 25; ++i) f->cell("HSSI_RX_CHANNEL_CLUSTER", "rx" + std::to_string(i));
    for (int i = 0; i < 24; ++i) f->cell("HSSI_TX_CHANNEL_CLUSTER", "tx" + std::to_string(i));
    capacity_rules().check_device_capacity();
    // 24 TX cells fit 24 TX locations; the 25 RX cells have no RX location at all.
    ASSERT_EQ(posted_message_ids(), (std::vector<unsigned>{BTI_INFO_EEE}));
    EXPECT_NE(posted_message_text(0).find("Design has 25 HSSI_RX_CHANNEL_CLUSTER, exceeds the device capacity 0"),
              std::string::npos)
        << posted_message_text(0);

    // One TX cell more than before: 24 cells on 24 locations passed, 25 on 24 are reported, so
    // reaching the capacity exactly is allowed.
    fresh();
    for (int i = 0; i < 24; ++i) f->location("HSSI_TX_CHANNEL_CLUSTER", "tx_loc" + std::to_string(i));
    for (int i = 0; i < 25; ++i) f->cell("HSSI_TX_CHANNEL_CLUSTER", "tx" + std::to_string(i));
    capacity_rules().check_device_capacity();
    ASSERT_EQ(posted_message_ids(), (std::vector<unsigned>{BTI_INFO_EEE}));
    EXPECT_NE(posted_message_text(0).find("Design has 25 HSSI_TX_CHANNEL_CLUSTER, exceeds the device capacity 24"),
              std::string::npos)
        << posted_message_text(0);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::ERROR);

    // Only the first run of the process counts.
    MSG_SINK::get().clear();
    // The 25 cells and 24 locations are still in place, so the silence comes from the run count
    // alone.
    CHECKER_STATE_ACCESS::run_count() = 1;
    capacity_rules().check_device_capacity();
    EXPECT_TRUE(posted_message_ids().empty());
}

TEST_F(CAPACITY_RULES, TheCdrGateUsesARoundedUpThirdAndTheReportTheTotalAgainstATruncatedThird) {
    struct CASE {
        int capacity;
        int groups;
        bool shared;  // two groups share one CDR PLL, counted once in the totals
        bool held_back;
    };
    // Traced by case: 24 gives a third of 8 either way, so 8 PLLs pass and 9 are held back. With
    // sharing, the nine groups ask for 9 and pass the gate, but the total is 8 and nothing is
    // reported. Capacity 25 gives 9 rounded up and 8 truncated: 9 groups stop at the gate although
    // 9 exceeds 8, while 10 groups with one shared PLL pass the gate with 10 and are reported with
    // a total of 9 against 8.
    const std::vector<CASE> cases = {
        {24, 8, false, false}, {24, 9, false, true}, {24, 9, true, false}, {25, 9, false, false}, {25, 10, true, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.capacity) + "/" + std::to_string(c.groups) + (c.shared ? "s" : ""));
        // Held-back messages and status would otherwise carry over from the previous case.
        fresh();
        pma_aux_block(c.capacity);
        FPP_CELL* shared_cdr = f->cell("HSSI_CDR_PLL", "shared_cdr");
        for (int i = 0; i < c.groups; ++i) {
            // One duplex channel on a CDR PLL of its own: a CDR demand of one.
            HSSI_XCVR_CHANNEL::CELL_FACTS facts;
            // Only groups 0 and 1 share, so nine groups use eight distinct PLL cells.
            const bool sharing = c.shared && i < 2;
            facts.pll_cells = {sharing ? shared_cdr : f->cell("HSSI_CDR_PLL", "cdr" + std::to_string(i))};
            facts.paired_cell = f->cell("XCVR_PARTNER", "rx" + std::to_string(i));
            HSSI_XCVR_CHANNEL* member = record(group(), "ch" + std::to_string(i), HSSI_CHANNEL_KIND::TX, facts);
            // The sharing pair gets the same merge id, 7; the others get 100 + i, which differs
            // for each group and cannot equal 7.
            CHANNEL_ACCESS::pll_merge_ids(member) = {sharing ? 7 : 100 + i};
        }
        capacity_rules().check_device_capacity();
        EXPECT_TRUE(posted_message_ids().empty());
        // A CDR PLL overflow is stored in the report instead of being posted, which is why the id
        // list is empty even for the cases that overflow.
        EXPECT_EQ(checker->report().held_back_messages().size(), c.held_back ? 1u : 0u);
        EXPECT_EQ(checker->report().status(),
                  c.held_back ? HSSI_CHECKER_STATUS::HELD_BACK : HSSI_CHECKER_STATUS::CLEAR);
    }
}

TEST_F(CAPACITY_RULES, TheOverflowReportPostsChannelsHoldsBackCdrPllsAndKnowsTwoModes) {
    HSSI_RESOURCE_USAGE totals;
    totals.m_tx_channels = 20;
    totals.m_rx_channels = 26;
    totals.m_cdr_plls = 8;
    capacity_rules().report_capacity_overflow(totals, 8, HSSI_CAPACITY_OVERFLOW::CDR_PLLS);  // 8 CDR PLLs fit 8
    EXPECT_TRUE(checker->report().held_back_messages().empty());
    // The same 8 PLLs against a limit of 7 are one too many. The message is held back, so the sink
    // stays empty and the next call's post can be checked on its own.
    capacity_rules().report_capacity_overflow(totals, 7, HSSI_CAPACITY_OVERFLOW::CDR_PLLS);
    EXPECT_EQ(checker->report().held_back_messages().size(), 1u);
    EXPECT_TRUE(posted_message_ids().empty());
    // The text gives both directions, though only the 26 RX channels are above 24.
    capacity_rules().report_capacity_overflow(totals, 24, HSSI_CAPACITY_OVERFLOW::CHANNELS);
    ASSERT_EQ(posted_message_ids(), (std::vector<unsigned>{CAPACITY_TOTAL}));
    EXPECT_NE(posted_message_text(0).find(
                  "Design has 20 tx channels, 26 rx channels, exceeds the capacity of targeted device, "
                  "24 channels"),
              std::string::npos)
        << posted_message_text(0);
}

TEST_F(CAPACITY_RULES, StripsGiveTheCapacityWithoutPmaAuxBlocksAndDecideTheHalfCapacityMode) {
    // 48 ordinary records (24 channels) and 12 records of M3 duplex channels.
    std::vector<HSSI_XCVR_CHANNEL*> ordinary;
    for (int i = 0; i < 48; ++i) ordinary.push_back(record(nullptr, "dev" + std::to_string(i), HSSI_CHANNEL_KIND::RX));
    std::vector<HSSI_XCVR_CHANNEL*> m3;
    for (int i = 0; i < 12; ++i) m3.push_back(record(nullptr, "m3dev" + std::to_string(i), HSSI_CHANNEL_KIND::RX));
    strip(0, HSSI_STRIP_TYPE::PLAIN, ordinary);
    strip(1, HSSI_STRIP_TYPE::XCVR, m3);
    HSSI_XCVR_GROUP* duplex = group();
    // Each M3 duplex record counts once as TX and once as RX, so 13 records give the 13 and 13 in
    // the message, one above the reported 12.
    for (int i = 0; i < 13; ++i) record(duplex, "m3_" + std::to_string(i), HSSI_CHANNEL_KIND::M3_DUPLEX);
    capacity_rules().check_device_capacity();
    ASSERT_EQ(posted_message_ids(), (std::vector<unsigned>{CAPACITY_TOTAL}));
    // The space after 12 in the expected text keeps a longer number such as 120 from matching.
    EXPECT_NE(
        posted_message_text(0).find("13 tx channels, 13 rx channels, exceeds the capacity of targeted device, 12 "),
        std::string::npos)
        << posted_message_text(0);
    // Every record on the two strips is RX, so nothing turns the mode on.
    EXPECT_FALSE(CHECKER_ACCESS::modes(checker).half_capacity);

    // A TX record on some strip sets the half-capacity mode; a later run leaves the mode alone.
    fresh();
    strip(0, HSSI_STRIP_TYPE::PLAIN, {record(nullptr, "tx_dev", HSSI_CHANNEL_KIND::TX)});
    capacity_rules().check_device_capacity();
    EXPECT_TRUE(CHECKER_ACCESS::modes(checker).half_capacity);
    // The flag is cleared by hand while the TX record stays on strip 0, so a run that still
    // decided the mode would set it again. Comparing the whole struct also shows that
    // constraints_phase is untouched.
    CHECKER_ACCESS::modes(checker) = {.constraints_phase = false, .half_capacity = false};
    CHECKER_STATE_ACCESS::run_count() = 1;
    capacity_rules().check_device_capacity();
    EXPECT_EQ(CHECKER_ACCESS::modes(checker), (HSSI_CHECKER_MODES{.constraints_phase = false, .half_capacity = false}));
}

TEST_F(CAPACITY_RULES, GtChannelsAndGroupsAreCountedAgainstTheDevicesGtRecords) {
    struct CASE {
        std::vector<int> groups;  // GT channels per group
        unsigned id;
        const char* figures;
    };
    // Both cases meet a device with 4 GT channels in 2 groups. Five channels in one group break
    // the channel limit, 5 against 4; groups of 2, 1 and 1 hold exactly 4 channels, so only the
    // group limit is broken, 3 against 2.
    const std::vector<CASE> cases = {
        {{5}, GT_OVER_CAPACITY, "There are 5 GT channels in the design, but there are only 4 GT"},
        {{2, 1, 1},
         GT_OVER_CAPACITY_GRP,
         "There are 3 GT transceiver groups in the design but the device can only "
         "fit  2 GT"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.figures);
        fresh();
        std::vector<HSSI_XCVR_CHANNEL*> device;
        // Two records stand for one channel, so eight flagged RX records make the 4 GT channels
        // the message names.
        for (int i = 0; i < 8; ++i) {
            device.push_back(record(nullptr, "gt_dev" + std::to_string(i), HSSI_CHANNEL_KIND::RX));
            CHANNEL_ACCESS::flags(device.back()).gt_channel = true;
        }
        strip(0, HSSI_STRIP_TYPE::PLAIN, device);
        // Counts across the groups, so that cell names stay distinct within a case.
        int n = 0;
        for (const int members : c.groups) {
            HSSI_XCVR_GROUP* g = group();
            for (int i = 0; i < members; ++i)
                CHANNEL_ACCESS::flags(record(g, "gt" + std::to_string(n++))).gt_channel = true;
        }
        capacity_rules().check_device_capacity();
        // Only presence is required, as the case may post other messages too. It must be an
        // ASSERT: the search below would otherwise run to the end and index past the last message.
        ASSERT_TRUE(posted(c.id));
        const std::vector<unsigned> ids = posted_message_ids();
        // Ids and texts share positions, so the index of the id selects its text.
        EXPECT_NE(posted_message_text(static_cast<size_t>(std::find(ids.begin(), ids.end(), c.id) - ids.begin()))
                      .find(c.figures),
                  std::string::npos);
    }
}

TEST_F(CAPACITY_RULES, GtGroupsOnADeviceWithoutGtChannelsAndNonGtPartnersAreErrors) {
    pma_aux_block(24);  // with PMA-aux blocks no strip is counted, so no GT channel either
    // One plain RX record serves as partner of both GT channels.
    HSSI_XCVR_CHANNEL* non_gt = record(nullptr, "plain_rx", HSSI_CHANNEL_KIND::RX);
    for (const char* name : {"gt_a", "gt_b"}) {
        HSSI_XCVR_CHANNEL* first = record(group(), name);
        CHANNEL_ACCESS::flags(first).gt_channel = true;
        CHANNEL_ACCESS::partner(first) = non_gt;
    }
    capacity_rules().check_device_capacity();
    // The two GT channels sit in groups of their own and both have the non-GT partner, yet a
    // single mismatch is posted, and it names gt_b, the one added last.
    ASSERT_EQ(posted_message_ids(), (std::vector<unsigned>{NON_GT_DEVICE, GT_TX_RX_MISMATCH}));
    EXPECT_NE(posted_message_text(1).find("TX channel gt_b and RX channel plain_rx"), std::string::npos)
        << posted_message_text(1);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::ERROR);
}

// --- reference-clock sets

TEST_F(CAPACITY_RULES, ARefclkSetOverflowPostsChannelsAndHoldsBackCdrPlls) {
    HSSI_FACE face;
    // The name of this pad cell, clk_a, is what the overflow message lists as the clock.
    FACE_ACCESS::refclk_pad_atoms(face).insert(
        f->framework.get_atom_from_fpp_cell(f->cell("REFCLK_IN", "clk_a", true)));
    HSSI_RESOURCE_USAGE usage;
    // The CDR PLL mode sets channels and PLLs together against the limit: 10 + 3 = 13 fits 13 but
    // not 12, whereas the 3 PLLs alone would fit both.
    usage.m_tx_channels = 10;
    usage.m_cdr_plls = 3;
    HSSI_REFCLK_SET_RULES(*checker, checker->report())
        .report_refclk_set_overflow(face, usage, 13, HSSI_CAPACITY_OVERFLOW::CDR_PLLS);
    EXPECT_TRUE(checker->report().held_back_messages().empty());
    HSSI_REFCLK_SET_RULES(*checker, checker->report())
        .report_refclk_set_overflow(face, usage, 12, HSSI_CAPACITY_OVERFLOW::CDR_PLLS);
    EXPECT_EQ(checker->report().held_back_messages().size(), 1u);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::HELD_BACK);
    EXPECT_TRUE(posted_message_ids().empty());
    // In channel mode 10 TX channels exceed 8, and the message is posted at once instead of being
    // held back.
    HSSI_REFCLK_SET_RULES(*checker, checker->report())
        .report_refclk_set_overflow(face, usage, 8, HSSI_CAPACITY_OVERFLOW::CHANNELS);
    ASSERT_EQ(posted_message_ids(), (std::vector<unsigned>{CAPACITY_CHECK_REF_CLK}));
    EXPECT_NE(
        posted_message_text(0).find("clocks: clk_a  are 10 tx channels, 0 rx channels, which exceeds the capacity for "
                                    "the targeted device's HSSI tile, 8 channels"),
        std::string::npos)
        << posted_message_text(0);
}

TEST_F(CAPACITY_RULES, APinShowsItsFirstIoClusterWithoutDiff) {
    FPP_LOCATION* channel = f->location("HSSI_TX_CHANNEL_CLUSTER", "CH_7");
    // Without an IO cluster below it, the location's own name is the answer.
    EXPECT_EQ(HSSI_REFCLK_SET_RULES(*checker, checker->report()).get_io_pin_name(channel), "CH_7");
    // A cluster with DIFF in its name is passed over, so the result stays CH_7 although a child
    // now exists.
    channel->add_child(f->location("IO_CLUSTER", "PIN_DIFF_N"));
    EXPECT_EQ(HSSI_REFCLK_SET_RULES(*checker, checker->report()).get_io_pin_name(channel), "CH_7");
    // Two names now qualify, and the one added first, PIN_AB3, is returned.
    channel->add_child(f->location("IO_CLUSTER", "PIN_AB3"));
    channel->add_child(f->location("IO_CLUSTER", "PIN_AB4"));
    EXPECT_EQ(HSSI_REFCLK_SET_RULES(*checker, checker->report()).get_io_pin_name(channel), "PIN_AB3");
}

// Adds a face and one group for the divider strip checks. The group is made once with the checker
// of the base fixture, so a test here that called fresh() would have to make it again and put the
// new one in the face.
struct REFCLK_STRIPS : CAPACITY_RULES {
    HSSI_FACE face;
    HSSI_XCVR_GROUP* g = group();
    // A member constrained to a channel location at x (family mode 1: strip 1 right of x = 10).
    HSSI_XCVR_CHANNEL* member(const std::string& name, int x) {
        HSSI_XCVR_CHANNEL* made = record(g, name);
        // A negative x leaves the member without a constrained location.
        if (x >= 0)
            CHECKER_ACCESS::constrained_locations(checker)[made] =
                f->location("HSSI_TX_CHANNEL_CLUSTER", name + "_LOC", x, 1);
        return made;
    }
};

TEST_F(REFCLK_STRIPS, EveryConstrainedChannelOffTheFirstOnesStripIsNamedWithIt) {
    FACE_ACCESS::groups(face).push_back(g);
    // The first member has no location and is passed over, so the strip of "first", at x = 1,
    // becomes the reference. Members at 20 and 30 lie right of 10 and are each reported against
    // it, not against each other; the one at 2 shares its strip and causes no message.
    member("free", -1);
    member("first", 1);
    member("second", 20);
    member("third", 30);
    member("same", 2);
    HSSI_REFCLK_SET_RULES(*checker, checker->report()).check_refclk_divider_strips(face);
    ASSERT_EQ(posted_message_ids(), (std::vector<unsigned>{CONSTRAINT_CHECK_REFCLK, CONSTRAINT_CHECK_REFCLK}));
    EXPECT_NE(posted_message_text(0).find("first is assigned to first_LOC and second is assigned to second_LOC"),
              std::string::npos)
        << posted_message_text(0);
    EXPECT_NE(posted_message_text(1).find("first is assigned to first_LOC and third is assigned to third_LOC"),
              std::string::npos)
        << posted_message_text(1);
}

TEST_F(REFCLK_STRIPS, PllsFedFromAPadOnAnotherStripAreNamedThroughTheFirstMk2Divider) {
    FACE_ACCESS::groups(face).push_back(g);
    // This channel at x = 1 sets the face's strip, and the pad constrained to x = 20 below lies on
    // the other side of x = 10.
    member("ch", 1);
    FPP_CELL* cluster = f->cell("HSSI_REFCLK_CLUSTER", "refclk_cluster");
    FPP_CELL* pad = f->cell("REFCLK_IN", "refclk_pad", true);
    cluster->add_child(pad);
    constrain(pad, f->location("REFCLK_IN", "REFCLK_PIN", 20, 1));
    FACE_ACCESS::refclk_pad_atoms(face).insert(f->framework.get_atom_from_fpp_cell(pad));
    FPP_CELL* mk2 = f->cell("HSSI_MK2_REFCLK_DIVIDER", "mk2_div");
    FPP_CELL* mk = f->cell("HSSI_MK_REFCLK_DIVIDER", "mk_div");
    // The MK divider is added before the MK2 one, so the expected result shows that the divider is
    // chosen by its type and not by its place among the children.
    cluster->add_child(mk);
    cluster->add_child(mk2);
    FPP_CELL* select = f->cell("HSSI_LC_REFCLK_SELECT_MUX", "select");
    // The PLLs hang behind the mux, not directly on the divider, so the rule has to follow the
    // clock through it to name them.
    FPP_LINK::create(mk2, FPP_SYMBOL::use("O_CLK"), select, FPP_SYMBOL::use("I_CLK"), false);
    for (const char* name : {"pll_a", "pll_b"})
        FPP_LINK::create(select, FPP_SYMBOL::use("O_CLK"), f->cell("HSSI_LC_PLL", name, true),
                         FPP_SYMBOL::use("I_REFCLK"), false);
    // This PLL is fed by the MK divider, and the two expected messages do not include it.
    FPP_LINK::create(mk, FPP_SYMBOL::use("O_CLK"), f->cell("HSSI_CDR_PLL", "mk_pll", true), FPP_SYMBOL::use("I_CLK"),
                     false);
    HSSI_REFCLK_SET_RULES(*checker, checker->report()).check_refclk_divider_strips(face);
    ASSERT_EQ(posted_message_ids(), (std::vector<unsigned>{REFCLK_PLL_MYKON_CHECK, REFCLK_PLL_MYKON_CHECK}));
    EXPECT_NE(posted_message_text(0).find("< pll_a >"), std::string::npos) << posted_message_text(0);
    EXPECT_NE(posted_message_text(1).find("< pll_b >"), std::string::npos) << posted_message_text(1);

    // A face without a constrained channel has no strip to compare the pad with.
    MSG_SINK::get().clear();
    // Removes the channel's location only; the pad keeps its constraint, so the silence is due to
    // the missing reference strip.
    CHECKER_ACCESS::constrained_locations(checker).clear();
    HSSI_REFCLK_SET_RULES(*checker, checker->report()).check_refclk_divider_strips(face);
    EXPECT_TRUE(posted_message_ids().empty());
}

}  // namespace
