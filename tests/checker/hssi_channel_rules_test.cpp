// The channel rules of a check run: which runs they act on, the ATT reference-clock pairing, the group
// pin checks, the bank PLL usage and the hard-IP location checks.
#include "checker/hssi_bank_pll_rules.h"
#include "checker/hssi_channel_location_rules.h"
#include "checker/hssi_channel_rules.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_group_pin_rules.h"
#include "checker/hssi_hip_rules.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_enum_translator_testing.h"
#include "platform/dev/dev_family_manager_testing.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_info_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/dev/dstr_testing.h"
#include "platform/dev/dsym_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_propagate_testing.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_module.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_location_constraints.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/hssi_checker_process_state_test_access.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the rule classes for channels, group pins, locations, bank PLLs and hard IP over hand-built
// designs and devices, then compares the posted message ids and texts and the checker's status.
// The fixture builds both sides: design records in groups, device records in strips, and location
// constraints that tie the two together. The run count is process-wide and many tests set it,
// because a number of findings are posted on the first run only. Tables of cases share one
// checker, so names carry a tag and the sink is cleared for each case.
constexpr unsigned ATT_REFCLK_LOC = 11931;
constexpr unsigned CMU_PLL_CANNOT_BE_PLACED = 19450;
constexpr unsigned PIPE_MCGB_LOCATION = 19376;
constexpr unsigned ILLEGAL_REF_CLK_LOC = 12344;
constexpr unsigned STRIP_NOT_AVAILABLE = 12848;
constexpr unsigned ILLEGAL_GT_SIDE = 13117;
constexpr unsigned SIX_PACK = 11686;
constexpr unsigned X1_OVER_CAPACITY = 13119;
constexpr unsigned HIP_ILLEGAL_LOCATION = 14530;
constexpr unsigned TX_ON_HIP_LOCATION = 19359;
constexpr unsigned HIP_NOT_CVP_LOCATION = 16141;
constexpr unsigned HIP_NOT_CVP_LOCATION_NOT_FOUND = 18801;
constexpr unsigned ILLEGAL_GT_LOCATION = 13114;
constexpr unsigned RSFEC_ILLEGAL_LOC = 20054;
constexpr unsigned TX_RX_MERGE = 12787;
constexpr unsigned TX_RX_NOT_COMPATIBLE = 15598;
constexpr unsigned CONSTRAINT_CONSISTENT = 11690;
constexpr unsigned PLL_MERGE = 11689;
constexpr unsigned ILLEGAL_IO_STD = 16113;
constexpr unsigned HIP_RESET_PIN_ILLEGAL = 12857;
constexpr unsigned HIP_RESET_PIN_MISMATCH = 16023;
constexpr unsigned LC_PLL_TO_HIP_NO_CONN = 15271;

// Pairs channel locations from a table, as a module pairs a TX cluster with its RX cluster.
struct TABLE_PAIRING_MODULE : NO_PAIRING_MODULE {
    // A location outside the table has no partner. The lookup goes one way, so an entry from RX to
    // TX says nothing about TX to RX.
    FPP_LOCATION* paired_channel_location(FPP_LOCATION* location) override {
        auto it = pairs.find(location);
        return it != pairs.end() ? it->second : nullptr;
    }
    std::map<FPP_LOCATION*, FPP_LOCATION*> pairs;
};

// Puts the sink and the process-wide run state in a known condition before each test and restores
// the run state afterwards. The members hold the device, the design and the checker, and the
// functions below add to them.
struct CHANNEL_RULES : ::testing::Test {
    CHANNEL_RULES() {
        MSG_SINK::get().set_echo(false);
        MSG_SINK::get().clear();
        CHECKER_STATE_ACCESS::run_count() = 0;
        // The checker asks the pairing table instead of a real module, so a test decides which
        // locations belong together. The table is empty until a test fills it.
        CHECKER_ACCESS::module(checker) = &pairing;
    }
    // Run count, constraint flag and propagation counter live outside the fixture and would
    // otherwise leak into the next test.
    ~CHANNEL_RULES() override {
        CHECKER_STATE_ACCESS::run_count() = 0;
        CHECKER_STATE_ACCESS::location_constraint_found() = false;
        fpp_propagate_reset();
    }

    TABLE_PAIRING_MODULE pairing;  // outlives the holder the fixture releases
    CHECKER_FIXTURE f;
    // Initialised after f, in declaration order, and borrowed from it.
    HSSI_ERROR_MESSAGE_CHECKER* checker = f.acquire()->checker();

    // The rule families over the fixture's model.
    HSSI_CHANNEL_RULES channel_rules() { return {*checker, checker->report(), checker->run()}; }
    // Each call builds a new rule object. Whatever carries over from one check to the next in a
    // test is therefore held by the checker or the process, not by the rules.
    HSSI_GROUP_PIN_RULES group_pins() { return {*checker, checker->report(), checker->run()}; }
    HSSI_CHANNEL_LOCATION_RULES channel_location() { return {*checker, checker->report(), checker->run()}; }
    // Takes no run object, unlike its neighbours, yet the bank check still falls silent when the
    // run count is 1.
    HSSI_BANK_PLL_RULES bank_plls() { return {*checker, checker->report()}; }

    HSSI_XCVR_GROUP* group() { return new_model_group(checker); }
    // A design channel record of a new TX channel cell, owned by the model, in the group.
    HSSI_XCVR_CHANNEL* record(HSSI_XCVR_GROUP* in, const std::string& name, std::vector<FPP_CELL*> plls = {},
                              std::vector<int32_t> merge_ids = {}) {
        FPP_CELL* cell = f.cell("HSSI_TX_CHANNEL_CLUSTER", name);
        HSSI_XCVR_CHANNEL::CELL_FACTS facts;
        // The PLL cells have to be known when the record is built, so they go in with the facts.
        // The merge ids are set afterwards through the access helper.
        facts.pll_cells = std::move(plls);
        HSSI_XCVR_CHANNEL* made = HSSI_XCVR_CHANNEL::construct_from_cell(
            HSSI_CHECKER_CHANNEL_MODEL(*checker), cell, HSSI_CLUSTER_CLASS::CHANNEL, HSSI_CHANNEL_KIND::TX, facts);
        CHANNEL_ACCESS::pll_merge_ids(made) = std::move(merge_ids);
        // The record is registered twice: in the set of design channels and under its cell, so
        // that rules which start from a cell can find it.
        CHECKER_ACCESS::design_channels(checker).insert(made);
        CHECKER_ACCESS::cell_channels(checker)[cell] = made;
        // Record and group point at each other. Rules that start from a channel use this pointer,
        // and rules that start from a group use its list, so both must be set.
        CHANNEL_ACCESS::group(made) = in;
        GROUP_ACCESS::xcvr_channels(in).push_back(made);
        return made;
    }
    // A TX channel location at channel `index` of the strip (x 1, so strip 0) with the device channel record
    // of its pin `text` at position 2 x index; the odd positions stay empty.
    FPP_LOCATION* channel_site(HSSI_CHANNEL_SET* strip, int32_t index, const std::string& text, bool gt = false) {
        FPP_LOCATION* site = f.location("HSSI_TX_CHANNEL_CLUSTER", "site_" + text, 1, index);
        // The channel index is looked up in this table, not taken from the coordinates, so a
        // location without an entry needs one added by hand.
        CHECKER_ACCESS::channel_location_index(checker)[site] = index;
        // Built from a placeholder cell. Name, pin text and location are filled in below, so the
        // record describes the device site and not a design channel.
        HSSI_XCVR_CHANNEL* device = HSSI_XCVR_CHANNEL::construct_from_cell(
            HSSI_CHECKER_CHANNEL_MODEL(*checker), f.cell("DEVICE", "dev_" + text), HSSI_CLUSTER_CLASS::CHANNEL,
            HSSI_CHANNEL_KIND::TX, {});
        CHANNEL_ACCESS::name(device) = "GXBL0_CH" + std::to_string(index);
        CHANNEL_ACCESS::location_text(device) = text;
        CHANNEL_ACCESS::location(device) = site;
        if (gt) CHANNEL_ACCESS::flags(device).gt_channel = true;
        CHECKER_ACCESS::device_channels(checker).insert(device);
        // Channel 2 goes to position 4, and the list grows to 6 entries, so position 5 exists and
        // is null. Code that walks the channels of a strip has to cope with such null entries.
        const size_t position = 2 * static_cast<size_t>(index);
        if (strip->channels().size() < position + 2) SET_ACCESS::channels(strip).resize(position + 2, nullptr);
        SET_ACCESS::channels(strip)[position] = device;
        return site;
    }
    // Makes the cell located at `cluster` through a constrained sub-cell at a new location below it.
    void constrain(FPP_CELL* cell, FPP_LOCATION* cluster) {
        // The constraint sits on a sub-cell because constraints are kept by atom. The rules have
        // to go from the cell to its sub-cell, from there to the constrained location, and up
        // again to the cluster.
        FPP_CELL* sub = f.cell("SUB", cell->name() + "_sub", true);
        cell->add_child(sub);
        FPP_LOCATION* at = f.location("SUB_LOC", cell->name() + "_at", cluster->x(), cluster->y());
        // The id joins the two sides: it is the payload of the new location and the target of the
        // atom's constraint. It is drawn from a running number so that no two locations share one.
        const DEV_GLOBAL_ID gid = f.next_gid++;
        at->set_payload(gid);
        cluster->add_child(at);
        f.location_constraints.add(f.framework.get_atom_from_fpp_cell(sub), gid);
    }
    // A reference-clock input cell of the group locked to a new pad named `pad_name`.
    CDB_ATOM_NODE* locked_refclk(HSSI_XCVR_GROUP* in, const std::string& signal, const std::string& pad_name,
                                 int x = 1) {
        FPP_LOCATION* pad = f.location("REFCLK_IN", pad_name, x, 5);
        const DEV_GLOBAL_ID gid = f.next_gid++;
        pad->set_payload(gid);
        // The pad name is registered with the device's pad information under the same id that the
        // location carries, so both lead to the same pad.
        dev_pad_set_string_data(dev_pad_info_add_pad(*f.dev_device.get_pad_info(), gid), 4, pad_name);
        FPP_CELL* cell = f.cell("REFCLK_IN", signal, true);
        // The clock cell is locked to a location below the pad, in the same way as a channel to
        // its cluster.
        constrain(cell, pad);
        CDB_ATOM_NODE* atom = f.framework.get_atom_from_fpp_cell(cell);
        // The group's set of clock atoms is what the pin check goes through. Without this entry
        // the lock would not be seen.
        GROUP_ACCESS::refclk_pad_atoms(in).insert(atom);
        return atom;
    }
};

// --- runs and the ATT pairing

TEST(HssiAttRefclkPartner, EvenRefclkPadsNameTheirOddPartner) {
    // The partner is the number plus one with the suffix kept: 10L gives 11L, so the whole number
    // counts and not the last digit. Odd numbers, names without digits, a prefix in front of
    // REFCLK and the empty name have no partner.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"REFCLK4L", "REFCLK5L"},
        {"REFCLK10L", "REFCLK11L"},
        {"REFCLK0", "REFCLK1"},
        {"REFCLK98R", "REFCLK99R"},
        {"REFCLK5L", ""},
        {"REFCLKL", ""},
        {"REFCLK", ""},
        {"GXB_REFCLK4", ""},
        {"", ""},
        {"REFCLK99999999999", ""},
    };
    for (const auto& [name, partner] : cases) EXPECT_EQ(hssi_att_refclk_partner_name(name), partner) << name;
}

TEST_F(CHANNEL_RULES, AnAttClockOnAnEvenPadWhosePartnerIsInUseIsHeldBack) {
    HSSI_PIN_MAPS pins;
    // 4L carries an ATT clock and its partner 5L is in use, which is the finding. 10L carries one
    // too, but 11L has no entry, so it is fine. That leaves one message.
    pins.classes = {{"REFCLK4L", HSSI_CLUSTER_CLASS::ATT},
                    {"REFCLK5L", HSSI_CLUSTER_CLASS::CHANNEL},
                    {"REFCLK10L", HSSI_CLUSTER_CLASS::ATT}};
    pins.locations = {{"REFCLK4L", "PIN_4"}, {"REFCLK5L", "PIN_5"}, {"REFCLK10L", "PIN_10"}};
    pins.signals = {{"REFCLK4L", "att_clk"}};
    channel_rules().check_att_refclk_pairs(pins);
    // The message is kept in the report and not posted, so the sink stays empty while the status
    // already says held back.
    ASSERT_EQ(checker->report().held_back_messages().size(), 1u);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::HELD_BACK);
    EXPECT_TRUE(posted_message_ids().empty());

    // Empties the list of held-back messages, so the count of 1 below comes from the second set of
    // pins alone.
    checker->reset_check_state();
    // Now 4L is no ATT clock, and 5L is one but has an odd number, so neither starts a check. The
    // finding is 10L with 11L, although 11L has no location or signal entry.
    pins.classes = {{"REFCLK4L", HSSI_CLUSTER_CLASS::CHANNEL},
                    {"REFCLK5L", HSSI_CLUSTER_CLASS::ATT},
                    {"REFCLK10L", HSSI_CLUSTER_CLASS::ATT},
                    {"REFCLK11L", HSSI_CLUSTER_CLASS::CHANNEL}};
    channel_rules().check_att_refclk_pairs(pins);
    EXPECT_EQ(checker->report().held_back_messages().size(), 1u);  // 10L with 11L; 5L is odd
}

TEST_F(CHANNEL_RULES, TheFourthRunOnlyEmptiesTheClaimTables) {
    HSSI_XCVR_GROUP* g = group();
    HSSI_XCVR_CHANNEL* channel = record(g, "ch");
    constrain(channel->cell(), f.location("HSSI_TX_CHANNEL_CLUSTER", "tx0", 1, 1));
    // The count starts at 0, so 3 stands for the fourth run. The constrained channel must not be
    // filed then.
    CHECKER_STATE_ACCESS::run_count() = 3;
    channel_rules().check_channel_rules();
    EXPECT_TRUE(CHECKER_ACCESS::constrained_locations(checker).empty());
    // The third run still files it, with the same design, so the run count alone makes the
    // difference.
    CHECKER_STATE_ACCESS::run_count() = 2;
    channel_rules().check_channel_rules();
    EXPECT_EQ(CHECKER_ACCESS::constrained_locations(checker).size(), 1u);
}

TEST_F(CHANNEL_RULES, TheRegionFilingOutlivesTheResetSoAChannelMayBeFiledTwice) {
    HSSI_XCVR_CHANNEL* channel = record(group(), "a");
    FPP_LOCATION* location = f.location("X", "x");
    // The same record is filed in both tables, and the reset empties only one of them. Code that
    // reads index_locations must expect entries from before the reset.
    CHECKER_ACCESS::index_locations(checker)[channel] = location;
    CHECKER_ACCESS::constrained_locations(checker)[channel] = location;
    checker->reset_check_state();
    EXPECT_TRUE(CHECKER_ACCESS::constrained_locations(checker).empty());
    ASSERT_EQ(CHECKER_ACCESS::index_locations(checker).size(), 1u);
    EXPECT_EQ(CHECKER_ACCESS::index_locations(checker).at(channel), location);
}

TEST_F(CHANNEL_RULES, ChannelsAreFiledByTheirSixPackAndOutsideOneNowhere) {
    FPP_LOCATION* six_pack = f.location("HSSI_SIX_PACK_CLUSTER", "bank0");
    FPP_LOCATION* inside = f.location("HSSI_TX_CHANNEL_CLUSTER", "tx0");
    // The six-pack is found through the parent chain. The other location has no parent and
    // therefore no bank.
    six_pack->add_child(inside);
    FPP_LOCATION* outside = f.location("HSSI_TX_CHANNEL_CLUSTER", "tx9");
    HSSI_XCVR_GROUP* g = group();
    HSSI_XCVR_CHANNEL* a = record(g, "a");
    HSSI_XCVR_CHANNEL* b = record(g, "b");
    HSSI_BANK_MAP banks;
    channel_rules().add_channel_to_bank(a, inside, banks);
    // Dropped without an entry, so the map does not gain a key for channels without a bank.
    channel_rules().add_channel_to_bank(b, outside, banks);
    ASSERT_EQ(banks.size(), 1u);
    EXPECT_EQ(banks.begin()->second, (std::vector<HSSI_XCVR_CHANNEL*>{a}));
}

// --- group pins

TEST_F(CHANNEL_RULES, ASecondCdrPllInOneBankCannotBeACmuPll) {
    struct CASE {
        int32_t second_index;
        size_t messages;
    };
    // Channels 1 and 4 share a bank, channels 1 and 7 do not, as with banks of six: 1 / 6 and 4 /
    // 6 give 0, while 7 / 6 gives 1.
    for (const CASE c : {CASE{4, 1u}, CASE{7, 0u}}) {
        MSG_SINK::get().clear();
        HSSI_XCVR_GROUP* g = group();
        const std::string tag = std::to_string(c.second_index);
        FPP_CELL* cdr_a = f.cell("HSSI_CDR_PLL", "cdr_a" + tag);
        FPP_CELL* cdr_b = f.cell("HSSI_CDR_PLL", "cdr_b" + tag);
        // The merge ids differ, so the two CDR PLLs cannot be counted as one.
        HSSI_XCVR_CHANNEL* a = record(g, "a" + tag, {cdr_a}, {1});
        HSSI_XCVR_CHANNEL* b = record(g, "b" + tag, {cdr_b}, {2});
        FPP_LOCATION* at_a = f.location("HSSI_TX_CHANNEL_CLUSTER", "tx_a" + tag, 1, 1);
        FPP_LOCATION* at_b = f.location("HSSI_TX_CHANNEL_CLUSTER", "tx_b" + tag, 1, 2);
        CHECKER_ACCESS::channel_location_index(checker)[at_a] = 1;
        // Both cases place the second location at y 2. The index entered here is what moves it to
        // another bank.
        CHECKER_ACCESS::channel_location_index(checker)[at_b] = c.second_index;
        constrain(a->cell(), at_a);
        constrain(b->cell(), at_b);
        HSSI_PIN_MAPS pins;
        // The maps are filled by the check as it goes along, so each case starts with empty ones.
        group_pins().check_group_pins(g, pins);
        ASSERT_EQ(posted_message_ids().size(), c.messages) << c.second_index;
        if (c.messages == 1) {
            EXPECT_EQ(posted_message_ids().front(), CMU_PLL_CANNOT_BE_PLACED);
            // The PLL that came second is named. The literal ends in 4 because only the case with
            // index 4 posts anything.
            EXPECT_NE(posted_message_text(0).find("cdr_b4"), std::string::npos);
        }
    }
}

TEST_F(CHANNEL_RULES, APipeMasterOffTheSecondOrFifthChannelOfATileIsReported) {
    struct CASE {
        int32_t index;
        bool first_constrained;  // else the second: the master is then one channel before it
        bool legal;
    };
    // The master is legal where its index mod 3 is 1: 1, 4 and 7 pass, while 0, 2, 3 and 5 fail.
    // With the second channel constrained the master is at index - 1, so 2 gives 1 and passes, and
    // 1 gives 0 and fails. 0 gives -1, which is not reported.
    const std::vector<CASE> cases = {{1, true, true},   {4, true, true},  {7, true, true},  {0, true, false},
                                     {2, true, false},  {3, true, false}, {5, true, false}, {2, false, true},
                                     {1, false, false}, {0, false, true}};
    int n = 0;
    for (const CASE& c : cases) {
        MSG_SINK::get().clear();
        HSSI_XCVR_GROUP* g = group();
        const std::string tag = std::to_string(n++);
        HSSI_XCVR_CHANNEL* a = record(g, "m" + tag);
        HSSI_XCVR_CHANNEL* b = record(g, "n" + tag);
        HSSI_CELL_GROUP bonding{a->cell(), b->cell()};
        // Both members need the list, since a channel hands out its bonding cells only when the
        // first and last of its group have one.
        CHANNEL_ACCESS::bonding_cells(a) = CHANNEL_ACCESS::bonding_cells(b) = &bonding;
        f.add_pad_cell(a->cell(), "pad_" + tag, true);
        GROUP_ACCESS::flags(g) = {.master_source_found = true};
        // Index 0 is the first member, so the master is a whichever of the two channels is
        // constrained.
        GROUP_ACCESS::master_channel_index(g) = 0;
        FPP_LOCATION* at = f.location("HSSI_TX_CHANNEL_CLUSTER", "tx" + tag, 2, n);
        // The y coordinate only keeps the locations apart. The index under test is the one entered
        // here.
        CHECKER_ACCESS::channel_location_index(checker)[at] = c.index;
        constrain((c.first_constrained ? a : b)->cell(), at);
        HSSI_PIN_MAPS pins;
        // Taken before each case and compared afterwards, so the check shows that this case
        // changed nothing, whatever the earlier ones left behind.
        const HSSI_CHECKER_STATUS status = checker->report().status();
        group_pins().check_group_pins(g, pins);
        EXPECT_EQ(posted_message_ids(), c.legal ? std::vector<unsigned>{} : std::vector<unsigned>{PIPE_MCGB_LOCATION})
            << c.index << " " << c.first_constrained;
        EXPECT_EQ(checker->report().status(), status);  // this error leaves the verdict alone
        // The list is local to this pass of the loop while the records live on in the model. The
        // pointers must be cleared before it goes out of scope.
        CHANNEL_ACCESS::bonding_cells(a) = CHANNEL_ACCESS::bonding_cells(b) = nullptr;
    }
}

TEST_F(CHANNEL_RULES, AReferenceClockOnAPadWithoutClkFailsOnTheFirstRunUnlessTheUserTurnedTheCheckOff) {
    HSSI_XCVR_GROUP* g = group();
    record(g, "ch");
    // Two locked clocks, of which only the second sits on a pad whose name contains CLK. One
    // message is expected, about the first.
    CDB_ATOM_NODE* bad = locked_refclk(g, "clk_bad", "PIN_AB3");
    locked_refclk(g, "clk_good", "GXB_REFCLK3", 2);
    HSSI_PIN_MAPS pins;
    group_pins().check_group_pins(g, pins);
    EXPECT_EQ(posted_message_ids(), std::vector<unsigned>{ILLEGAL_REF_CLK_LOC});
    EXPECT_NE(posted_message_text(0).find("PIN_AB3"), std::string::npos);
    // The rejected clock is entered in the maps like the good one, so later checks over the pins
    // see both.
    EXPECT_EQ(pins.classes.size(), 2u);
    EXPECT_EQ(pins.signals["PIN_AB3"], "clk_bad");
    // The check raises this process-wide flag when it meets a location constraint. The fixture's
    // destructor lowers it again.
    EXPECT_EQ(CHECKER_STATE::hssi_location_constraint_found(), 1);

    MSG_SINK::get().clear();
    // Same group, same pads, second run: nothing is posted.
    CHECKER_STATE_ACCESS::run_count() = 1;
    group_pins().check_group_pins(g, pins);
    EXPECT_TRUE(posted_message_ids().empty());

    // Any value other than off silences the check, even one that is no switch word at all.
    for (const char* value : {"On", "x"}) {
        // Back to the first run. Otherwise the silence would be explained by the run count and not
        // by the assignment.
        CHECKER_STATE_ACCESS::run_count() = 0;
        acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path(bad->get_string_hpath()),
                                            static_cast<ACF_VARIABLE_TYPE_ENUM>(931), hdb_option_make_string(value));
        group_pins().check_group_pins(g, pins);
        EXPECT_TRUE(posted_message_ids().empty()) << value;
    }
    // Mixed case on purpose: the comparison with off must ignore case. The later assignment
    // replaces the one from the loop, and the message comes back.
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path(bad->get_string_hpath()),
                                        static_cast<ACF_VARIABLE_TYPE_ENUM>(931), hdb_option_make_string("oFf"));
    group_pins().check_group_pins(g, pins);
    EXPECT_EQ(posted_message_ids(), std::vector<unsigned>{ILLEGAL_REF_CLK_LOC});
    // The assignment manager is shared by the whole process, so what this test added must not
    // reach the next one.
    acf_manager_clear(ACF_MANAGER::get());
}

TEST_F(CHANNEL_RULES, AClockBoundToTheSideWithoutChannelsIsReportedOnceAndAGtGroupOnEveryRun) {
    checker->strip_or_create(0);
    // Set so that the check can be seen to turn it off again when it finds a strip missing.
    CHECKER_ACCESS::flags(checker).trial_floorplan = true;
    HSSI_XCVR_GROUP* g = group();
    CHANNEL_ACCESS::flags(record(g, "gt")).gt_channel = true;
    GROUP_ACCESS::refclk_pad_atoms(g).insert(f.framework.get_atom_from_fpp_cell(f.cell("REFCLK_IN", "clk", true)));
    // Only strip 0 exists and the group is bound to 1. That gives the message about the missing
    // strip, and a second one because the group has a GT channel.
    channel_location().check_gt_side(g, 1);
    EXPECT_EQ(posted_message_ids(), (std::vector<unsigned>{STRIP_NOT_AVAILABLE, ILLEGAL_GT_SIDE}));
    EXPECT_FALSE(checker->trial_floorplan_on());
    // On later runs the missing strip is no longer mentioned, while the GT message is posted each
    // time.
    for (int32_t run : {1, 2}) {
        MSG_SINK::get().clear();
        CHECKER_STATE_ACCESS::run_count() = run;
        channel_location().check_gt_side(g, 1);
        EXPECT_EQ(posted_message_ids(), std::vector<unsigned>{ILLEGAL_GT_SIDE});
    }
}

TEST_F(CHANNEL_RULES, AClockBoundToTwoStripsIsAHeldBackFindingWithoutMessage) {
    checker->strip_or_create(1);
    HSSI_XCVR_GROUP* g = group();
    record(g, "ch");
    GROUP_ACCESS::refclk_pad_atoms(g).insert(f.framework.get_atom_from_fpp_cell(f.cell("REFCLK_IN", "clk", true)));
    // The first binding is recorded and is no finding by itself.
    channel_location().check_gt_side(g, 0);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
    // The same clock atom is now bound to a second strip. The rule object is new, so the earlier
    // binding must have been kept by the checker. The conflict shows in the status alone.
    channel_location().check_gt_side(g, 1);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::HELD_BACK);
    EXPECT_TRUE(posted_message_ids().empty());
}

TEST_F(CHANNEL_RULES, AGtChannelOnAChannelWithoutGtIsOfferedTheGtChannelsOfTheFirstStrip) {
    HSSI_CHANNEL_SET* strip = checker->strip_or_create(0);
    // Sites 0 and 2 have GT and site 1 does not, so the list offered in the message has a gap
    // where the plain site is.
    FPP_LOCATION* gt_site = channel_site(strip, 0, "PIN_GT0", true);
    FPP_LOCATION* plain_site = channel_site(strip, 1, "PIN_NX1");
    channel_site(strip, 2, "PIN_GT2", true);
    struct CASE {
        bool gt_channel;
        FPP_LOCATION* at;
        bool reported;
    };
    int n = 0;
    // Only a GT channel on a plain site is wrong. A GT channel on a GT site and a plain channel on
    // a plain site are both accepted.
    for (const CASE c : {CASE{true, plain_site, true}, CASE{true, gt_site, false}, CASE{false, plain_site, false}}) {
        MSG_SINK::get().clear();
        // Each channel gets a group of its own, so the cases do not influence each other through a
        // shared group.
        HSSI_XCVR_CHANNEL* channel = record(group(), "gt" + std::to_string(n++));
        if (c.gt_channel) CHANNEL_ACCESS::flags(channel).gt_channel = true;
        constrain(channel->cell(), c.at);
        channel_location().check_channel_location_consistency(channel);
        if (!c.reported) {
            EXPECT_TRUE(posted_message_ids().empty()) << n;
            continue;
        }
        ASSERT_EQ(posted_message_ids(), std::vector<unsigned>{ILLEGAL_GT_LOCATION});
        EXPECT_NE(posted_message_text(0).find("PIN_NX1"), std::string::npos) << posted_message_text(0);
        // Each pin in the list is followed by a space, the last one too, and the searched text
        // relies on that.
        EXPECT_NE(posted_message_text(0).find("PIN_GT0 PIN_GT2 "), std::string::npos) << posted_message_text(0);
    }
}

TEST_F(CHANNEL_RULES, AnRsFecChannelMustSitWhereItsRsFecOutputServes) {
    HSSI_CHANNEL_SET* strip = checker->strip_or_create(0);
    std::vector<FPP_LOCATION*> sites;
    for (int32_t i = 0; i < 8; ++i) sites.push_back(channel_site(strip, i, "PIN_" + std::to_string(i)));
    // A location with an index but no device record in the strip. 9 mod 4 is 1, so it does not fit
    // output 2, but there is no pin text to put in a message.
    FPP_LOCATION* without_record = f.location("HSSI_TX_CHANNEL_CLUSTER", "no_record", 1, 9);
    CHECKER_ACCESS::channel_location_index(checker)[without_record] = 9;
    struct CASE {
        FPP_LOCATION* at;
        HSSI_XCVR_GROUP::FLAGS group_flags;
        bool message;
        HSSI_CHECKER_STATUS status;
    };
    const HSSI_CHECKER_STATUS ok = HSSI_CHECKER_STATUS::CLEAR;
    const HSSI_CHECKER_STATUS error = HSSI_CHECKER_STATUS::ERROR;
    // The status only rises, so the cases that keep it come first.
    const std::vector<CASE> cases = {
        {sites[6], {.rsfec = true}, false, ok},                // 6 mod 4 is output 2
        {sites[5], {.mhip = true, .rsfec = true}, false, ok},  // the MHIP places its own
        {without_record, {.rsfec = true}, false, error},       // nothing to name, still wrong
        {sites[5], {.rsfec = true}, true, error},
    };
    int n = 0;
    for (const CASE& c : cases) {
        MSG_SINK::get().clear();
        // Clears what the previous case left, such as its entry among the constrained locations.
        checker->reset_check_state();
        HSSI_XCVR_GROUP* g = group();
        // Only a group flagged as RS-FEC is checked, and the mhip flag exempts it again.
        GROUP_ACCESS::flags(g) = c.group_flags;
        const std::string tag = std::to_string(n++);
        HSSI_XCVR_CHANNEL* channel = record(g, "fec" + tag);
        FPP_CELL* xcvr = f.cell("HSSI_XCVR", "xcvr" + tag);
        channel->cell()->add_child(xcvr);
        // The output number is read from the port name, so this channel belongs to output 2 in
        // every case.
        FPP_LINK::create(f.cell("HSSI_RSFEC", "rsfec" + tag), FPP_SYMBOL::use("O_FEC_TX_CLK[2]"), xcvr,
                         FPP_SYMBOL::use("FEC_CLK"), false);
        constrain(channel->cell(), c.at);
        channel_location().check_channel_location_consistency(channel);
        EXPECT_EQ(checker->report().status(), c.status) << tag;
        if (!c.message) {
            EXPECT_TRUE(posted_message_ids().empty()) << tag;
            continue;
        }
        ASSERT_EQ(posted_message_ids(), std::vector<unsigned>{RSFEC_ILLEGAL_LOC});
        EXPECT_NE(posted_message_text(0).find("PIN_5"), std::string::npos) << posted_message_text(0);
        // With eight sites, the indices whose remainder by 4 is 2 are 2 and 6. The channel sits on
        // 5, where the remainder is 1.
        EXPECT_NE(posted_message_text(0).find("PIN_2 PIN_6 "), std::string::npos) << posted_message_text(0);
    }
}

TEST_F(CHANNEL_RULES, TwoDuplexChannelsLockedOntoOnePairOfLocationsCannotMerge) {
    for (bool one_duplex : {false, true}) {
        MSG_SINK::get().clear();
        const std::string tag = one_duplex ? "same" : "two";
        FPP_LOCATION* tx = f.location("HSSI_TX_CHANNEL_CLUSTER", "tx_" + tag, 1, 1);
        FPP_LOCATION* rx = f.location("HSSI_TX_CHANNEL_CLUSTER", "rx_" + tag, 1, 2);
        // Only this direction is entered: rx leads to tx, and tx has no partner of its own. Both
        // channels thus come out at one pair of locations.
        pairing.pairs[rx] = tx;
        HSSI_XCVR_GROUP* g = group();
        FPP_CELL* duplex_a = f.cell("HSSI_DUPLEX_CHANNEL_CLUSTER", "duplex_a_" + tag);
        // In the second pass both channels get the same duplex parent. They are then the two
        // halves of one channel, and sharing the pair is right.
        FPP_CELL* duplex_b = one_duplex ? duplex_a : f.cell("HSSI_DUPLEX_CHANNEL_CLUSTER", "duplex_b_" + tag);
        HSSI_XCVR_CHANNEL* first = record(g, "first_" + tag);
        HSSI_XCVR_CHANNEL* second = record(g, "second_" + tag);
        duplex_a->add_child(first->cell());
        duplex_b->add_child(second->cell());
        f.add_pad_cell(first->cell(), "pad_first_" + tag, true);
        f.add_pad_cell(second->cell(), "pad_second_" + tag, true);
        constrain(first->cell(), tx);
        constrain(second->cell(), rx);
        HSSI_PIN_MAPS pins;
        group_pins().check_group_pins(g, pins);
        if (one_duplex) {
            EXPECT_TRUE(posted_message_ids().empty());
            continue;
        }
        ASSERT_EQ(posted_message_ids(), std::vector<unsigned>{TX_RX_MERGE});
        // The message uses the pad names and not the cell names, and it must mention both
        // channels.
        EXPECT_NE(posted_message_text(0).find("pad_second_two"), std::string::npos) << posted_message_text(0);
        EXPECT_NE(posted_message_text(0).find("pad_first_two"), std::string::npos) << posted_message_text(0);
    }
}

TEST_F(CHANNEL_RULES, ATxChannelAndItsRxPartnerLockedToDifferentChannelsFailWithTheirPins) {
    // The value is also used as the suffix of all names in a case, which is why the expected texts
    // end in 1 for WITH_RECORD and in 2 for WITHOUT_RECORD.
    enum class RX : int { SAME_CHANNEL, WITH_RECORD, WITHOUT_RECORD, WITHOUT_PADS };
    struct CASE {
        RX rx;
        std::vector<unsigned> ids;
        std::vector<std::string> texts;
    };
    // The status only rises, so the cases that keep it or raise it silently come first.
    const std::vector<CASE> cases = {
        {RX::SAME_CHANNEL, {}, {}},
        {RX::WITHOUT_PADS, {}, {}},
        {RX::WITH_RECORD, {TX_RX_NOT_COMPATIBLE}, {"rx_rec1", "PIN_RX_P1", "tx1", "PIN_TX_L1", "PIN_RX_W1"}},
        {RX::WITHOUT_RECORD, {CONSTRAINT_CONSISTENT}, {"tx2", "PIN_TX_U2", "PIN_TX_L2"}},
    };
    for (const CASE& c : cases) {
        MSG_SINK::get().clear();
        const std::string n = std::to_string(static_cast<int>(c.rx));
        const bool pads = c.rx != RX::WITHOUT_PADS;
        FPP_LOCATION* l = f.location("HSSI_TX_CHANNEL_CLUSTER", "L" + n, 1, 1);
        FPP_LOCATION* p = f.location("HSSI_RX_CHANNEL_CLUSTER", "P" + n, 1, 2);
        FPP_LOCATION* u = f.location("HSSI_TX_CHANNEL_CLUSTER", "U" + n, 1, 3);  // the TX side of P
        FPP_LOCATION* w = f.location("HSSI_RX_CHANNEL_CLUSTER", "W" + n, 1, 4);  // the RX side of L
        // The RX cell will be locked to P. If P pairs with L, both halves are on one channel;
        // otherwise P belongs to U and the pair is split.
        pairing.pairs[p] = c.rx == RX::SAME_CHANNEL ? l : u;
        pairing.pairs[l] = w;
        // Without pads there are no pin names for a message, so the split shows in the status
        // only.
        if (pads) {
            f.add_pad(l, "PIN_TX_L" + n, true);
            f.add_pad(p, "PIN_RX_P" + n, false);
            f.add_pad(u, "PIN_TX_U" + n, true);
            f.add_pad(w, "PIN_RX_W" + n, false);
        }
        HSSI_XCVR_CHANNEL* tx = record(group(), "tx" + n);
        CHANNEL_ACCESS::paired_cell(tx) = f.cell("HSSI_RX_CHANNEL_CLUSTER", "rx" + n);
        // The RX cell exists in all cases, but in one of them no channel record is filed for it,
        // and the other message has to be used.
        if (c.rx != RX::WITHOUT_RECORD) {
            HSSI_XCVR_CHANNEL* rx =
                HSSI_XCVR_CHANNEL::construct_from_cell(HSSI_CHECKER_CHANNEL_MODEL(*checker), tx->paired_cell(),
                                                       HSSI_CLUSTER_CLASS::CHANNEL, HSSI_CHANNEL_KIND::RX, {});
            CHANNEL_ACCESS::name(rx) = "rx_rec" + n;
            CHECKER_ACCESS::design_channels(checker).insert(rx);
            // The rule gets from the TX record to the paired cell and from there to the RX record,
            // so the entry by cell is needed.
            CHECKER_ACCESS::cell_channels(checker)[tx->paired_cell()] = rx;
        }
        constrain(tx->cell(), l);
        constrain(tx->paired_cell(), p);
        channel_location().check_channel_location_consistency(tx);
        // With an RX record the message names both channels, their pins and the RX pin that
        // belongs to the TX site. Without one it names the TX channel and the two TX pins.
        ASSERT_EQ(posted_message_ids(), c.ids) << n;
        for (const std::string& text : c.texts) EXPECT_NE(posted_message_text(0).find(text), std::string::npos) << text;
        // A split pair is an error also when no pins could be named.
        EXPECT_EQ(checker->report().status(),
                  c.rx == RX::SAME_CHANNEL ? HSSI_CHECKER_STATUS::CLEAR : HSSI_CHECKER_STATUS::ERROR)
            << n;
        // The RX cell's claim to its location is filed in each case, also when the pair is split.
        EXPECT_EQ(CHECKER_ACCESS::location_cells(checker)[p], tx->paired_cell());
    }
}

TEST_F(CHANNEL_RULES, TwoGroupsLockingDifferentPllsToOneLocationCannotMerge) {
    struct CASE {
        bool same_group;
        int32_t second_merge_id;
        int32_t second_ksmm_group;
        bool reported;
    };
    // Different merge ids clash, equal ones do not. Equal ids still clash when the second channel
    // has another KSMM merge group, 7 here. Two PLLs of one group are not reported even with
    // different ids.
    const std::vector<CASE> cases = {
        {false, 2, -1, true}, {false, 1, -1, false}, {false, 1, 7, true}, {true, 2, -1, false}};
    int n = 0;
    for (const CASE& c : cases) {
        MSG_SINK::get().clear();
        const std::string tag = std::to_string(n++);
        FPP_LOCATION* q = f.location("HSSI_LC_PLL", "atx" + tag, 1, 1);
        HSSI_XCVR_GROUP* g = group();
        FPP_CELL* pll_a = f.cell("HSSI_LC_PLL", "pll_a" + tag, true);
        FPP_CELL* pll_b = f.cell("HSSI_LC_PLL", "pll_b" + tag, true);
        HSSI_XCVR_CHANNEL* a = record(g, "a" + tag, {pll_a}, {1});
        HSSI_XCVR_CHANNEL* b = record(c.same_group ? g : group(), "b" + tag, {pll_b}, {c.second_merge_id});
        // The first channel keeps the value it was built with. The case with -1 and equal merge
        // ids passes, so -1 does not differ from that value.
        CHANNEL_ACCESS::ksmm_merge_group(b) = c.second_ksmm_group;
        // Both PLL cells are locked to the same location, each through its own sub-cell.
        constrain(pll_a, q);
        constrain(pll_b, q);
        channel_location().check_channel_location_consistency(a);
        // The first channel has claimed the location by now, so the second one meets that claim.
        channel_location().check_channel_location_consistency(b);
        // The first claim stays in place and is not replaced by the second, clash or no clash.
        EXPECT_EQ(CHECKER_ACCESS::pll_location_records(checker)[q], a) << tag;
        if (!c.reported) {
            EXPECT_TRUE(posted_message_ids().empty()) << tag;
            continue;
        }
        ASSERT_EQ(posted_message_ids(), std::vector<unsigned>{PLL_MERGE}) << tag;
        EXPECT_NE(posted_message_text(0).find("pll_a" + tag), std::string::npos) << posted_message_text(0);
        EXPECT_NE(posted_message_text(0).find("pll_b" + tag), std::string::npos) << posted_message_text(0);
        EXPECT_NE(posted_message_text(0).find("atx" + tag), std::string::npos) << posted_message_text(0);
    }
}

TEST_F(CHANNEL_RULES, AnIoStandardThePinCannotTakeIsReportedWithTheDevicesNamesOnTheFirstRun) {
    const FPP_SYMBOL iostd = FPP_SYMBOL::use("IOSTD");
    const auto hcsl = static_cast<DEV_IO_STANDARD_ENUM>(901);
    const auto lvpecl = static_cast<DEV_IO_STANDARD_ENUM>(902);
    // Two steps lead from the symbol in the design to the text in the message: the symbol's name
    // gives the enum value, and the enum value gives the user's word. IO_HCSL thus becomes HCSL.
    dev_enum_translator_set_name(hcsl, "IO_HCSL");
    dev_enum_translator_set_name(lvpecl, "IO_LVPECL");
    dstr_set_user_string(hcsl, "HCSL");
    dstr_set_user_string(lvpecl, "LVPECL");
    // The first TX channel location's one I/O cluster takes HCSL and a standard the device does not name.
    FPP_LOCATION* first_tx = f.location("HSSI_TX_CHANNEL_CLUSTER", "first_tx");
    FPP_LOCATION* io = f.location("IO_CLUSTER", "first_tx_io");
    first_tx->add_child(io);
    io->add_resource(
        FPP_RESOURCE::create_multivalue(iostd, {FPP_SYMBOL::use("IO_HCSL"), FPP_SYMBOL::use("IO_OTHER")}, 1), false);
    // The legal standards are read from this location. The channel itself is not constrained
    // anywhere in this test, so its own site plays no part.
    CHECKER_ACCESS::first_tx_cluster_location(checker) = first_tx;

    HSSI_XCVR_CHANNEL* channel = record(group(), "tx_sig");
    FPP_CELL* pad = f.add_pad_cell(channel->cell(), "tx_pad", true);
    // The requirement is on the pad's I/O cluster and lists two standards. HCSL is legal, so the
    // message must name LVPECL.
    pad->parent()->add_requirement(FPP_REQUIREMENT(
        iostd, std::vector<FPP_VAL>{FPP_VAL(FPP_SYMBOL::use("IO_HCSL")), FPP_VAL(FPP_SYMBOL::use("IO_LVPECL"))}, 1, 0));
    channel_location().check_channel_location_consistency(channel);
    ASSERT_EQ(posted_message_ids(), std::vector<unsigned>{ILLEGAL_IO_STD});
    EXPECT_NE(posted_message_text(0).find(
                  "Signal \"tx_sig\" with I/O standard assignment \"LVPECL\" is assigned to an HSSI TX pin"),
              std::string::npos)
        << posted_message_text(0);
    // A standard with no registered name is printed as its symbol, hence IO_OTHER next to the
    // translated HCSL.
    EXPECT_NE(posted_message_text(0).find("Legal I/O standards are \"HCSL,IO_OTHER\""), std::string::npos)
        << posted_message_text(0);

    MSG_SINK::get().clear();
    // The same bad assignment is not mentioned again on the second run.
    CHECKER_STATE_ACCESS::run_count() = 1;
    channel_location().check_channel_location_consistency(channel);
    EXPECT_TRUE(posted_message_ids().empty());
}

TEST_F(CHANNEL_RULES, AHardIpResetPinMustBeTheOneOfItsChannelsLocation) {
    HSSI_CHANNEL_SET* strip = checker->strip_or_create(0);
    SET_ACCESS::hip_sites(strip).push_back(f.location("HSSI_TX_CHANNEL_CLUSTER", "hip_site", 1, 0));
    const std::string pin_type = CHECKER_ACCESS::types(checker).IO_PAD.cname();
    const std::string hip_type = CHECKER_ACCESS::types(checker).HARD_IP.cname();
    FPP_LOCATION* hip_block = f.location(hip_type, "hip_block", 1, 0);
    // One pin reaches the hard IP itself, one through its I/O cluster, one not at all.
    FPP_LOCATION* routed = f.location(pin_type, "PIN_PERST", 1, 0);
    FPP_LOCATION* cluster = f.location("IO_CLUSTER", "gpio_cluster", 1, 0);
    FPP_LOCATION* behind_cluster = f.location(pin_type, "PIN_GPIO", 1, 0);
    // The route will start at the cluster and not at the pad, so for this pin the check has to
    // look at the parent too.
    cluster->add_child(behind_cluster);
    FPP_LOCATION* unrouted = f.location(pin_type, "PIN_OTHER", 1, 0);
    // Routes for two of the three pins, each over a wire into an input of the hard IP. PIN_OTHER
    // gets none.
    for (FPP_LOCATION* from : {routed, cluster}) {
        FPP_RR_NODE* wire = FPP_RR_NODE::create(&f.fpp_device, true);
        FPP_RR_NODE::create(from, FPP_SYMBOL::use("OUT"), false, true)->add_fanout(wire);
        wire->add_fanout(FPP_RR_NODE::create(hip_block, FPP_SYMBOL::use("IN"), false, true));
    }
    struct CASE {
        FPP_LOCATION* pin_at;
        FPP_LOCATION* expected;  // the channel's reset pin
        unsigned id;             // 0: none
    };
    // Two things are judged: whether the pin reaches the hard IP, and whether it is the pin
    // expected for the channel's location. With no expected pin, reaching is enough, and not
    // reaching is illegal. A pin other than the expected one is a mismatch.
    const std::vector<CASE> cases = {
        {routed, routed, 0},
        {behind_cluster, nullptr, 0},
        {routed, unrouted, HIP_RESET_PIN_MISMATCH},
        {unrouted, nullptr, HIP_RESET_PIN_ILLEGAL},
        {unrouted, unrouted, HIP_RESET_PIN_MISMATCH},  // a pin the hard IP cannot reach is wrong anyway
    };
    int n = 0;
    for (const CASE& c : cases) {
        MSG_SINK::get().clear();
        const std::string tag = std::to_string(n++);
        HSSI_XCVR_GROUP* g = group();
        GROUP_ACCESS::flags(g) = {.hard_ip = true};
        HSSI_XCVR_CHANNEL* channel = record(g, "pcie" + tag);
        FPP_CELL* hip_cluster = f.cell("HSSI_PCIE_HIP_CLUSTER", "hip_cluster" + tag);
        // The channel and the core are children of one hard-IP cluster, which is how the check
        // gets from the channel to the core.
        hip_cluster->add_child(channel->cell());
        FPP_CELL* core = f.cell(hip_type, "core" + tag);
        hip_cluster->add_child(core);
        FPP_CELL* pin = f.cell(pin_type, "perst" + tag);
        // The reset pin is recognised through this link into the core, and the lock on the pin
        // cell then gives its place.
        FPP_LINK::create(pin, FPP_SYMBOL::use("PAD_OUT"), core, FPP_SYMBOL::use("PERST"), false);
        constrain(pin, c.pin_at);
        FPP_LOCATION* tx = f.location("HSSI_TX_CHANNEL_CLUSTER", "tx" + tag, 1, 0);
        constrain(channel->cell(), tx);
        // The expected pin is stored per TX location. A null entry means that there is none for
        // this site.
        CHECKER_ACCESS::tx_cluster_refclk_pads(checker)[tx] = c.expected;
        HSSI_PIN_MAPS pins;
        group_pins().check_group_pins(g, pins);
        if (c.id == 0) {
            EXPECT_TRUE(posted_message_ids().empty()) << tag;
        } else {
            ASSERT_EQ(posted_message_ids(), std::vector<unsigned>{c.id}) << tag;
            EXPECT_NE(posted_message_text(0).find(c.pin_at->name()), std::string::npos) << posted_message_text(0);
            if (c.expected != nullptr) {
                EXPECT_NE(posted_message_text(0).find(c.expected->name()), std::string::npos) << posted_message_text(0);
            }
        }
        // Done with the last case, which has just posted a message, so the silence that follows is
        // due to the run count. No case comes after it, so the count need not be put back here.
        if (n == static_cast<int>(cases.size())) {  // only the first run looks at the reset pin
            MSG_SINK::get().clear();
            CHECKER_STATE_ACCESS::run_count() = 1;
            group_pins().check_group_pins(g, pins);
            EXPECT_TRUE(posted_message_ids().empty());
        }
    }
}

// --- bank PLL usage

TEST_F(CHANNEL_RULES, ThreeCmuPllsOfDuplexGroupsInOneBankAreReportedOnTheFirstRunOnly) {
    for (bool duplex : {false, true}) {
        MSG_SINK::get().clear();
        std::vector<HSSI_XCVR_CHANNEL*> bank;
        for (int32_t id : {1, 2, 3}) {
            const std::string tag = std::to_string(id) + (duplex ? "d" : "s");
            // Each channel has its own group, PLL cell and merge id, which makes three separate
            // PLLs, one above the limit of two.
            HSSI_XCVR_CHANNEL* channel = record(group(), "ch" + tag, {f.cell("HSSI_CDR_PLL", "cdr" + tag)}, {id});
            // The paired cell is what makes a channel duplex. Without it the same three PLLs are
            // accepted.
            if (duplex) CHANNEL_ACCESS::paired_cell(channel) = f.cell("HSSI_RX_CHANNEL_CLUSTER", "rx" + tag);
            bank.push_back(channel);
        }
        bank_plls().check_bank_pll_usage(bank);
        EXPECT_EQ(posted_message_ids(), duplex ? std::vector<unsigned>{SIX_PACK} : std::vector<unsigned>{});
        if (duplex) {
            EXPECT_NE(posted_message_text(0).find("more than two CMU PLLs"), std::string::npos);
        }
    }
    MSG_SINK::get().clear();
    // The bank below has the same make-up as the one just reported, three ids with duplex
    // channels, so only the run count differs.
    CHECKER_STATE_ACCESS::run_count() = 1;
    std::vector<HSSI_XCVR_CHANNEL*> bank;
    for (int32_t id : {1, 2, 3}) {
        HSSI_XCVR_CHANNEL* channel = record(group(), "late" + std::to_string(id), {f.cell("HSSI_CDR_PLL", "c")}, {id});
        CHANNEL_ACCESS::paired_cell(channel) = f.cell("HSSI_RX_CHANNEL_CLUSTER", "rx_late" + std::to_string(id));
        bank.push_back(channel);
    }
    bank_plls().check_bank_pll_usage(bank);
    EXPECT_TRUE(posted_message_ids().empty());
}

TEST_F(CHANNEL_RULES, SharedMergeIdsCountAsOnePll) {
    std::vector<HSSI_XCVR_CHANNEL*> bank;
    // Ids 5, 5 and 6 make two PLLs over three channels, which is allowed. The cells are separate
    // objects, so the merge id does the counting.
    for (int32_t i : {0, 1, 2})
        bank.push_back(record(group(), "lc" + std::to_string(i), {f.cell("HSSI_LC_PLL", "lc")}, {i < 2 ? 5 : 6}));
    bank_plls().check_bank_pll_usage(bank);
    EXPECT_TRUE(posted_message_ids().empty());
    // Id 7 is the third PLL. These channels have no paired cell, so unlike CDR PLLs, LC PLLs are
    // counted for simplex channels as well.
    bank.push_back(record(group(), "lc3", {f.cell("HSSI_LC_PLL", "lc3")}, {7}));
    bank_plls().check_bank_pll_usage(bank);
    EXPECT_EQ(posted_message_ids(), std::vector<unsigned>{SIX_PACK});
}

TEST_F(CHANNEL_RULES, MoreX1ChannelsThanTheBankCanUseAreReportedWithTheUsableCount) {
    // One at the limit and one above it.
    for (size_t channels : {6u, 7u}) {
        MSG_SINK::get().clear();
        HSSI_XCVR_GROUP* g = group();
        for (size_t i = 0; i < channels; ++i)
            record(g, "x" + std::to_string(channels) + "_" + std::to_string(i), {f.cell("HSSI_LC_PLL", "lc")}, {1});
        // The bank holds just one channel of the group, yet the message lists all seven. The count
        // is therefore taken over the group and not over the bank that was passed in.
        bank_plls().check_bank_pll_usage({g->xcvr_channels().front()});
        if (channels == 6) {
            EXPECT_TRUE(posted_message_ids().empty());
            continue;
        }
        ASSERT_EQ(posted_message_ids(), std::vector<unsigned>{X1_OVER_CAPACITY});
        // The channel names come in member order, each with a space after it, which is why there
        // are two spaces in front of the verb.
        EXPECT_NE(posted_message_text(0).find("x7_0 x7_1 x7_2 x7_3 x7_4 x7_5 x7_6  are driven"), std::string::npos)
            << posted_message_text(0);
        EXPECT_NE(posted_message_text(0).find("only 6 of"), std::string::npos);
    }
}

// --- hard IP

TEST_F(CHANNEL_RULES, AHipChannelOneRowAboveAHipSiteWarnsItsIoCellsAndListsTheSites) {
    HSSI_CHANNEL_SET* strip = checker->strip_or_create(0);
    FPP_LOCATION* site = f.location("HSSI_TX_CHANNEL_CLUSTER", "site", 3, 10);
    FPP_LOCATION* io = f.location("IO_CLUSTER", "site_io", 3, 10);
    site->add_child(io);
    // The user's I/O cell is placed on the cluster below the HIP site, so the warning has a cell
    // to name.
    f.cell("IO_CLUSTER", "user_io")->place(io);
    // Index 0 leads to position 0 of the strip's channels, where the record with the text PIN_HIP0
    // is put below.
    CHECKER_ACCESS::channel_location_index(checker)[site] = 0;
    SET_ACCESS::hip_sites(strip).push_back(site);
    HSSI_XCVR_CHANNEL* device_record = record(group(), "device_ch0");
    CHANNEL_ACCESS::location_text(device_record) = "PIN_HIP0";
    SET_ACCESS::channels(strip) = {device_record};

    HSSI_XCVR_CHANNEL* channel = record(group(), "hip_ch");
    // On the HIP site itself there is nothing to report, and no propagation is started.
    HSSI_HIP_RULES(*checker, checker->report()).check_hip_locations(channel, site);
    EXPECT_TRUE(posted_message_ids().empty());
    EXPECT_EQ(fpp_propagate_call_count(), 0);

    HSSI_HIP_RULES(*checker, checker->report())
        .check_hip_locations(channel, f.location("HSSI_TX_CHANNEL_CLUSTER", "above", 3, 11));
    // One row up, at y 11 against 10, the check propagates once and posts two messages: the I/O
    // cell first, the list of HIP sites second.
    EXPECT_EQ(fpp_propagate_call_count(), 1);
    ASSERT_EQ(posted_message_ids().size(), 2u);
    EXPECT_NE(posted_message_text(0).find("user_io"), std::string::npos);
    EXPECT_EQ(posted_message_ids()[1], HIP_ILLEGAL_LOCATION);
    EXPECT_NE(posted_message_text(1).find("The HIP locations are  PIN_HIP0."), std::string::npos)
        << posted_message_text(1);
    // The record was made by record() and is owned by the model, so the strip gives it up before
    // the teardown.
    SET_ACCESS::channels(strip).clear();
}

TEST_F(CHANNEL_RULES, AnotherChannelOnALocationAHipGroupWillTakeIsReportedOnZcOnly) {
    // Six neighbouring sites at y 0 to 5, so the hard-IP group has room above the site it starts
    // from.
    for (int32_t y = 0; y < 6; ++y) f.location("HSSI_TX_CHANNEL_CLUSTER", "tx" + std::to_string(y), 1, y);
    FPP_LOCATION* site = f.fpp_device.get_location("tx2");
    SET_ACCESS::hip_sites(checker->strip_or_create(0)).push_back(site);
    HSSI_XCVR_GROUP* hip = group();
    GROUP_ACCESS::flags(hip) = {.hard_ip = true};
    // Four channels, of which only the first is constrained, to tx2. The check has to work out
    // that the group will take tx2 to tx5.
    for (int32_t i = 0; i < 4; ++i) record(hip, "hip" + std::to_string(i));
    constrain(hip->xcvr_channels().front()->cell(), site);
    HSSI_XCVR_GROUP* other = group();
    // tx3 is within that range and will be needed by the hard-IP group, while tx1 lies below its
    // start and remains free for others.
    constrain(record(other, "on_third")->cell(), f.fpp_device.get_location("tx3"));
    constrain(record(other, "past_the_group")->cell(), f.fpp_device.get_location("tx1"));

    // Same design for both families. The one that must stay silent comes first.
    for (const auto& [family, base, reported] : {std::tuple{54, 54, false}, {52, 52, true}}) {
        MSG_SINK::get().clear();
        DEV_DEVICE_RECORD device;
        // The device number is derived from the family, so the two passes register two different
        // devices.
        device.device = static_cast<DEV_DEVICE_ENUM>(500 + family);
        device.family = static_cast<DEV_FAMILY_ENUM>(family);
        dev_part_manager_add_device(device);
        dev_family_manager_add_family(device.family, static_cast<DEV_FAMILY_ENUM>(base), "");
        // The family has to be registered before the check runs, and the device has to point to
        // it, because the rule looks at the family of the current device.
        dev_device_set_basic_info(f.dev_device,
                                  std::make_unique<DEV_BASIC_INFO>(DEV_PART_ENUM{}, device.family, device.device));
        HSSI_HIP_RULES(*checker, checker->report()).check_tx_on_hip_locations();
        if (!reported) {
            EXPECT_TRUE(posted_message_ids().empty());
            continue;
        }
        ASSERT_EQ(posted_message_ids(), std::vector<unsigned>{TX_ON_HIP_LOCATION});
        // Only the channel on tx3 is named. There is one message, so the one on tx1 caused none.
        EXPECT_NE(posted_message_text(0).find("< on_third >"), std::string::npos);
        EXPECT_NE(posted_message_text(0).find("< tx3 >"), std::string::npos);
    }
}

TEST_F(CHANNEL_RULES, ACvpHardIpOnANonCvpSiteIsOfferedTheCvpSitesOrNone) {
    for (bool device_has_cvp : {true, false}) {
        MSG_SINK::get().clear();
        const std::string tag = device_has_cvp ? "c" : "n";
        HSSI_CHANNEL_SET* strip = checker->strip_or_create(0);
        // Both passes use the same strip, so the sites of the first must go before the second adds
        // its own.
        SET_ACCESS::hip_sites(strip).clear();
        SET_ACCESS::channels(strip).clear();
        const FPP_SYMBOL cvp = FPP_SYMBOL::use("CVP_HIP");
        for (int32_t i = 0; i < 2; ++i) {
            const std::string name = tag + std::to_string(i);
            FPP_LOCATION* cluster = f.location("HSSI_PCIE_HIP_CLUSTER", "hip_" + name, 1, 10 * i);
            FPP_LOCATION* site = f.location("HSSI_TX_CHANNEL_CLUSTER", "site_" + name, 1, 10 * i);
            FPP_LOCATION* block =
                f.location(CHECKER_ACCESS::types(checker).HARD_IP.cname(), "block_" + name, 1, 10 * i);
            cluster->add_child(site);
            cluster->add_child(block);
            // Of the two sites only the second can take CvP, and on the device without CvP neither
            // can.
            if (device_has_cvp && i == 1) block->add_resource(FPP_RESOURCE::create_simple(cvp, FPP_VAL(), 1, 0), false);
            CHECKER_ACCESS::channel_location_index(checker)[site] = i;
            SET_ACCESS::hip_sites(strip).push_back(site);
            HSSI_XCVR_CHANNEL* device_record = record(group(), "device_" + name);
            CHANNEL_ACCESS::location_text(device_record) = "PIN_" + std::to_string(i);
            SET_ACCESS::channels(strip).push_back(device_record);
            // Entered twice because a channel takes two positions: the pin of site i is looked up
            // at position 2 x i, so site 1 needs position 2 filled.
            SET_ACCESS::channels(strip).push_back(device_record);
        }
        FPP_CELL* hip_cluster = f.cell("HSSI_PCIE_HIP_CLUSTER", "user_hip_" + tag);
        HSSI_XCVR_CHANNEL* channel = record(group(), "pcie_" + tag);
        hip_cluster->add_child(channel->cell());
        FPP_CELL* core = f.cell(CHECKER_ACCESS::types(checker).HARD_IP.cname(), "core_" + tag);
        hip_cluster->add_child(core);

        HSSI_HIP_RULES(*checker, checker->report()).check_hip_locations(channel, strip->hip_sites().front());
        EXPECT_TRUE(posted_message_ids().empty());  // CvP is not enabled
        // From here on the user's core asks for CvP. The same call as above now has something to
        // object to.
        core->add_requirement(FPP_REQUIREMENT(cvp, FPP_VAL(), 1, 0));
        // The second site is right when it has the resource. On the device without CvP it is as
        // wrong as the first, so a message is expected there.
        HSSI_HIP_RULES(*checker, checker->report()).check_hip_locations(channel, strip->hip_sites().back());
        EXPECT_EQ(posted_message_ids().empty(), device_has_cvp);  // the CvP site itself, where there is one
        MSG_SINK::get().clear();
        HSSI_HIP_RULES(*checker, checker->report()).check_hip_locations(channel, strip->hip_sites().front());
        ASSERT_EQ(posted_message_ids().size(), 1u);
        if (device_has_cvp) {
            EXPECT_EQ(posted_message_ids().front(), HIP_NOT_CVP_LOCATION);
            EXPECT_NE(posted_message_text(0).find("pin \"PIN_0\""), std::string::npos);
            // The offered pin is that of the second site, the one with the resource. The list puts
            // a space in front of each pin.
            EXPECT_NE(posted_message_text(0).find("to pin \" PIN_1\""), std::string::npos) << posted_message_text(0);
        } else {
            EXPECT_EQ(posted_message_ids().front(), HIP_NOT_CVP_LOCATION_NOT_FOUND);
        }
        // The records belong to the model, so the strip must not keep them past the end of the
        // pass.
        SET_ACCESS::channels(strip).clear();
    }
}

TEST_F(CHANNEL_RULES, AnAtxPllThatCannotReachItsHardIpNamesTheFirstOneThatCan) {
    // Registers the name under a port type number, so that the symbol made from the name in the
    // next line can be recognised as the PLL's clock output.
    dsym_register_output_port_type(4361, "ATX_CLK_OUT");
    const FPP_SYMBOL atx_out = FPP_SYMBOL::use("ATX_CLK_OUT[0]");
    const std::string hip_type = CHECKER_ACCESS::types(checker).HARD_IP.cname();
    FPP_LOCATION* hip_block = f.location(hip_type, "hip_block", 1, 0);
    FPP_LOCATION* far_block = f.location(hip_type, "far_block", 1, 50);
    // Makes a route over one wire from a chosen output port. The port is a parameter because the
    // test is about which output the route starts from.
    auto route = [&](FPP_LOCATION* from, FPP_SYMBOL port, FPP_LOCATION* to) {
        FPP_RR_NODE* wire = FPP_RR_NODE::create(&f.fpp_device, true);
        FPP_RR_NODE::create(from, port, false, true)->add_fanout(wire);
        wire->add_fanout(FPP_RR_NODE::create(to, FPP_SYMBOL::use("IN"), false, true));
    };
    FPP_LOCATION* reaching = f.location("HSSI_LC_PLL", "atx_reaching", 1, 1);
    route(reaching, atx_out, hip_block);
    // Wired to the hard IP, but not from the PLL's clock output.
    FPP_LOCATION* other_port = f.location("HSSI_LC_PLL", "atx_other_port", 1, 40);
    // This PLL is wired to both hard-IP blocks, so a check that ignored the port would find a
    // connection in each case.
    route(other_port, FPP_SYMBOL::use("TEST_OUT[0]"), hip_block);
    route(other_port, FPP_SYMBOL::use("TEST_OUT[0]"), far_block);

    struct CASE {
        FPP_LOCATION* pll_at;
        FPP_LOCATION* hip_at;
        bool reported;
    };
    // The second case is the finding: hip_block can be reached from the clock output of
    // atx_reaching, so there is a location to suggest. For far_block no such PLL location exists,
    // and nothing is posted.
    const std::vector<CASE> cases = {
        {reaching, hip_block, false},
        {other_port, hip_block, true},
        {other_port, far_block, false},  // no ATX location reaches that hard IP: nothing to offer
    };
    int n = 0;
    for (const CASE& c : cases) {
        MSG_SINK::get().clear();
        const std::string tag = std::to_string(n++);
        FPP_CELL* pll = f.cell("HSSI_LC_PLL", "atx_pll" + tag);
        HSSI_XCVR_GROUP* g = group();
        HSSI_XCVR_CHANNEL* channel = record(g, "pcie" + tag, {pll}, {1});
        FPP_CELL* hip_cluster = f.cell("HSSI_PCIE_HIP_CLUSTER", "hip_cluster" + tag);
        hip_cluster->add_child(channel->cell());
        FPP_CELL* core = f.cell(hip_type, "core" + tag);
        hip_cluster->add_child(core);
        // This check goes by where the cells are placed, so the test places them and does not use
        // constrain().
        pll->place(c.pll_at);
        core->place(c.hip_at);
        HSSI_HIP_RULES(*checker, checker->report()).check_lc_pll_to_hip_connection(g);
        if (!c.reported) {
            EXPECT_TRUE(posted_message_ids().empty()) << tag;
        } else {
            ASSERT_EQ(posted_message_ids(), std::vector<unsigned>{LC_PLL_TO_HIP_NO_CONN}) << tag;
            EXPECT_NE(posted_message_text(0).find("atx_pll" + tag), std::string::npos) << posted_message_text(0);
            // The message names the PLL cell, the location it is on and the location that would
            // work.
            EXPECT_NE(posted_message_text(0).find("atx_other_port"), std::string::npos) << posted_message_text(0);
            EXPECT_NE(posted_message_text(0).find("atx_reaching"), std::string::npos) << posted_message_text(0);
        }
        // The cases share their locations: atx_other_port and hip_block both occur twice. They
        // have to be vacated before the next pass places its own cells there.
        pll->unplace();
        core->unplace();
    }
}

}  // namespace
