// The checker model on its own: the option switches and their bits, the strip geometry of both family
// modes with the guarded strip table, the posting rule and its status, and what a check run resets.
#include "checker/hssi_channel_rules.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_xcvr_group.h"
#include "floorplan/hssi_trial_floorplan.h"
#include "messages/hssi_messages.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/fpp/fpp_location.h"
#include "platform/msg/msg_sink_testing.h"
#include "tests/support/case_names.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/hssi_checker_process_state_test_access.h"
#include "tests/support/switch_read_once.h"

#include <gtest/gtest.h>

namespace {

// --- options

struct OPTION_CASE {
    // Name of the configuration switch. It is also what PrintTo prints, so a failing case is
    // reported by its switch.
    const char* name;
    // Pointer to the bit under test, which lets one test body read whichever flag the case names.
    bool HSSI_CHECKER_FLAGS::*flag;
    // Value the bit takes when the switch is "on". It is false for the switches that turn a
    // feature off, because their bit stands for the feature and not for the switch.
    bool set_when_on;
    // State the switch counts as having while nobody has set it.
    bool default_on;
};

// GoogleTest finds PrintTo by argument-dependent lookup. Without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const OPTION_CASE& c, std::ostream* os) { *os << c.name; }

bool bit_of(const HSSI_ERROR_MESSAGE_CHECKER& checker, const OPTION_CASE& c) {
    return CHECKER_ACCESS::flags(checker).*c.flag;
}

class HssiErrorMessageOptions : public ::testing::TestWithParam<OPTION_CASE> {};

// A fresh checker is built after each change of the switch, so the cases pin down what
// construction reads. They say nothing about a checker that is already alive when the switch
// changes.
TEST_P(HssiErrorMessageOptions, EachSwitchSetsItsBit) {
    const OPTION_CASE& c = GetParam();
    {
        HSSI_ERROR_MESSAGE_CHECKER unset = HSSI_ERROR_MESSAGE_CHECKER::construct_standalone();
        // An unset switch acts as its default, so the bit equals set_when_on if the default is on
        // and its opposite if not. For hssi_disable_floorplan both are false, the comparison is
        // true and the bit starts set. For hssi_debug_msg it is false == true, so the bit starts
        // clear.
        EXPECT_EQ(bit_of(unset, c), c.default_on == c.set_when_on);
    }
    cfg_set_value(c.name, "on");
    {
        HSSI_ERROR_MESSAGE_CHECKER on = HSSI_ERROR_MESSAGE_CHECKER::construct_standalone();
        EXPECT_EQ(bit_of(on, c), c.set_when_on);
    }
    // An explicit "off" is tested apart from the unset state because the two differ for
    // hssi_print_pll_location, which is on by default. That switch has its bit cleared only by
    // this step.
    cfg_set_value(c.name, "off");
    HSSI_ERROR_MESSAGE_CHECKER off = HSSI_ERROR_MESSAGE_CHECKER::construct_standalone();
    EXPECT_EQ(bit_of(off, c), !c.set_when_on);
}

// The last two values of a case are set_when_on and default_on. The two hssi_disable_ switches and
// hssi_no_floorplan_with_location clear their bit when on. The other four set theirs.
INSTANTIATE_TEST_SUITE_P(
    Switches, HssiErrorMessageOptions,
    ::testing::Values(
        OPTION_CASE{"hssi_disable_detail_floorplan", &HSSI_CHECKER_FLAGS::detail_floorplan, false, false},
        OPTION_CASE{"hssi_debug_msg", &HSSI_CHECKER_FLAGS::debug_trace, true, false},
        OPTION_CASE{"hssi_debug_dump_detail_floorplan", &HSSI_CHECKER_FLAGS::dump_detail_floorplan, true, false},
        OPTION_CASE{"hssi_disable_floorplan", &HSSI_CHECKER_FLAGS::trial_floorplan, false, false},
        OPTION_CASE{"hssi_enable_directive", &HSSI_CHECKER_FLAGS::macrocell_directives, true, false},
        OPTION_CASE{"hssi_no_floorplan_with_location", &HSSI_CHECKER_FLAGS::floorplan_with_locations, false, false},
        OPTION_CASE{"hssi_print_pll_location", &HSSI_CHECKER_FLAGS::print_pll_locations, true, true}),
    CASE_NAME());

// These values are checked with no switch set by the test. A sort reference of -1 stands for no
// reference, the same value that prepare_sort_locations(nullptr) leaves behind.
TEST(HssiErrorMessageChecker, OptionsStartTheModesAndStateTheirOwnWay) {
    HSSI_ERROR_MESSAGE_CHECKER checker = HSSI_ERROR_MESSAGE_CHECKER::construct_standalone();
    EXPECT_FALSE(CHECKER_ACCESS::flags(checker).bonded_io_pads);
    EXPECT_FALSE(CHECKER_ACCESS::modes(checker).constraints_phase);
    EXPECT_TRUE(CHECKER_ACCESS::modes(checker).half_capacity);
    EXPECT_EQ(checker.report().status(), HSSI_CHECKER_STATUS::CLEAR);
    EXPECT_EQ(CHECKER_ACCESS::max_lc_pll_channels(checker), 6);
    EXPECT_EQ(CHECKER_ACCESS::sort_ref_x(checker), -1);
    EXPECT_EQ(CHECKER_ACCESS::sort_ref_y(checker), -1);
    EXPECT_EQ(CHECKER_ACCESS::post_check_pass(checker), 0);
}

// --- strip geometry

struct STRIP_CASE {
    int32_t mode;
    int32_t x;
    int32_t y;
    int32_t strip;
};

// Prints the inputs but not the expected strip, which the failed comparison reports anyway.
void PrintTo(const STRIP_CASE& c, std::ostream* os) { *os << "mode " << c.mode << " (" << c.x << ", " << c.y << ")"; }

class HssiStripIndexOfXy : public ::testing::TestWithParam<STRIP_CASE> {};

TEST_P(HssiStripIndexOfXy, SplitsTheDeviceBySideAndBand) {
    // The family mode is process state that hssi_strip_index_of_xy reads for itself, so it has to
    // be set before the call.
    CHECKER_STATE::set_error_message_family_mode(GetParam().mode);
    EXPECT_EQ(hssi_strip_index_of_xy(GetParam().x, GetParam().y), GetParam().strip);
}

// In mode 1 the side alone decides: x up to 10 is strip 0, from 11 on it is strip 1, and y = 0 and
// y = 500 give the same answer. In mode 2 the strip is three times the side plus the band. The
// side changes between x = 50 and 51, the band at y = 140 and y = 280. So (51, 280) is side 1 and
// band 2, which gives 3 + 2 = 5.
INSTANTIATE_TEST_SUITE_P(BothModes, HssiStripIndexOfXy,
                         ::testing::Values(STRIP_CASE{1, 10, 0, 0}, STRIP_CASE{1, 11, 0, 1}, STRIP_CASE{1, 11, 500, 1},
                                           STRIP_CASE{1, -5, 0, 0}, STRIP_CASE{2, 50, 139, 0},
                                           STRIP_CASE{2, 50, 140, 1}, STRIP_CASE{2, 50, 279, 1},
                                           STRIP_CASE{2, 50, 280, 2}, STRIP_CASE{2, 51, 139, 3},
                                           STRIP_CASE{2, 51, 140, 4}, STRIP_CASE{2, 51, 280, 5}),
                         CASE_NAME());

TEST(HssiErrorMessageChecker, OverridesNameTheStripInModeTwoOnly) {
    // Family 52 puts the process in mode 2, the mode in which overrides count.
    CHECKER_FIXTURE f(52);
    HSSI_ERROR_MESSAGE_CHECKER& checker = *f.acquire()->checker();
    FPP_LOCATION* right = f.location("HSSI_REFCLK_CLUSTER", "refclk", 60, 150);
    FPP_LOCATION* odd = f.location("HSSI_DUPLEX_CHANNEL_CLUSTER", "duplex", 0, 0);
    // By its coordinates (60, 150) lies in strip 4, so an answer of 1 can come only from the
    // override.
    CHECKER_ACCESS::strip_overrides(checker)[right] = 1;
    CHECKER_ACCESS::strip_overrides(checker)[odd] = -4;  // what a pad text without "_" gives
    EXPECT_EQ(checker.get_strip_index(right), 1);
    // An override is handed back as it stands, even when it is no valid strip. Keeping such an
    // index out of the table is the job of strip and strip_or_create.
    EXPECT_EQ(checker.get_strip_index(odd), -4);
    // Without an override the geometry decides: x = 60 is side 1 and y = 150 is band 1, so 3 + 1 =
    // 4.
    EXPECT_EQ(checker.get_strip_index(f.location("X", "plain", 60, 150)), 4);

    CHECKER_STATE::set_error_message_family_mode(1);
    EXPECT_EQ(checker.get_strip_index(right), 1);  // by x alone
    // This is the telling case for mode 1. For the other location the override and the geometry
    // both give 1, but here the geometry gives 0 where the override says -4.
    EXPECT_EQ(checker.get_strip_index(odd), 0);
    EXPECT_EQ(checker.get_strip_index(nullptr), -1);
}

TEST(HssiErrorMessageChecker, TheStripTableIsNeverIndexedOrGrownOutsideItsRange) {
    CHECKER_FIXTURE f(52);
    HSSI_ERROR_MESSAGE_CHECKER& checker = *f.acquire()->checker();
    // The values cover the index a bad pad text gives, the -1 of a null location, the first index
    // past mode 2's strips 0 to 5, and both ends of the integer range, where careless arithmetic
    // on the index would overflow.
    for (int32_t index : {-4, -1, 6, 1000, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(checker.strip_or_create(index), nullptr) << index;
        EXPECT_EQ(checker.strip(index), nullptr) << index;
    }
    // A refused index must leave the table as it was. Growing first and checking afterwards would
    // show up here.
    EXPECT_TRUE(checker.strips().empty());

    HSSI_CHANNEL_SET* strip3 = checker.strip_or_create(3);
    ASSERT_NE(strip3, nullptr);
    EXPECT_EQ(checker.strip_or_create(3), strip3);
    // The table grows just far enough to hold the index, so strip 3 makes four slots, and slots 0
    // to 2 hold null.
    EXPECT_EQ(checker.strips().size(), 4u);
    EXPECT_EQ(checker.strip(0), nullptr);  // empty slots stay empty
    EXPECT_EQ(checker.strip(3), strip3);
    // Index 4 is a valid strip but lies past the present end of the table. A plain lookup answers
    // null and does not create it.
    EXPECT_EQ(checker.strip(4), nullptr);
    EXPECT_NE(checker.strip_or_create(5), nullptr);
    EXPECT_EQ(checker.strips().size(), 6u);
}

// --- posting rule

// Counts the held-back messages that are destroyed, and whether any was posted.
struct COUNTED_MSG : MSG_POST {
    // The counts are static because they must outlive the messages, which the report deletes.
    static inline int destroyed = 0;
    static inline int posted = 0;
    // The base destructor is virtual, so a message deleted through an MSG_POST pointer is counted
    // too.
    ~COUNTED_MSG() override { ++destroyed; }
    void post() override { ++posted; }
};

TEST(HssiErrorMessageChecker, ErrorsArePostedWithStatusTwoAndNotesLeaveTheStatus) {
    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_CHECKER& checker = *f.acquire()->checker();
    checker.report().post_note(msg_WHSSI_HSSI_ATT_REFCLK_LOC_MSG("a", "b", "c"));
    EXPECT_EQ(checker.report().status(), HSSI_CHECKER_STATUS::CLEAR);
    checker.report().post_error(msg_EHSSI_HSSI_GT_OVER_CAPACITY(3, 2));
    EXPECT_EQ(checker.report().status(), HSSI_CHECKER_STATUS::ERROR);
    ASSERT_EQ(MSG_SINK::get().messages().size(), 2u);
    // The note was posted first and sits at index 0, so the error is at index 1.
    EXPECT_EQ(MSG_SINK::get().messages()[1].id, 13115u);
    // Both messages went straight to the sink, so nothing may be left waiting in the report.
    EXPECT_TRUE(checker.report().held_back_messages().empty());
}

TEST(HssiErrorMessageChecker, NoLaterFindingLowersAnError) {
    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_CHECKER& checker = *f.acquire()->checker();
    // The error comes first and is followed by the calls that could lower it. On a clear report
    // hold_back sets HELD_BACK, and forgiving turns HELD_BACK into CLEAR. ERROR has to outlast
    // them all.
    checker.report().note_error();
    // The report takes ownership of the message and deletes it, so the test keeps no pointer to
    // it.
    checker.report().hold_back(new COUNTED_MSG());
    checker.report().note_failed_step();
    checker.report().hold_back_silently(new COUNTED_MSG());
    HSSI_CHECKER_REPORT_TEST_ACCESS::forgive_held_back_findings(checker.report());
    EXPECT_EQ(checker.report().status(), HSSI_CHECKER_STATUS::ERROR);
}

TEST(HssiErrorMessageChecker, HeldBackFindingsSetStatusOneUnlessSilentAndOnlyTheFloorplanForgivesThem) {
    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_CHECKER& checker = *f.acquire()->checker();
    // A silent finding is stored like any other but leaves the status alone, so the order matters
    // here: held back second, it could not be told from the loud one.
    checker.report().hold_back_silently(new COUNTED_MSG());
    EXPECT_EQ(checker.report().status(), HSSI_CHECKER_STATUS::CLEAR);
    checker.report().hold_back(new COUNTED_MSG());
    EXPECT_EQ(checker.report().status(), HSSI_CHECKER_STATUS::HELD_BACK);
    checker.reset_check_state();
    EXPECT_EQ(checker.report().status(), HSSI_CHECKER_STATUS::HELD_BACK);  // a run does not reset it
    // The argument decides about forgiveness. With false the floorplan runs and leaves HELD_BACK
    // standing; with true it returns the status to CLEAR.
    HSSI_TRIAL_FLOORPLAN(checker).floorplan(false);
    EXPECT_EQ(checker.report().status(), HSSI_CHECKER_STATUS::HELD_BACK);
    HSSI_TRIAL_FLOORPLAN(checker).floorplan(true);
    EXPECT_EQ(checker.report().status(), HSSI_CHECKER_STATUS::CLEAR);
}

TEST(HssiErrorMessageChecker, HeldBackMessagesAreDeletedUnpostedByTheNextRunAndByTheCheckersEnd) {
    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_SINGLETON* holder = f.acquire();
    holder->checker()->report().hold_back(new COUNTED_MSG());
    holder->checker()->report().hold_back(new COUNTED_MSG());
    EXPECT_EQ(holder->checker()->report().held_back_messages().size(), 2u);
    // The pre-placement run starts by dropping what earlier runs held back. Both messages are
    // destroyed and neither is posted.
    holder->pre_placement_legality_checks();
    EXPECT_EQ(COUNTED_MSG::destroyed, 2);
    EXPECT_TRUE(holder->checker()->report().held_back_messages().empty());

    holder->checker()->report().hold_back(new COUNTED_MSG());
    // This gives up the last reference, so the model goes and takes its report and the third
    // message with it.
    HSSI_ERROR_MESSAGE_SINGLETON::release();
    // The test has released the fixture's reference itself, so the fixture's own tally is set back
    // to match.
    f.acquired = 0;
    EXPECT_EQ(COUNTED_MSG::destroyed, 3);
    EXPECT_EQ(COUNTED_MSG::posted, 0);
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
}

// --- per-run state

TEST(HssiErrorMessageChecker, AResetEmptiesThePerRunStateAndKeepsTheRest) {
    CHECKER_FIXTURE f(52);
    HSSI_ERROR_MESSAGE_CHECKER& checker = *f.acquire()->checker();
    FPP_LOCATION* location = f.location("X", "x");
    auto* channel = reinterpret_cast<HSSI_XCVR_CHANNEL*>(0x10);  // keys only, never read
    auto* atom = reinterpret_cast<CDB_ATOM_NODE*>(0x20);
    FPP_CELL* cell = f.cell("LC_PLL", "pll");
    CHECKER_ACCESS::constrained_locations(checker)[channel] = location;
    CHECKER_ACCESS::index_locations(checker)[channel] = location;
    CHECKER_ACCESS::pll_location_records(checker)[location] = channel;
    CHECKER_ACCESS::location_cells(checker)[location] = cell;
    CHECKER_ACCESS::pll_location_merge_ids(checker)[cell] = 4;
    CHECKER_ACCESS::atom_strips(checker)[atom] = 1;
    auto* group = new HSSI_XCVR_GROUP(GROUP_ACCESS::family_mode());
    // The hard_ip flag describes the group and not the run, so it serves as the value that has to
    // survive the reset.
    GROUP_ACCESS::flags(group) = {.hard_ip = true};
    CHECKER_ACCESS::set_run_mark(checker, group);
    CHECKER_ACCESS::groups(checker).push_back(group);
    // The same group is reachable through the plain list and through the key. The reset empties
    // the keyed table, yet the group is still read afterwards, so emptying that table must not
    // delete it.
    CHECKER_ACCESS::groups_by_key(checker)[7].push_back(group);
    HSSI_CHANNEL_SET* strip = checker.strip_or_create(2);
    CHECKER_ACCESS::set_positions(checker, strip) = {0, 3};
    CHECKER_ACCESS::set_positioned_groups(checker, strip) = {group, group};
    CHECKER_ACCESS::set_faces(checker, strip).push_back(nullptr);
    // Raises the status to HELD_BACK so that the last expectation can tell a kept status from one
    // reset to CLEAR.
    checker.report().note_failed_step();

    checker.reset_check_state();
    EXPECT_TRUE(CHECKER_ACCESS::constrained_locations(checker).empty());
    EXPECT_TRUE(CHECKER_ACCESS::pll_location_records(checker).empty());
    EXPECT_TRUE(CHECKER_ACCESS::location_cells(checker).empty());
    EXPECT_TRUE(CHECKER_ACCESS::pll_location_merge_ids(checker).empty());
    EXPECT_TRUE(CHECKER_ACCESS::atom_strips(checker).empty());
    EXPECT_TRUE(CHECKER_ACCESS::groups_by_key(checker).empty());
    EXPECT_TRUE(CHECKER_ACCESS::set_positions(checker, strip).empty());
    EXPECT_TRUE(CHECKER_ACCESS::set_positioned_groups(checker, strip).empty());
    EXPECT_TRUE(CHECKER_ACCESS::set_faces(checker, strip).empty());
    // The run mark is cleared in place on a group that lives on, while its flags keep their value.
    EXPECT_FALSE(CHECKER_ACCESS::run_mark(checker, group));
    EXPECT_EQ(group->flags(), HSSI_XCVR_GROUP::FLAGS{.hard_ip = true});
    EXPECT_EQ(CHECKER_ACCESS::index_locations(checker).size(), 1u);  // kept from run to run
    EXPECT_EQ(checker.report().status(), HSSI_CHECKER_STATUS::HELD_BACK);
}

TEST(HssiErrorMessageChecker, ChannelRulesEmptyTheirClaimTablesOnEveryRun) {
    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_CHECKER& checker = *f.acquire()->checker();
    FPP_LOCATION* location = f.location("X", "x");
    // Five runs count as done already, so the tables must be emptied on a late run and not just on
    // the first.
    CHECKER_STATE_ACCESS::run_count() = 5;
    CHECKER_ACCESS::location_cells(checker)[location] = f.cell("LC_PLL", "pll");
    // A null record is still an entry, so the table counts as empty only once the entry has been
    // erased.
    CHECKER_ACCESS::pll_location_records(checker)[location] = nullptr;
    // The rules are run directly and not through a whole check run, so the emptying is their own
    // work and not that of reset_check_state.
    HSSI_CHANNEL_RULES(checker, checker.report(), checker.run()).check_channel_rules();
    EXPECT_TRUE(CHECKER_ACCESS::location_cells(checker).empty());
    EXPECT_TRUE(CHECKER_ACCESS::pll_location_records(checker).empty());
}

class HssiCheckerSwitch : public ::testing::TestWithParam<SWITCH_CASE> {};

// A kept value means that changing the switch later in the same process has no effect. The reset
// function is handed over so that the helper can clear the process state in which the value is
// kept.
TEST_P(HssiCheckerSwitch, IsReadAtItsFirstUseAndKeptForTheProcess) {
    expect_switch_read_once(GetParam(), &CHECKER_STATE_ACCESS::reset);
}

INSTANTIATE_TEST_SUITE_P(Switches, HssiCheckerSwitch,
                         ::testing::Values(SWITCH_CASE{"zb_hssi_check_span", true, &CHECKER_STATE::xn_span_check_on},
                                           SWITCH_CASE{"debug_print_ksmm_instances", false,
                                                       &CHECKER_STATE::ksmm_instances_listed}),
                         CASE_NAME());

}  // namespace
