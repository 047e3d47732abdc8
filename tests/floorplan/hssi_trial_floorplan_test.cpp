// The trial floorplan: faces of the design's groups checked against the strips' reference-clock and
// capacity limits, ordered, given strips (first fit, a cyclic second try, three rounds), the detail step
// once per process under a check-point, the reports it posts; and the optional-constraints phase running
// it on generated ZB and ZC parts.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_face.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "floorplan/hssi_face_assignment.h"
#include "floorplan/hssi_floorplan_reports.h"
#include "floorplan/hssi_strip_fit.h"
#include "floorplan/hssi_trial_floorplan.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_memento_manager.h"
#include "platform/fpp/fpp_propagate_testing.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "tests/support/case_names.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/floorplan_fixture.h"
#include "tests/support/generated_placer_part.h"
#include "tests/support/hssi_checker_process_state_test_access.h"
#include "tests/support/hssi_floorplan_process_state_test_access.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Message ids as MSG_RECORD::id carries them. QUADRANT is looked for among the held-back messages
// of the checker's report as well as among the posted ones.
constexpr unsigned CAPACITY_REF_CLK = 11999;
constexpr unsigned CONSTRAINT_CHECK_REFCLK = 11698;
constexpr unsigned QUADRANT = 11692;
constexpr unsigned DESIGN_INFO = 11711;

// Lives at file scope because the providers installed below are lambdas without captures, so they
// can only hand out the address of an object with static lifetime.
QUIET_LEGALITY_CHECKER quiet_legality;

// Matches any part of a line, so "is placed at strip 1" would also accept strip 10. Lines stay
// until MSG_SINK's clear(), so a test that expects no line from a second run must clear first.
bool has_debug_line(const std::string& text) {
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}
std::vector<unsigned> posted_ids() {
    std::vector<unsigned> ids;
    for (const MSG_RECORD& record : MSG_SINK::get().messages()) ids.push_back(record.id);
    return ids;
}
bool posted(unsigned id) {
    const std::vector<unsigned> ids = posted_ids();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Fixture on a hand-built model. The message sink, the floorplan flags, the propagation double and
// the legality provider are process-wide, so the constructor puts them in a known state and the
// destructor undoes what would leak into the next test. The debug level is raised because many
// checks read debug lines.
struct TRIAL : ::testing::Test, FLOORPLAN_MODEL {
    explicit TRIAL(int family = 54) : FLOORPLAN_MODEL(family) {
        MSG_SINK::get().set_echo(false);
        MSG_SINK::get().clear();
        msg_set_debug_level(2);
        reset_floorplan_process_flags();
        fpp_propagate_reset();
        previous = hssi_set_legality_checker_provider([]() -> HSSI_LEGALITY_CHECKER_IF* { return &quiet_legality; });
    }
    // One test adds an instance assignment to the process-wide manager, hence the clear. The flags
    // are reset so that a detail floorplan made here does not use up the single one of a later
    // test.
    ~TRIAL() override {
        hssi_set_legality_checker_provider(previous);
        acf_manager_clear(ACF_MANAGER::get());
        reset_floorplan_process_flags();
    }
    // Every strip's and PMA-aux block's assigned faces.
    size_t faces_left_on_strips() const {
        // Adds up the face lists of the strips, their sub-sets and the PMA-aux blocks. A face on
        // several lists counts several times, so zero is the telling result: no list still points
        // to a face. strips() may hold null entries, which are skipped.
        size_t n = 0;
        for (const HSSI_CHANNEL_SET* s : checker->strips())
            if (s != nullptr) {
                n += CHECKER_ACCESS::set_faces(checker, s).size();
                for (const HSSI_CHANNEL_SET* sub : s->sub_sets()) n += CHECKER_ACCESS::set_faces(checker, sub).size();
            }
        for (const HSSI_CHANNEL_SET* b : CHECKER_ACCESS::pma_aux_blocks(checker))
            n += CHECKER_ACCESS::set_faces(checker, b).size();
        return n;
    }

    HSSI_LEGALITY_CHECKER_PROVIDER previous = nullptr;
};

// --- the driver

TEST_F(TRIAL, TheSwitchOffOptionalConstraintsAnswerTrueWithoutARun) {
    strip(0, 6);
    group(3, "r");
    HSSI_ERROR_MESSAGE_SINGLETON* holder = HSSI_ERROR_MESSAGE_SINGLETON::get();
    // With the switch on, the phase must answer true yet leave both counters at 0 and post
    // nothing, so the return value alone does not tell a caller whether a run took place.
    cfg_set_value("hssi_disable_floorplan", "on");
    EXPECT_TRUE(holder->add_optional_constraints());
    EXPECT_EQ(CHECKER_STATE::hssi_error_message_run_count(), 0);
    EXPECT_EQ(FLOORPLAN_STATE::hssi_floorplan_constraints_added(), 0);
    EXPECT_TRUE(MSG_SINK::get().messages().empty());

    // The same holder must still run after the skipped call: both counters step from 0 to 1, which
    // shows that the first call had used nothing up.
    cfg_set_value("hssi_disable_floorplan", "off");
    EXPECT_TRUE(holder->add_optional_constraints());
    EXPECT_EQ(CHECKER_STATE::hssi_error_message_run_count(), 1);
    EXPECT_EQ(FLOORPLAN_STATE::hssi_floorplan_constraints_added(), 1);
    // This model's filler channels exceed the device it has not: the run ends with an error, and the
    // phase still answers true once a constraints-phase floorplan ran.
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::ERROR);
}

// The list is shuffled so that each rule has to move something: hip comes first although its three
// TX channels are fewer than the six of "six", and "six" comes before "pair" with three in total.
TEST_F(TRIAL, FacesAreOrderedByHardIpPllPositionsTxRxGroupsThenDescendingName) {
    HSSI_FACE* low = face({group(3, "low")});
    HSSI_XCVR_GROUP* hip_group = group(3, "hip");
    GROUP_ACCESS::flags(hip_group).hard_ip = true;
    HSSI_FACE* hip = face({hip_group});
    HSSI_FACE* high = face({group(3, "high")});
    HSSI_FACE* pair = face({group(1, "pair"), group(2, "pair")});  // two PLL positions, three TX
    HSSI_FACE* six = face({group(6, "six")});
    HSSI_FACE* same = face({group(3, "same")});
    // The first channel's name settles otherwise equal faces, larger name first: "B_lane" puts
    // high before low. low and same share "A_lane", so their expected order rests on stable_sort
    // keeping the list order of faces that compare equal.
    CHANNEL_ACCESS::name(low->groups()[0]->xcvr_channels()[0]) = "A_lane";
    CHANNEL_ACCESS::name(same->groups()[0]->xcvr_channels()[0]) = "A_lane";
    CHANNEL_ACCESS::name(high->groups()[0]->xcvr_channels()[0]) = "B_lane";
    std::vector<HSSI_FACE*> order{low, hip, high, pair, six, same};
    std::stable_sort(order.begin(), order.end(), hssi_face_order_less);
    EXPECT_EQ(order, (std::vector<HSSI_FACE*>{hip, six, pair, high, low, same}));
}

// tx_channels is used only when repeated_cdr is false. shown is a piece of text that the capacity
// message has to contain.
struct CAPACITY_CASE {
    const char* what;
    int tx_channels;
    bool repeated_cdr;
    const char* shown;
};
void PrintTo(const CAPACITY_CASE& c, std::ostream* os) { *os << c.what; }

// The parameter comes in through WithParamInterface because TRIAL already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
struct TRIAL_CAPACITY : TRIAL, ::testing::WithParamInterface<CAPACITY_CASE> {};

TEST_P(TRIAL_CAPACITY, AFaceBeyondTheStripsIsReportedWithTheDesignAndNotAssigned) {
    const CAPACITY_CASE& c = GetParam();
    strip(0, 6);
    strip(1, 6);
    if (c.repeated_cdr) {
        FPP_CELL* cdr = pll("HSSI_CDR_PLL");
        // Both RX groups sit on the same PLL cell but carry merge ids 1 and 2, which gives the
        // repeated entry. With no TX channel in the design the subtraction is 0 - 1, and in 16
        // bits that is the 65535 of the expected text.
        for (int id : {1, 2}) {
            HSSI_XCVR_GROUP* rx = group(1, "shared", {cdr}, HSSI_CHANNEL_KIND::RX);
            CHANNEL_ACCESS::pll_merge_ids(rx->xcvr_channels()[0]) = {id};
        }
    } else {
        // The eight channels form one group and must go to one strip: 8 is over the 6 of either
        // strip, although both strips together offer 12.
        group(c.tx_channels, "wide");
    }
    HSSI_TRIAL_FLOORPLAN(*checker).floorplan(false);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::ERROR);
    bool shown = false;
    // Each capacity message overwrites the result, so with several of them the last one decides.
    for (const MSG_RECORD& record : MSG_SINK::get().messages())
        if (record.id == CAPACITY_REF_CLK) shown = record.text.find(c.shown) != std::string::npos;
    EXPECT_TRUE(shown) << "no capacity error showing " << c.shown;
    EXPECT_TRUE(posted(DESIGN_INFO)) << "a finding posts the design report";
    EXPECT_FALSE(has_debug_line("is placed at strip")) << "no assignment after an error";
    // The faces built for the run are dropped on the error path too, so nothing may keep a pointer
    // to them after floorplan() returns.
    EXPECT_TRUE(CHECKER_ACCESS::faces(checker).empty());
}

INSTANTIATE_TEST_SUITE_P(Faces, TRIAL_CAPACITY,
                         ::testing::Values(CAPACITY_CASE{"eight TX channels", 8, false, "8 tx channels"},
                                           // Two RX groups on one CDR PLL: the repeated entry exceeds the TX
                                           // count, and the difference wraps.
                                           CAPACITY_CASE{"a repeated CDR PLL", 0, true, "65535 tx channels"}),
                         CASE_NAME());

TEST_F(TRIAL, AnAttFaceOnASingleStripIsNotCapacityChecked) {
    strip(0, 6);
    // Twelve channels are twice what the only strip holds, so a capacity check would have
    // something to report. The ATT class is set on every member before the floorplan builds its
    // faces.
    HSSI_XCVR_GROUP* att = group(12, "att");
    for (HSSI_XCVR_CHANNEL* member : att->xcvr_channels())
        CHANNEL_ACCESS::cluster_class(member) = HSSI_CLUSTER_CLASS::ATT;
    HSSI_TRIAL_FLOORPLAN(*checker).floorplan(false);
    EXPECT_FALSE(posted(CAPACITY_REF_CLK));
}

TEST_F(TRIAL, AFaceWhosePinChecksAreOffIsNotCheckedButStillAssigned) {
    strip(0, 12);
    strip(1, 12);
    // One group with its two channels tied to different strips is a conflict that no assignment
    // can satisfy, which makes it easy to see whether the pin checks ran.
    HSSI_XCVR_GROUP* g = group(2, "pinned");
    // Its channels are constrained to both strips: a checked face names them in an error.
    CHECKER_ACCESS::constrained_locations(checker)[g->xcvr_channels()[0]] =
        f.location("HSSI_TX_CHANNEL_CLUSTER", "left", 0, 0);
    CHECKER_ACCESS::constrained_locations(checker)[g->xcvr_channels()[1]] =
        f.location("HSSI_TX_CHANNEL_CLUSTER", "right", 20, 0);
    // Guards the setup: if both locations fell on the same strip there would be no conflict, and
    // the silence expected from the first run would prove nothing.
    ASSERT_NE(checker->get_strip_index(CHECKER_ACCESS::constrained_locations(checker)[g->xcvr_channels()[0]]),
              checker->get_strip_index(CHECKER_ACCESS::constrained_locations(checker)[g->xcvr_channels()[1]]));

    // The assignment is attached to the full instance path of the atom "pinned", the name given to
    // the group. It switches off the checks for the face, not its assignment, so the "is placed"
    // line must still appear.
    acf_manager_add_instance_assignment(ACF_MANAGER::get(),
                                        hdb_instance_name_add_path(atom("pinned")->get_string_hpath()),
                                        static_cast<ACF_VARIABLE_TYPE_ENUM>(931), hdb_option_make_string("On"));
    HSSI_TRIAL_FLOORPLAN(*checker).floorplan(false);
    EXPECT_FALSE(posted(CONSTRAINT_CHECK_REFCLK));
    EXPECT_TRUE(has_debug_line("Face 0 Chs 2  is placed at strip 0 "));

    // The second run repeats the first on the same model with only the assignment removed. The
    // error that now appears shows that the assignment, not the model, had kept it away.
    acf_manager_clear(ACF_MANAGER::get());
    HSSI_TRIAL_FLOORPLAN(*checker).floorplan(false);
    EXPECT_TRUE(posted(CONSTRAINT_CHECK_REFCLK));
}

TEST_F(TRIAL, MorePmaAuxInputsThanQuadrantsAreOnlyHeldBack) {
    HSSI_CHANNEL_SET* s = strip(0, 0);
    block_of(s, 12);
    HSSI_XCVR_GROUP* a = group(1, "q");
    HSSI_XCVR_GROUP* b = group(1, "q");
    CHANNEL_ACCESS::clkmux_cell(a->xcvr_channels()[0]) = f.cell("CLKMUX", "mux_a");
    CHANNEL_ACCESS::clkmux_cell(b->xcvr_channels()[0]) = f.cell("CLKMUX", "mux_b");
    HSSI_TRIAL_FLOORPLAN(*checker).floorplan(false);
    // The size is asserted first because the next line indexes the list. The cast yields null when
    // the held-back entry is not a MSG_BASE, which the following ASSERT catches before id() is
    // read.
    ASSERT_EQ(checker->report().held_back_messages().size(), 1u);
    const auto* held = dynamic_cast<const MSG_BASE*>(checker->report().held_back_messages()[0].get());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->id(), QUADRANT);
    EXPECT_FALSE(posted(QUADRANT));
    // Holding a message back must leave the status at CLEAR, so this finding does not count as an
    // error of the run.
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
}

TEST_F(TRIAL, AHeldBackFindingDoesNotBlockTheConstraintsPhaseButAnErrorDoes) {
    strip(0, 12);
    group(3, "r");
    // A noted failed step leaves the report short of ERROR, and the constraints phase goes on. The
    // note_error() further down stops it before a face is assigned.
    checker->report().note_failed_step();
    HSSI_TRIAL_FLOORPLAN(*checker).floorplan(true);
    EXPECT_TRUE(has_debug_line("is placed at strip 0"));
    EXPECT_EQ(FLOORPLAN_STATE::hssi_floorplan_constraints_added(), 1);

    // Without this clear the "is placed" line of the first run would still be found below.
    MSG_SINK::get().clear();
    checker->report().note_error();
    HSSI_TRIAL_FLOORPLAN(*checker).floorplan(true);
    EXPECT_FALSE(has_debug_line("is placed at strip"));
    // The once-per-process rule would hold the count at 1 as well, so it is the absent "is placed"
    // line that shows the error blocked the second run.
    EXPECT_EQ(fpp_propagate_call_count(), 1) << "only the first run placed in detail";
}

TEST_F(TRIAL, TheDetailFloorplanRunsOncePerProcessAndAFailedPropagationIsUndone) {
    HSSI_CHANNEL_SET* s = strip(0, 12);
    block_of(strip(1, 0), 6);
    group(3, "r");
    // A planned location is put in beforehand so that the undo has something to remove; an empty
    // map at the end would otherwise say nothing.
    CHECKER_ACCESS::floorplan_locations(checker)["cell"] = f.location("HSSI_TX_CHANNEL_CLUSTER", "planned");

    HSSI_TRIAL_FLOORPLAN(*checker).floorplan(false);
    EXPECT_EQ(fpp_propagate_call_count(), 0) << "the pre-placement run never places in detail";
    EXPECT_EQ(FLOORPLAN_STATE::hssi_detail_floorplan_attempted(), 0);

    // A failed propagation still counts as the one attempt: attempted becomes 1 while succeeded
    // stays 0. The planned locations must be gone, and the check-point taken for the step must be
    // closed again, as an open one would outlive the run.
    fpp_propagate_set_answer(false);
    HSSI_TRIAL_FLOORPLAN(*checker).floorplan(true);
    EXPECT_EQ(fpp_propagate_call_count(), 1);
    EXPECT_EQ(FLOORPLAN_STATE::hssi_detail_floorplan_attempted(), 1);
    EXPECT_EQ(FLOORPLAN_STATE::hssi_detail_floorplan_succeeded(), 0);
    EXPECT_TRUE(CHECKER_ACCESS::floorplan_locations(checker).empty());
    EXPECT_EQ(FPP_MEMENTO_MANAGER::get_instance()->open_checkpoints(), 0);

    // Propagation would now succeed, so a count that stays at 1 can only come from the attempted
    // flag, not from another failure.
    fpp_propagate_set_answer(true);
    HSSI_TRIAL_FLOORPLAN(*checker).floorplan(true);
    EXPECT_EQ(fpp_propagate_call_count(), 1) << "never a second detail floorplan";
    // The faces are gone, and so is every pointer to them.
    EXPECT_TRUE(CHECKER_ACCESS::faces(checker).empty());
    // Faces are destroyed at the end of a run while strips and blocks live on, so a leftover list
    // entry would be a dangling pointer for the next run.
    EXPECT_EQ(faces_left_on_strips(), 0u);
    EXPECT_TRUE(CHECKER_ACCESS::set_faces(checker, s).empty());
}

// --- the strip assignment

TEST_F(TRIAL, NoFacesSucceedAtOnce) {
    strip(0, 6);
    std::vector<HSSI_FACE*> none;
    HSSI_FACE_ASSIGNMENT(*checker).assign_faces_to_strips(none);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
    // Comparing the whole list shows that nothing else was traced: no second try and no further
    // round, and the round counter stays at 1.
    EXPECT_EQ(MSG_SINK::get().debug_lines(), std::vector<std::string>{"First stage start 1"});
    EXPECT_EQ(CHECKER_ACCESS::assign_round(checker), 1);
}

TEST_F(TRIAL, ConstrainedFacesGoToTheirStripsWithoutAFitTest) {
    HSSI_CHANNEL_SET* s0 = strip(0, 6, HSSI_STRIP_TYPE::Y44);  // no plain face fits a Y4410C strip
    HSSI_CHANNEL_SET* s1 = strip(1, 6, HSSI_STRIP_TYPE::Y44);
    HSSI_FACE* a = face({group(3, "a")});
    HSSI_FACE* b = face({group(3, "b")});
    // The strips are crossed on purpose: a comes first in the list but belongs to strip 1, and b
    // to strip 0. Filling in list order would give the opposite result.
    CHECKER_ACCESS::atom_strips(checker)[atom("a")] = 1;
    CHECKER_ACCESS::atom_strips(checker)[atom("b")] = 0;
    std::vector<HSSI_FACE*> list{a, b};
    HSSI_FACE_ASSIGNMENT(*checker).assign_faces_to_strips(list);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
    EXPECT_EQ(CHECKER_ACCESS::set_faces(checker, s0), std::vector<HSSI_FACE*>{b});
    EXPECT_EQ(CHECKER_ACCESS::set_faces(checker, s1), std::vector<HSSI_FACE*>{a});
    EXPECT_FALSE(has_debug_line("strip 7  face"));
}

TEST_F(TRIAL, AnUnconstrainedGtFaceGoesToStripZeroInTheTwoStripGeometry) {
    // Strip 0 has the type that turns plain faces away while strip 1 has room, so ending up on
    // strip 0 points to the GT rule rather than to an ordinary first fit.
    HSSI_CHANNEL_SET* s0 = strip(0, 6, HSSI_STRIP_TYPE::Y44);
    strip(1, 6);
    HSSI_XCVR_GROUP* gt = group(2, "gt", {pll("HSSI_LC_PLL")});
    for (HSSI_XCVR_CHANNEL* member : gt->xcvr_channels()) CHANNEL_ACCESS::flags(member).gt_channel = true;
    HSSI_FACE* face_of_gt = face({gt});
    // Guards the setup: the flags are set before the face is built, and with a zero marker the
    // face would not count as GT, so the test would exercise another rule.
    ASSERT_NE(face_of_gt->usage().gt_marker(), 0u);
    std::vector<HSSI_FACE*> list{face_of_gt};
    HSSI_FACE_ASSIGNMENT(*checker).assign_faces_to_strips(list);
    EXPECT_EQ(CHECKER_ACCESS::set_faces(checker, s0), std::vector<HSSI_FACE*>{face_of_gt});
    EXPECT_TRUE(face_of_gt->assigned());
}

TEST_F(TRIAL, TheSecondTryPrefersTheCursorStripOnlyWhenItsLoadIsStrictlyLower) {
    // The sizes leave exactly one solution: 9 + 6 + 12 = 27 channels fill 18 + 9 completely, and
    // only the face of nine fills strip 1. First fit misses it, since 9 + 6 = 15 on strip 0 leaves
    // 3 free for the face of twelve.
    HSSI_CHANNEL_SET* s0 = strip(0, 18);
    HSSI_CHANNEL_SET* s1 = strip(1, 9);
    HSSI_FACE* nine = face({group(9, "f0")});
    HSSI_FACE* six = face({group(6, "f1")});
    HSSI_FACE* twelve = face({group(12, "f2")});
    // First fit: nine and six fill strip 0, twelve fits nowhere.
    std::vector<HSSI_FACE*> list{nine, six, twelve};
    HSSI_FACE_ASSIGNMENT(*checker).assign_faces_to_strips(list);
    EXPECT_TRUE(has_debug_line("Second try:"));
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
    // Equal loads: nine goes to the candidate, strip 1, which becomes the cursor; six to strip 0 (the
    // cursor's load is not lower); twelve to the cursor, strip 0, whose load (6) is below strip 1's (9).
    EXPECT_EQ(CHECKER_ACCESS::set_faces(checker, s1), std::vector<HSSI_FACE*>{nine});
    // nine had been put on strip 0 by the first fit, so the lists must be emptied between the two
    // tries; otherwise it would still be counted here.
    EXPECT_EQ(CHECKER_ACCESS::set_faces(checker, s0), (std::vector<HSSI_FACE*>{six, twelve}));
    // 6 + 12 = 18 equals the capacity of strip 0, so the fit test has to accept a strip that is
    // filled to its last channel.
    EXPECT_EQ(HSSI_STRIP_FIT(*s0, checker->run()).assigned_tx_demand(), 18);
    // The second try belongs to the same round: only when it fails as well does the counter move
    // on, up to 3.
    EXPECT_EQ(CHECKER_ACCESS::assign_round(checker), 1);
}

TEST_F(TRIAL, ThreeFailedRoundsLeaveStatusOneAndNoAssignment) {
    HSSI_CHANNEL_SET* s0 = strip(0, 6);
    HSSI_FACE* fits = face({group(3, "ok")});
    // Thirty channels exceed the only strip in every round, while the face of three would fit by
    // itself.
    HSSI_FACE* never = face({group(30, "big")});
    std::vector<HSSI_FACE*> list{fits, never};
    HSSI_FACE_ASSIGNMENT(*checker).assign_faces_to_strips(list);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::HELD_BACK);
    // The assignment is all or nothing: the face that fits is taken off again, and the failure is
    // noted as HELD_BACK rather than ERROR, so it does not stop the constraints phase.
    EXPECT_TRUE(CHECKER_ACCESS::set_faces(checker, s0).empty());
    EXPECT_EQ(CHECKER_ACCESS::assign_round(checker), 3);
    EXPECT_TRUE(has_debug_line("First stage not work 1"));
}

// --- reports

TEST_F(TRIAL, AGroupReportNamesItsPllsKindsAndBonding) {
    struct CASE {
        std::vector<const char*> plls;
        const char* text;
    };
    // The label is singular for zero and one PLL and plural from two on. The kinds follow the
    // order of the group's PLLs: an LC PLL reads "lc", a CMU FPLL "ff_pll" and a CDR PLL "cmu".
    for (const CASE& c : {CASE{{}, ", 0 pll(id):"}, CASE{{"HSSI_CDR_PLL"}, ", 1 pll(id): cmu"},
                          CASE{{"HSSI_LC_PLL", "HSSI_CMU_FPLL"}, ", 2 plls(ids): lc ff_pll"}}) {
        // Cleared for each case because the summary is read as the first message and the total is
        // counted below.
        MSG_SINK::get().clear();
        std::vector<FPP_CELL*> cells;
        for (const char* type : c.plls) cells.push_back(pll(type));
        HSSI_XCVR_GROUP* g = group(1, "rep", cells);
        // The running number keeps the cell names distinct, as the loop adds a master CGB to the
        // same model in each pass.
        GROUP_ACCESS::master_cgbs(g).push_back(f.cell("HSSI_MASTER_CGB", "mcgb" + std::to_string(made++)));
        hssi_report_group(checker, *g);
        ASSERT_FALSE(MSG_SINK::get().messages().empty());
        const std::string summary = MSG_SINK::get().messages().front().text;
        EXPECT_NE(summary.find(c.text), std::string::npos) << summary;
        EXPECT_NE(summary.find(" unbonded xN"), std::string::npos) << summary;
        // Three fixed lines for a group of one channel plus one for each PLL: the case with two
        // PLLs gives 3 + 2 = 5.
        EXPECT_EQ(MSG_SINK::get().messages().size(), 3u + c.plls.size()) << "summary, PMA-aux, member, PLL names";
    }
}

TEST_F(TRIAL, ChannelPinTextsAndAnEmptyDesignReport) {
    // An empty group list must post nothing at all, not even the title line.
    hssi_report_design_info(checker, {});
    EXPECT_TRUE(MSG_SINK::get().messages().empty());

    HSSI_CHANNEL_SET* half = strip(0, 6, HSSI_STRIP_TYPE::MK);
    CHECKER_ACCESS::modes(checker).half_capacity = true;
    // In half-capacity mode two channels share one number: index 5 is shown as Channel_2 because 5
    // / 2 = 2, while the pin name keeps the full index, CH5.
    const std::string fifth = hssi_report_channel_pins(checker, *half, 0, 0, 5);
    EXPECT_EQ(fifth.rfind("Channel_2: PIN_S0_CH5()", 0), 0u) << fifth;
    // The channel has no name to show, so the fill is all there is after the 29 characters of the
    // fixed part, 79 in total.
    EXPECT_EQ(fifth.size(), std::string("Channel_2: PIN_S0_CH5() (0,0)").size() + 50) << "filled to a width of 50";

    HSSI_CHANNEL_SET* xcvr = strip(1, 1, HSSI_STRIP_TYPE::XCVR);
    CHANNEL_ACCESS::second_pad_name(xcvr->channels()[0]) = "PAD_N";
    // The first number is an offset added to the channel index: 4 + 0 gives Channel_4. The
    // half-capacity mode is still on, but it does not apply to this strip type.
    const std::string text = hssi_report_channel_pins(checker, *xcvr, 4, 0, 0);
    EXPECT_EQ(text.rfind("Channel_4: PIN_S1_CH0()", 0), 0u) << "no halving on an HSSI_XCVR strip: " << text;
    EXPECT_NE(text.find("  PIN_PAD_N "), std::string::npos) << text;
    // With a second number of 1 the channel label gives way to blanks and the second pad is left
    // out, so the pins stay aligned under a labelled line.
    EXPECT_EQ(hssi_report_channel_pins(checker, *xcvr, 0, 1, 0), "           PIN_S1_CH0() (0,0)");
}

TEST_F(TRIAL, WithTheDebugOptionTheFloorplanReportsTheDesignAndEveryChannelOfTheDevice) {
    strip(0, 13);
    group(3, "r");
    CHECKER_ACCESS::flags(checker).debug_trace = true;
    HSSI_TRIAL_FLOORPLAN(*checker).floorplan(false);
    std::vector<std::string> lines;
    // Cuts each text at its last slash so that the comparisons see only what comes before it; a
    // text without a slash is kept whole, because substr() accepts npos as a length.
    for (const MSG_RECORD& record : MSG_SINK::get().messages())
        lines.push_back(record.text.substr(0, record.text.rfind('/')));
    ASSERT_GE(lines.size(), 17u);
    EXPECT_EQ(lines[0], std::string(27, '=') + "HSSI DESIGN INFO" + std::string(27, '='));
    const auto title =
        std::find(lines.begin(), lines.end(), std::string(43, '=') + "HSSI Device Floorplan" + std::string(37, '='));
    ASSERT_NE(title, lines.end());
    // Thirteen channels, a six-pack line before the thirteenth, and the closing line.
    ASSERT_EQ(lines.end() - title, 16);
    EXPECT_EQ(title[1].rfind("Channel_0: PIN_S0_CH0()", 0), 0u) << title[1];
    EXPECT_EQ(title[13], "  HSSI Six_Pack");
    // No capacity check ran, so the checker is still in its initial half-capacity mode: the thirteenth
    // channel of a non-M3 strip is numbered 12 / 2.
    EXPECT_EQ(title[14].rfind("Channel_6: PIN_S0_CH12()", 0), 0u) << title[14];
    EXPECT_EQ(title[15], std::string(43, '=') + "End of HSSI Device Floorplan" + std::string(37, '='));
    EXPECT_TRUE(has_debug_line("Run refclk check 0 status 0"));
}

// --- the optional-constraints phase on generated parts

struct GENERATED_FLOORPLAN : ::testing::TestWithParam<SYNTH_XCVR_FAMILY>, GENERATED_PLACER_PART {
    void SetUp() override {
        MSG_SINK::get().set_echo(false);
        MSG_SINK::get().clear();
        msg_set_debug_level(2);
        reset_floorplan_process_flags();
        fpp_propagate_reset();
        previous = hssi_set_legality_checker_provider([]() -> HSSI_LEGALITY_CHECKER_IF* { return &quiet_legality; });
        make({.family = GetParam(), .strips = 2, .channels_per_strip = 6}, true);
        // The design and the chip database entry are handed to the framework before the device is
        // built. A failed ASSERT in SetUp skips the test body, but TearDown still runs.
        pcc_module_set_fpp_design(framework, &design);
        pcc_module_set_chip_db_entry(framework, &chip_db_entry);
        ASSERT_TRUE(build_device());
    }
    void TearDown() override {
        while (HSSI_ERROR_MESSAGE_SINGLETON::get() != nullptr) HSSI_ERROR_MESSAGE_SINGLETON::release();
        hssi_set_legality_checker_provider(previous);
        reset_floorplan_process_flags();
    }

    // An I/O cluster under the parent with a pin (an atom of the name) and, when asked, an output buffer.
    FPP_CELL* pin(const std::string& name, FPP_CELL* parent, bool output_buffer) {
        return GENERATED_PLACER_PART::pin(netlist, name, parent, output_buffer);
    }
    // `count` TX channels on an LC PLL of their own, whose reference clock comes from a pin of their own.
    void tx_group(const std::string& name, int count) {
        FPP_CELL* pll_group = cell("LC_PLL_GROUP", name + "_pll_group");
        FPP_CELL* lc = cell("HSSI_LC_PLL", name + "_pll", pll_group);
        FPP_LINK::create(pin(name + "_refclk", nullptr, false), sym("O"),
                         cell("LC_REFCLK_SELECT", name + "_select", pll_group), sym("IN"), false);
        for (int i = 0; i < count; ++i) {
            const std::string channel = name + "_tx" + std::to_string(i);
            FPP_CELL* cluster = cell("HSSI_TX_CHANNEL_CLUSTER", channel);
            pin(channel + "_pin", cluster, true);
            cell("HSSI_PMA_TX_SER", "top|" + name + "|" + channel + "_ser", cluster);
            FPP_LINK::create(lc, sym("CLK"), cell("HSSI_PMA_TX_CGB", channel + "_cgb", cluster), sym("CLK_IN[0]"),
                             false);
        }
    }
    // The strips the debug lines of the assignment put the faces on, in face order.
    static std::vector<int> placed_strips() {
        std::vector<int> strips;
        for (const std::string& line : MSG_SINK::get().debug_lines()) {
            const size_t at = line.find("is placed at strip ");
            // 19 is the length of "is placed at strip ", so the text handed to stoi() starts at
            // the number; stoi() stops at the first character that is not a digit.
            if (at != std::string::npos) strips.push_back(std::stoi(line.substr(at + 19)));
        }
        return strips;
    }

    HSSI_LEGALITY_CHECKER_PROVIDER previous = nullptr;
    FPP_DESIGN design;
    CDB_ATOM_NETLIST netlist;
    // Takes the address of netlist, so it is declared after it: members are built in this order
    // and destroyed in reverse.
    CDB_CHIP_DB_ENTRY chip_db_entry{&netlist};
    NO_PAIRING_MODULE module;
};

// 6 + 4 = 10 channels exceed the six of one strip but stay within the twelve of two, so a correct
// run has to use both strips. The two phases run on the same holder and must agree.
TEST_P(GENERATED_FLOORPLAN, TheOptionalConstraintsPhaseSpreadsTheFacesOverTheStrips) {
    // Two reference-clock sets, together larger than one strip.
    tx_group("wide", 6);
    tx_group("narrow", 4);
    HSSI_ERROR_MESSAGE_SINGLETON* holder = HSSI_ERROR_MESSAGE_SINGLETON::acquire(&module, &design, &device);
    HSSI_ERROR_MESSAGE_CHECKER* checker = holder->checker();
    ASSERT_EQ(CHECKER_ACCESS::groups(checker).size(), 2u);
    size_t strips = 0;
    // Null entries are not counted, so the size of the list would not do here.
    for (const HSSI_CHANNEL_SET* s : checker->strips()) strips += s != nullptr ? 1 : 0;
    ASSERT_GE(strips, 2u);

    EXPECT_TRUE(holder->pre_placement_legality_checks());
    const std::vector<int> before = placed_strips();
    ASSERT_EQ(before.size(), 2u) << "the pre-placement run assigns both faces";
    EXPECT_NE(before[0], before[1]) << "one strip holds only one of the faces";
    EXPECT_EQ(fpp_propagate_call_count(), 0);

    // Drops the debug lines of the pre-placement run; otherwise placed_strips() would return four
    // entries, and the comparison with the first two would fail.
    MSG_SINK::get().clear();
    EXPECT_TRUE(holder->add_optional_constraints());
    // Both phases pass through the same counter: the pre-placement run made it 1 and this one
    // makes it 2, while only the latter places in detail.
    EXPECT_EQ(CHECKER_STATE::hssi_error_message_run_count(), 2);
    EXPECT_EQ(placed_strips(), before);
    EXPECT_EQ(FLOORPLAN_STATE::hssi_detail_floorplan_attempted(), 1);
    // No answer is set in this test: after its reset the propagation double reports success.
    EXPECT_EQ(FLOORPLAN_STATE::hssi_detail_floorplan_succeeded(), 1);
    EXPECT_EQ(fpp_propagate_call_count(), 1);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
    EXPECT_TRUE(CHECKER_ACCESS::faces(checker).empty());
}

INSTANTIATE_TEST_SUITE_P(Families, GENERATED_FLOORPLAN, ::testing::Values(SYNTH_XCVR_FAMILY::ZB, SYNTH_XCVR_FAMILY::ZC),
                         CASE_NAME());

}  // namespace
