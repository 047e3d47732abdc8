// How a strip's PLL slots are shared: slot blocks, their merge test, compaction and the packing verdict,
// and the face fit test that the strip assignment asks (family and strip type, the Y4410C trial
// placement, power, named reference clocks, the Mykon rules, PLL sharing and PMA-aux block matching).
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_face.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_slot_block.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "floorplan/hssi_face_assignment.h"
#include "floorplan/hssi_strip_fit.h"
#include "platform/dev/dev_enum_translator_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_memento_manager.h"
#include "platform/fpp/fpp_place_testing.h"
#include "platform/fpp/fpp_requirement.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/floorplan_fixture.h"
#include "tests/support/internal_error.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The checker's rule for the M3 duplex strip at the index, as the face assignment hands it to the strip.
HSSI_STRIP_FIT::GROUPS_RULE M3_RULE(HSSI_ERROR_MESSAGE_CHECKER* checker, int32_t index) {
    // The checker pointer and the index are captured by value, so the rule can outlive this call
    // but not the checker. A new assignment object is built each time the strip asks.
    return [checker, index](const std::vector<HSSI_XCVR_GROUP*>& groups) {
        return HSSI_FACE_ASSIGNMENT(*checker).mykon_strip_accepts_groups(index, groups);
    };
}

// Base fixture: the model builders supply strips, faces, groups and PLL cells, and the fixture
// adds a list of slot blocks that it frees at the end. Blocks that a test obtains from the code
// under test belong in that list too, unless the test frees them itself.
struct SLOTS : ::testing::Test, FLOORPLAN_MODEL {
    // Owns the blocks it holds. A block that is merged away or deleted by hand must leave the list
    // first, or the destructor would free it again.
    HSSI_SLOT_BLOCK_LIST blocks;
    ~SLOTS() override { hssi_delete_slot_blocks(blocks); }

    // Builds a block and hands it to the list; the returned pointer does not own it. The slot
    // count is taken as given and not worked out from the groups, so a test can set up sizes that
    // the groups alone would not yield. Call order is list order, which the compaction test relies
    // on.
    HSSI_SLOT_BLOCK* block(std::vector<HSSI_XCVR_GROUP*> groups, uint16_t slots) {
        auto* made_block = new HSSI_SLOT_BLOCK;
        made_block->m_groups = std::move(groups);
        made_block->m_slots = slots;
        blocks.push_back(made_block);
        return made_block;
    }
    // Adds one master CGB cell per call, with the shared counter keeping the names apart. Calling
    // it twice on a group gives the group two masters, which is how the multi-master test sets up
    // its group.
    void make_master(HSSI_XCVR_GROUP* g) {
        GROUP_ACCESS::master_cgbs(g).push_back(f.cell("HSSI_MASTER_CGB", "mcgb" + std::to_string(made++)));
    }
};

// --- slot-block packing

struct PACK_CASE {
    // Three TX channels fill a slot, so 12, 15 and 18 stand for 4, 5 and 6 slots against a strip
    // of 4.
    int tx;
    bool hard_ip;
    int cdr_plls;  // distinct CDR PLLs of the group (each takes channels of its own)
    bool fits;
};

// Five slots' worth of TX (15) passes on the four-slot strip only when the group is hard IP and
// has no more than one CDR PLL. The 18 TX case shows that hard IP buys one extra slot and not two.
TEST_F(SLOTS, AStripOfFourSlotsTakesFiveOnlyWithAHardIpGroupAndFewCdrPlls) {
    // 24 channel records: (12 + 2) / 3 = 4 slots.
    HSSI_CHANNEL_SET* s = strip(0, 24);
    for (const PACK_CASE& c :
         {PACK_CASE{12, false, 0, true}, PACK_CASE{15, false, 0, false}, PACK_CASE{15, true, 0, true},
          PACK_CASE{15, true, 1, true}, PACK_CASE{15, true, 2, false}, PACK_CASE{18, true, 0, false}}) {
        // Each PLL is a new cell, so the PLLs of a case count as distinct and none is shared with
        // an earlier case.
        std::vector<FPP_CELL*> cdrs;
        for (int i = 0; i < c.cdr_plls; ++i) cdrs.push_back(pll("HSSI_CDR_PLL"));
        HSSI_XCVR_GROUP* g = group(c.tx, "refclk" + std::to_string(made), cdrs);
        if (c.hard_ip) GROUP_ACCESS::flags(g).hard_ip = true;
        HSSI_FACE* candidate = face({g});
        // The strip is reused by all cases; emptying its faces lets each verdict depend on the
        // candidate alone and gives the check after the packing a known starting point.
        CHECKER_ACCESS::set_faces(checker, s).clear();
        // Packing fills a list that the caller owns, so the case frees it whatever the verdict
        // was.
        HSSI_SLOT_BLOCK_LIST made_blocks;
        EXPECT_EQ(HSSI_STRIP_FIT(*s, checker->run()).pack_slot_blocks(candidate, made_blocks), c.fits)
            << c.tx << " TX, hard IP " << c.hard_ip << ", CDR PLLs " << c.cdr_plls;
        EXPECT_TRUE(CHECKER_ACCESS::set_faces(checker, s).empty()) << "the candidate face is taken back";
        hssi_delete_slot_blocks(made_blocks);
    }
}

// Two refusals with different side effects: a strip with channel records may leave blocks for the
// caller to free, while one without any returns before making a block. In both cases the strip's
// face list ends as it began.
TEST_F(SLOTS, PackingLeavesTheStripsFacesAsTheyWereAndAStripWithoutChannelsMakesNothing) {
    HSSI_CHANNEL_SET* s = strip(0, 6);
    HSSI_FACE* on_strip = face({group(3, "a")});
    // 30 TX channels need ten slots at three to a slot, far beyond what 6 channel records offer,
    // so the refusal does not hang on a borderline count.
    HSSI_FACE* too_big = face({group(30, "b")});
    CHECKER_ACCESS::set_faces(checker, s) = {on_strip};
    EXPECT_FALSE(HSSI_STRIP_FIT(*s, checker->run()).pack_slot_blocks(too_big, blocks));
    // The comparison is on pointers, so it also catches a candidate left behind next to the face
    // that was there before.
    EXPECT_EQ(CHECKER_ACCESS::set_faces(checker, s), std::vector<HSSI_FACE*>{on_strip});
    // The call has to empty the list as well as free the blocks: the check for no blocks below
    // reads the same list, and the destructor frees it once more.
    hssi_delete_slot_blocks(blocks);

    // The strip has no channel records, only a block of 6 channels. That block does not help:
    // packing goes by the channel records.
    HSSI_CHANNEL_SET* of_blocks = strip(1, 0);
    block_of(of_blocks, 6);
    EXPECT_FALSE(HSSI_STRIP_FIT(*of_blocks, checker->run()).pack_slot_blocks(too_big, blocks));
    EXPECT_TRUE(blocks.empty());
    EXPECT_TRUE(CHECKER_ACCESS::set_faces(checker, of_blocks).empty());
}

// The table pins when a face becomes one block as a whole. Three TX channels in two groups do so
// in rounds 1 to 3 and no longer in round 4; five do so in round 1 only; a face of one group gets
// no such block even in round 1.
TEST_F(SLOTS, AWholeFaceBlockDependsOnTheRoundAndTheFacesTxCount) {
    // A face of two groups with three TX channels together is one block of one slot in every round.
    HSSI_FACE* three = face({group(1, "r3"), group(2, "r3")});
    // Two LC PLLs give it two slots.
    HSSI_FACE* three_two_plls = face({group(1, "r3b", {pll("HSSI_LC_PLL"), pll("HSSI_LC_PLL")}), group(2, "r3b")});
    // Five channels round up to (5 + 2) / 3 = 2 slots.
    HSSI_FACE* five = face({group(2, "r5"), group(3, "r5")});
    HSSI_FACE* single = face({group(2, "r1")});
    struct CASE {
        HSSI_FACE* face;
        int round;
        int slots;  // 0: no block
    };
    for (const CASE& c :
         {CASE{three, 1, 1}, CASE{three, 2, 1}, CASE{three, 3, 1}, CASE{three, 4, 0}, CASE{three_two_plls, 2, 2},
          CASE{five, 1, 2}, CASE{five, 2, 0}, CASE{five, 3, 0}, CASE{single, 1, 0}}) {
        // The caller owns the result, and null means that the face gets no whole block in this
        // round.
        HSSI_SLOT_BLOCK* whole = c.face->whole_face_block(c.round);
        EXPECT_EQ(whole != nullptr ? whole->m_slots : 0, c.slots)
            << c.face->usage().m_tx_channels << " round " << c.round;
        if (whole != nullptr) {
            EXPECT_EQ(whole->m_groups, c.face->groups());
        }
        // Deleting null does nothing, so no test is needed. Deleting a block must leave its groups
        // alone, since the same faces are used again by later cases.
        delete whole;
    }
}

// Merged slots are the joint channels rounded up to threes: 3 + 1 gives (4 + 2) / 3 = 2, and 6 + 1
// with one master gives (7 + 2) / 3 = 3. Without a master 5 + 2 is refused although it is also
// seven channels; two masters are refused, and so are 13 channels even with one.
TEST_F(SLOTS, TheMergeTestLimitsChannelsMastersAndTxOfWholeBanks) {
    struct CASE {
        int a_tx;
        bool a_master;
        int b_tx;
        bool b_master;
        bool merges;
        uint32_t slots;
    };
    for (const CASE& c :
         {CASE{6, false, 1, false, false, 0},  // A holds whole banks and no master
          CASE{3, false, 1, false, true, 2}, CASE{5, false, 2, false, false, 0}, CASE{6, true, 1, false, true, 3},
          CASE{6, true, 1, true, false, 0}, CASE{12, true, 1, false, false, 0}}) {
        HSSI_XCVR_GROUP* a = group(c.a_tx, "x");
        HSSI_XCVR_GROUP* b = group(c.b_tx, "y");
        if (c.a_master) make_master(a);
        if (c.b_master) make_master(b);
        // Both blocks claim one slot, yet the case with a master expects 3, so the merged count
        // comes from the groups' channels and not from adding up the two claims.
        HSSI_SLOT_BLOCK* x = block({a}, 1);
        HSSI_SLOT_BLOCK* y = block({b}, 1);
        // Both flags start as true so that the checks for false prove the function writes them, on
        // a refusal as well as on a merge. The slot count starts at a value no case expects, which
        // shows whether a refusal left it alone.
        bool atom = true;
        bool pll_shared = true;
        uint32_t slots = 99;
        EXPECT_EQ(hssi_slot_blocks_can_merge(x, y, atom, pll_shared, slots), c.merges) << c.a_tx << "+" << c.b_tx;
        EXPECT_EQ(slots, c.merges ? c.slots : 99u) << "written only on a true answer";
        EXPECT_FALSE(atom);
        EXPECT_FALSE(pll_shared);
    }
}

TEST_F(SLOTS, TheMergeTestTellsSharedPllsAndAtomsAndMergingPutsTheFirstCdrGroupFirst) {
    // One CDR PLL cell is used by a group in each block. It must be counted once: counted twice,
    // the demand would be 5 channels instead of 4.
    FPP_CELL* cdr = pll("HSSI_CDR_PLL");
    HSSI_XCVR_GROUP* plain = group(1, "shared");
    HSSI_XCVR_GROUP* with_cdr = group(1, "shared", {cdr});
    HSSI_XCVR_GROUP* other_cdr = group(1, "other", {cdr});
    HSSI_SLOT_BLOCK* x = block({plain, with_cdr}, 1);
    HSSI_SLOT_BLOCK* y = block({other_cdr}, 1);
    bool atom = false;
    bool shared_pll = false;
    uint32_t slots = 0;
    ASSERT_TRUE(hssi_slot_blocks_can_merge(x, y, atom, shared_pll, slots));
    EXPECT_TRUE(shared_pll);
    EXPECT_FALSE(atom);
    EXPECT_EQ(slots, 2u);  // three channels and the one CDR PLL counted as a channel: (4 + 2) / 3

    // y was added last, so this takes y off the list before the merge absorbs it into x, and the
    // destructor no longer reaches it.
    blocks.pop_back();
    hssi_merge_slot_blocks(x, y, slots);
    EXPECT_EQ(x->m_slots, 2);
    // Only the first group with a CDR PLL moves to the front. The groups of y follow at the end in
    // their own order, even though one of them has a CDR PLL too.
    EXPECT_EQ(x->m_groups, (std::vector<HSSI_XCVR_GROUP*>{with_cdr, plain, other_cdr}));
}

// An excess of 0 changes nothing. An excess of 1 is used up by one split: the first block of two
// slots with several groups is broken into single-group blocks at the end of the list, and the
// next small block stays whole.
TEST_F(SLOTS, CompactionSplitsOnlySmallBlocksOfSeveralGroupsWhileTheExcessLasts) {
    // Groups of six TX channels without a master never merge: what moves is the splitting alone.
    auto six = [this]() { return group(6, "s" + std::to_string(made)); };
    // First in the list and also made of two groups, but with three slots it is too large to be
    // split, so compaction has to pass over it.
    HSSI_SLOT_BLOCK* big = block({six(), six()}, 3);
    HSSI_SLOT_BLOCK* first_small = block({six(), six()}, 2);
    HSSI_SLOT_BLOCK* second_small = block({six(), six()}, 2);
    // Noted before compaction, because the split takes first_small off the list and spreads its
    // groups over two blocks.
    HSSI_XCVR_GROUP* a = first_small->m_groups[0];
    HSSI_XCVR_GROUP* b = first_small->m_groups[1];

    hssi_compact_slot_blocks(blocks, 0);
    // Comparing pointers shows that the blocks kept both identity and order.
    EXPECT_EQ(blocks, (HSSI_SLOT_BLOCK_LIST{big, first_small, second_small}));

    hssi_compact_slot_blocks(blocks, 1);
    // Stops the test here if the count is wrong, since the checks below index up to the fourth
    // block.
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0], big);
    EXPECT_EQ(blocks[1], second_small);
    EXPECT_EQ(blocks[2]->m_groups, std::vector<HSSI_XCVR_GROUP*>{a});
    EXPECT_EQ(blocks[3]->m_groups, std::vector<HSSI_XCVR_GROUP*>{b});
    EXPECT_EQ(blocks[2]->m_slots, 2);  // six channels: their own PLL-slot demand
}

// Sharing a PLL is not enough for a pair. Two groups of two channels on the same LC PLL go into
// one block, while two groups of one channel stay apart. A chosen partner leaves the candidate
// list, so it cannot land in a second block; a rejected one stays available.
TEST_F(SLOTS, APartialGroupPairsWithTheGroupSharingItsPllButNotWhenBothCarryTwoChannelsOrLess) {
    FPP_CELL* lc = pll("HSSI_LC_PLL");
    std::vector<HSSI_XCVR_GROUP*> bonded;
    std::vector<HSSI_XCVR_GROUP*> full;

    HSSI_XCVR_GROUP* g = group(2, "p", {lc});
    HSSI_XCVR_GROUP* partner = group(2, "p", {lc});
    std::vector<HSSI_XCVR_GROUP*> partial{partner};
    // Establishes that the pair count gives no slots of its own, so the 2 slots expected below
    // must come from elsewhere.
    ASSERT_EQ(hssi_pair_slot_count(g, partner), 0u);
    HSSI_SLOT_BLOCK* paired = HSSI_STRIP_FIT::build_slot_block(g, partial, bonded, full);
    blocks.push_back(paired);
    EXPECT_EQ(paired->m_groups, (std::vector<HSSI_XCVR_GROUP*>{g, partner}));
    EXPECT_EQ(paired->m_slots, 2);  // the pair count is 0
    EXPECT_TRUE(partial.empty());

    HSSI_XCVR_GROUP* one = group(1, "q", {lc});
    HSSI_XCVR_GROUP* other_one = group(1, "q", {lc});
    partial = {other_one};
    HSSI_SLOT_BLOCK* alone = HSSI_STRIP_FIT::build_slot_block(one, partial, bonded, full);
    blocks.push_back(alone);
    EXPECT_EQ(alone->m_groups, std::vector<HSSI_XCVR_GROUP*>{one});
    EXPECT_EQ(partial, std::vector<HSSI_XCVR_GROUP*>{other_one});
}

// Partners are chosen so that each run is filled up to six channels: 4 + 2 for the first and 3 + 3
// for the second. The group sits between them, so each partner is next to the run it completes.
TEST_F(SLOTS, AMultiMasterGroupSitsBetweenThePartnersOfItsFirstAndSecondRun) {
    // Five members: two on one PLL, three on another; runs of 2 and 3.
    FPP_CELL* pa = pll("HSSI_LC_PLL");
    FPP_CELL* pb = pll("HSSI_LC_PLL");
    // Created without members, because the loop below needs to choose the PLL of each one.
    HSSI_XCVR_GROUP* g = group(0, "m");
    for (int i = 0; i < 5; ++i) {
        HSSI_XCVR_CHANNEL* member = record("mm" + std::to_string(i), {i < 2 ? pa : pb});
        // Membership is stored on both sides, in the channel's group pointer and in the group's
        // list, so both are set by hand here.
        CHANNEL_ACCESS::group(member) = g;
        GROUP_ACCESS::xcvr_channels(g).push_back(member);
    }
    // Two masters make this a multi-master group, one for each run.
    make_master(g);
    make_master(g);
    HSSI_XCVR_GROUP* four = group(4, "f");   // fills the run of 2
    HSSI_XCVR_GROUP* two = group(2, "t");    // would fill the run of 3 ...
    HSSI_XCVR_GROUP* three = group(3, "w");  // ... but a larger full group is preferred for a run of 3
    std::vector<HSSI_XCVR_GROUP*> partial{four, two};
    std::vector<HSSI_XCVR_GROUP*> bonded;
    std::vector<HSSI_XCVR_GROUP*> full{three};
    HSSI_SLOT_BLOCK* made_block = HSSI_STRIP_FIT::build_slot_block(g, partial, bonded, full);
    blocks.push_back(made_block);
    EXPECT_EQ(made_block->m_groups, (std::vector<HSSI_XCVR_GROUP*>{four, g, three}));
    EXPECT_EQ(made_block->m_slots, 4);  // two runs
    // The group of two was passed over in favour of the full group of three, so it must remain for
    // later blocks.
    EXPECT_EQ(partial, std::vector<HSSI_XCVR_GROUP*>{two});
    EXPECT_TRUE(full.empty());
}

// --- the face fit test

struct FIT : SLOTS {
    void SetUp() override { fpp_place_simple_reset(); }
};

// Strips have 24 records and faces three channels, so capacity is no reason for a refusal. TX
// faces are taken by the MK2 strip but not by the XCVR or Y44 ones, M3 duplex faces by the XCVR
// but not the plain one, and a Y4410C face is refused by a plain strip.
TEST_F(FIT, TheFamilyOfTheFaceMustMatchTheStripType) {
    struct CASE {
        HSSI_STRIP_TYPE strip_type;
        HSSI_CHANNEL_KIND kind;
        bool fits;
    };
    // Gives each case a strip of its own, so a type set for one case does not carry over to
    // another.
    int index = 0;
    for (const CASE& c : {CASE{HSSI_STRIP_TYPE::MK2, HSSI_CHANNEL_KIND::TX, true},
                          CASE{HSSI_STRIP_TYPE::XCVR, HSSI_CHANNEL_KIND::TX, false},
                          CASE{HSSI_STRIP_TYPE::Y44, HSSI_CHANNEL_KIND::TX, false},
                          CASE{HSSI_STRIP_TYPE::PLAIN, HSSI_CHANNEL_KIND::M3_DUPLEX, false},
                          CASE{HSSI_STRIP_TYPE::XCVR, HSSI_CHANNEL_KIND::M3_DUPLEX, true},
                          CASE{HSSI_STRIP_TYPE::PLAIN, HSSI_CHANNEL_KIND::Y4410C, false}}) {
        HSSI_CHANNEL_SET* s = strip(index, 24, c.strip_type);
        HSSI_FACE* candidate = face({group(3, "fam" + std::to_string(index), {}, c.kind)});
        EXPECT_EQ(HSSI_STRIP_FIT(*s, checker->run()).face_fits(candidate, M3_RULE(checker, index)), c.fits)
            << "strip type " << static_cast<int>(c.strip_type) << " kind " << static_cast<int>(c.kind);
        EXPECT_TRUE(CHECKER_ACCESS::set_faces(checker, s).empty());
        ++index;
    }
}

// The trial really places the cell and rolls it back through a checkpoint, so each outcome is
// checked for leftovers as well as for its answer. The refusals come one by one: the placer says
// no, the strip is occupied, the cell is already placed.
TEST_F(FIT, AY4410cFaceIsTriedOnTheStripsFirstChannelAndTheTryIsUndone) {
    HSSI_CHANNEL_SET* s = strip(0, 2, HSSI_STRIP_TYPE::Y44);
    // The site has the channel cell's type, so the stand-in placer takes the cell there.
    FPP_LOCATION* site = f.location("HSSI_TX_CHANNEL_CLUSTER", "y44_site");
    // The first channel's location is where the trial puts the cell.
    CHANNEL_ACCESS::location(s->channels()[0]) = site;
    HSSI_XCVR_GROUP* g = group(1, "y", {}, HSSI_CHANNEL_KIND::Y4410C);
    FPP_CELL* cell = g->xcvr_channels()[0]->cell();
    HSSI_FACE* candidate = face({g});

    EXPECT_TRUE(HSSI_STRIP_FIT(*s, checker->run()).face_fits(candidate, M3_RULE(checker, 0)));
    EXPECT_EQ(cell->location(), nullptr) << "the trial placement is undone";
    // A checkpoint left open would keep the trial's changes pending after the question was
    // answered.
    EXPECT_EQ(FPP_MEMENTO_MANAGER::get_instance()->open_checkpoints(), 0);

    fpp_place_simple_set_answer(0);
    EXPECT_FALSE(HSSI_STRIP_FIT(*s, checker->run()).face_fits(candidate, M3_RULE(checker, 0)));
    // Moves the forced answer off 0, so the refusals below cannot be put down to the placer.
    fpp_place_simple_set_answer(-1);

    // A strip that holds a face already refuses another.
    HSSI_FACE* other = face({group(1, "y2", {}, HSSI_CHANNEL_KIND::Y4410C)});
    CHECKER_ACCESS::set_faces(checker, s) = {other};
    // An unchanged call count proves that an occupied strip is refused before any placement is
    // tried.
    const int calls = fpp_place_simple_call_count();
    EXPECT_FALSE(HSSI_STRIP_FIT(*s, checker->run()).face_fits(candidate, M3_RULE(checker, 0)));
    EXPECT_EQ(fpp_place_simple_call_count(), calls);
    EXPECT_EQ(CHECKER_ACCESS::set_faces(checker, s), std::vector<HSSI_FACE*>{other});
    // The strip is emptied again so that the last refusal can only stem from the cell's existing
    // placement.
    CHECKER_ACCESS::set_faces(checker, s).clear();

    // A cell placed already keeps its placement and is refused.
    FPP_LOCATION* elsewhere = f.location("HSSI_Y4410C_CLUSTER", "y44_elsewhere");
    cell->place(elsewhere);
    EXPECT_FALSE(HSSI_STRIP_FIT(*s, checker->run()).face_fits(candidate, M3_RULE(checker, 0)));
    EXPECT_EQ(cell->location(), elsewhere);
    EXPECT_EQ(FPP_MEMENTO_MANAGER::get_instance()->open_checkpoints(), 0);
}

// What counts is the groups already on the strip. With one named input there, the plain face still
// gets in; with two it is refused although it has no named input itself.
TEST_F(FIT, TwoGroupsWithNamedReferenceClockInputsCloseTheStrip) {
    HSSI_CHANNEL_SET* s = strip(0, 24);
    HSSI_XCVR_GROUP* a = group(1, "n1");
    HSSI_XCVR_GROUP* b = group(1, "n2");
    CHANNEL_ACCESS::flags(a->xcvr_channels()[0]).named_refclk_input = true;
    CHANNEL_ACCESS::flags(b->xcvr_channels()[0]).named_refclk_input = true;
    HSSI_FACE* fa = face({a});
    HSSI_FACE* fb = face({b});
    HSSI_FACE* plain = face({group(1, "n3")});
    CHECKER_ACCESS::set_faces(checker, s) = {fa};
    EXPECT_TRUE(HSSI_STRIP_FIT(*s, checker->run()).face_fits(plain, M3_RULE(checker, 0)));
    CHECKER_ACCESS::set_faces(checker, s) = {fa, fb};
    EXPECT_FALSE(HSSI_STRIP_FIT(*s, checker->run()).face_fits(plain, M3_RULE(checker, 0)));
}

// Only conflicting values on the same rail disagree: 1_0V against 1_1V is refused, while a group
// that sets no value for the rail agrees with one that does.
TEST_F(FIT, GroupsOnOneStripMustAgreeOnTheirPowerRequirements) {
    dev_enum_translator_set_name(static_cast<DEV_POWER_SUPPLY_ENUM>(33), "VCCR_TEST_RAIL");
    const FPP_SYMBOL rail = sym("VCCR_TEST_RAIL");
    HSSI_CHANNEL_SET* s = strip(0, 24);
    HSSI_XCVR_GROUP* on_strip = group(1, "p1");
    HSSI_XCVR_GROUP* same = group(1, "p2");
    HSSI_XCVR_GROUP* differs = group(1, "p3");
    HSSI_XCVR_GROUP* without = group(1, "p4");
    on_strip->xcvr_channels().back()->cell()->add_requirement(FPP_REQUIREMENT(rail, FPP_VAL(sym("1_0V")), 1, 0));
    same->xcvr_channels().back()->cell()->add_requirement(FPP_REQUIREMENT(rail, FPP_VAL(sym("1_0V")), 1, 0));
    differs->xcvr_channels().back()->cell()->add_requirement(FPP_REQUIREMENT(rail, FPP_VAL(sym("1_1V")), 1, 0));
    EXPECT_TRUE(on_strip->same_power_requirements(*same));
    EXPECT_FALSE(on_strip->same_power_requirements(*differs));
    EXPECT_TRUE(on_strip->same_power_requirements(*without));
    EXPECT_TRUE(differs->same_power_requirements(*differs));

    CHECKER_ACCESS::set_faces(checker, s) = {face({on_strip})};
    EXPECT_TRUE(HSSI_STRIP_FIT(*s, checker->run()).face_fits(face({same}), M3_RULE(checker, 0)));
    EXPECT_FALSE(HSSI_STRIP_FIT(*s, checker->run()).face_fits(face({differs}), M3_RULE(checker, 0)));
}

// Strips 0 and 1 have gaps in their channel numbers, so they do not get the early acceptance that
// strips 2 and 3 receive, and the RS-FEC rules come into play.
TEST_F(FIT, TheMykonRulesAcceptContinuousStripsAndLimitRsFecSites) {
    // A strip whose channel numbers have gaps: CH0, CH2, CH4, ...
    auto gapped = [this](int32_t index) {
        // Built by hand instead of with the strip helper, because the channel names must carry the
        // gaps.
        HSSI_CHANNEL_SET* s = checker->strip_or_create(index);
        SET_ACCESS::type(s) = HSSI_STRIP_TYPE::XCVR;
        for (int n = 0; n < 8; ++n)
            SET_ACCESS::channels(s).push_back(record("G" + std::to_string(index) + "_CH" + std::to_string(2 * n)));
        return s;
    };
    gapped(0);
    gapped(1);
    strip(2, 16, HSSI_STRIP_TYPE::XCVR);  // 16 channels: accepted at once
    HSSI_CHANNEL_SET* continuous = strip(3, 8, HSSI_STRIP_TYPE::XCVR);
    EXPECT_TRUE(HSSI_FACE_ASSIGNMENT(*checker).mykon_strip_accepts_groups(2, {}));
    EXPECT_TRUE(HSSI_FACE_ASSIGNMENT(*checker).mykon_strip_accepts_groups(3, {}));
    (void)continuous;

    FPP_CELL* rsfec = f.cell("HSSI_RSFEC", "rsfec");
    auto rsfec_group = [&](int p, int q) {
        // Each of the two channels gets a transceiver child cell, linked to the RS-FEC cell's
        // clock output with the given index. That port index is how the group's site is told, so p
        // and q decide the verdict.
        HSSI_XCVR_GROUP* g = group(2, "");
        GROUP_ACCESS::flags(g).rsfec = true;
        int at = 0;
        for (int index : {p, q}) {
            FPP_CELL* xcvr = f.cell("HSSI_XCVR", "xcvr" + std::to_string(made++));
            g->xcvr_channels()[static_cast<size_t>(at++)]->cell()->add_child(xcvr);
            FPP_LINK::create(rsfec, sym("O_FEC_TX_CLK[" + std::to_string(index) + "]"), xcvr, sym("FEC_CLK"), false);
        }
        return g;
    };
    struct CASE {
        int32_t strip_index;
        int p;
        int q;
        bool accepts;
    };
    // The permitted indexes depend on the strip: 0 and 2 are refused on strip 0 but accepted on
    // strip 1.
    for (const CASE& c : {CASE{0, 1, 3, true}, CASE{0, 0, 2, false}, CASE{1, 0, 2, true}, CASE{1, 2, 3, true}}) {
        EXPECT_EQ(HSSI_FACE_ASSIGNMENT(*checker).mykon_strip_accepts_groups(c.strip_index, {rsfec_group(c.p, c.q)}),
                  c.accepts)
            << "strip " << c.strip_index << " indexes " << c.p << "," << c.q;
    }
    // Four-channel RS-FEC groups: one on strip 0, none elsewhere.
    auto four = [&]() {
        HSSI_XCVR_GROUP* g = group(4, "");
        GROUP_ACCESS::flags(g).rsfec = true;
        return g;
    };
    HSSI_XCVR_GROUP* first_four = four();
    EXPECT_TRUE(HSSI_FACE_ASSIGNMENT(*checker).mykon_strip_accepts_groups(0, {first_four}));
    // Each group would pass alone; together they exceed the one that strip 0 takes.
    EXPECT_FALSE(HSSI_FACE_ASSIGNMENT(*checker).mykon_strip_accepts_groups(0, {first_four, four()}));
    EXPECT_FALSE(HSSI_FACE_ASSIGNMENT(*checker).mykon_strip_accepts_groups(1, {four(), group(1, "")}));
}

// The same two RS-FEC groups are refused by the rule itself and accepted by the fit test, so the
// fit test cannot have let the rule decide for a strip of this size.
TEST_F(FIT, AnM3FaceOnATwentyFourChannelStripSkipsTheMykonRules) {
    HSSI_CHANNEL_SET* s = checker->strip_or_create(0);
    SET_ACCESS::type(s) = HSSI_STRIP_TYPE::XCVR;
    for (int n = 0; n < 24; ++n) SET_ACCESS::channels(s).push_back(record("M_CH" + std::to_string(2 * n)));
    HSSI_XCVR_GROUP* g = group(4, "m3", {}, HSSI_CHANNEL_KIND::M3_DUPLEX);
    GROUP_ACCESS::flags(g).rsfec = true;
    HSSI_XCVR_GROUP* second = group(4, "m3", {}, HSSI_CHANNEL_KIND::M3_DUPLEX);
    GROUP_ACCESS::flags(second).rsfec = true;
    HSSI_FACE* candidate = face({g, second});
    // Without this the acceptance below would prove nothing, as the rule might simply have agreed.
    ASSERT_FALSE(HSSI_FACE_ASSIGNMENT(*checker).mykon_strip_accepts_groups(0, {g, second}));
    EXPECT_TRUE(HSSI_STRIP_FIT(*s, checker->run()).face_fits(candidate, M3_RULE(checker, 0)));
}

// Forward matching gives the first key to the first block, reverse gives it to the last. Keys of 4
// and 2 channels fail forward (4 into 2) and pass in reverse; two keys of 4 fail both ways, since
// one block offers only 2. With fewer keys than blocks no matching is done.
TEST_F(FIT, MergeGroupsAreMatchedToPmaAuxBlocksForwardThenReverse) {
    HSSI_CHANNEL_SET* s = strip(0, 0);
    block_of(s, 4);  // offers 2 channels in half mode
    block_of(s, 8);  // offers 4
    auto keyed = [this](int tx, int32_t key, const std::string& refclk) {
        HSSI_XCVR_GROUP* g = group(tx, refclk);
        // The key is stored per channel, so each member of the group has to carry it.
        for (HSSI_XCVR_CHANNEL* member : g->xcvr_channels()) CHANNEL_ACCESS::pma_aux_merge_group(member) = key;
        return g;
    };
    struct CASE {
        std::vector<std::pair<int, int32_t>> groups;  // TX, key
        bool fits;
    };
    int made_face = 0;
    for (const CASE& c : {CASE{{{4, 1}, {2, 2}}, true},           // the reverse pairing fits
                          CASE{{{2, 1}, {4, 2}}, true},           // the forward one does
                          CASE{{{4, 1}, {4, 2}}, false},          // neither
                          CASE{{{1, 1}, {1, 2}, {1, 3}}, false},  // more keys than blocks
                          CASE{{{4, 7}}, true}}) {                // fewer: no test
        std::vector<HSSI_XCVR_GROUP*> groups;
        // Groups of one case share a reference clock, and each case has its own.
        const std::string refclk = "k" + std::to_string(made_face++);
        for (const auto& [tx, key] : c.groups) groups.push_back(keyed(tx, key, refclk));
        EXPECT_EQ(HSSI_STRIP_FIT(*s, checker->run()).face_fits(face(groups), M3_RULE(checker, 0)), c.fits)
            << "case " << made_face;
    }
}

// Without CDR PLLs the answer is twice the slots passed in: 3 gives 6. With one it is a fixed 8 or
// 0, so the same 3 slots give 8. None of the calls may add entries to the key map, which the final
// check confirms.
TEST_F(FIT, PllSharingOnOneKeyRunIsTwiceTheSlotsWithoutCdrPllsElseEightOrNothing) {
    HSSI_CHANNEL_SET* s = strip(0, 12);
    std::map<uint32_t, std::vector<HSSI_XCVR_GROUP*>> by_key;
    HSSI_FACE* plain = face({group(3, "c0")});
    EXPECT_EQ(HSSI_STRIP_FIT(*s, checker->run()).count_pll_sharing(plain, by_key, 3), 6u);

    // A CDR group after a group that leaves channels free: 8 when the free list serves it, else 0.
    HSSI_FACE* with_cdr = face({group(3, "c1"), group(1, "c1", {pll("HSSI_CDR_PLL")})});
    EXPECT_EQ(HSSI_STRIP_FIT(*s, checker->run()).count_pll_sharing(with_cdr, by_key, 3), 8u);
    HSSI_FACE* starved = face({group(3, "c2"), group(3, "c2", {pll("HSSI_CDR_PLL")})});
    EXPECT_EQ(HSSI_STRIP_FIT(*s, checker->run()).count_pll_sharing(starved, by_key, 0), 0u);
    EXPECT_TRUE(by_key.empty());
}

}  // namespace
