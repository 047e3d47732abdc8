// The rule checks after placement: the entry and its strip dispatcher, the hard-IP and PIPE rules of MK
// strips, ATX PLL spacing and reference-clock banks, and the bank channel mix and PLL sharing rules.
#include "checker/hssi_atom_bit_vector.h"
#include "checker/hssi_atx_spacing_rules.h"
#include "checker/hssi_bank_mix_rules.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_hip_strip_rules.h"
#include "checker/hssi_legality_checker_if.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_pm_mk2_tx_path_link.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/vtl/vtl_enum_translator_testing.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/hssi_checker_process_state_test_access.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// The tests compare the whole list of posted ids in order, so a message too many, too few or out
// of turn fails them.
constexpr unsigned HIP_SAME_BANK_DATA_LIMIT = 19269;
constexpr unsigned PCS_MASTER_WITHIN_HIP = 19299;
constexpr unsigned PCS_BONDING_ACROSS_HIP = 19776;
constexpr unsigned PIPE_MASTER_NOT_LEGAL = 18510;
constexpr unsigned HIP_LC_PLLS_TOO_CLOSE = 18138;
constexpr unsigned PIPE_ATX_PLLS_TOO_CLOSE = 18782;
constexpr unsigned ATX_PLLS_TOO_CLOSE = 18234;
constexpr unsigned ATX_FPLL_TOO_CLOSE = 18499;
constexpr unsigned REFCLK_ATX_FPLL_LOCATION = 18708;
constexpr unsigned SDI_OTN_REFCLK_LOCATION = 18703;
constexpr unsigned JTILE_GT_LIMIT = 20036;
constexpr unsigned WTILE_GT_LIMIT = 20055;
constexpr unsigned DYNAMIC_RECONFIG_PLL = 19427;
constexpr unsigned PCIE_WITH_SDI_OTN = 19834;
constexpr unsigned MCGB_NEXT_TO_GT_ATX = 19960;

// A legality checker that finds every ATX pair too close (needing 6) and every fPLL too close, and
// keeps the fPLL atoms it was asked about.
struct STRICT_LEGALITY_CHECKER : QUIET_LEGALITY_CHECKER {
    // The answer does not depend on the atoms or the distance. What the rule posts is then decided
    // only by which pairs it chooses to ask about.
    bool hssi_are_atx_plls_too_close(const CDB_ATOM_NODE*, const CDB_ATOM_NODE*, int32_t, int32_t& required, bool,
                                     bool) override {
        required = 6;
        return true;
    }
    // The atom is noted before the answer, so the list shows each question the rule asked.
    bool hssi_pll_feeds_channel_within_50mhz(const CDB_ATOM_NODE*, const CDB_ATOM_NODE* fpll) override {
        asked_fplls.push_back(fpll);
        return true;
    }
    // Kept in the order of asking, which is itself checked: the fPLL above an ATX PLL comes before
    // the one below.
    std::vector<const CDB_ATOM_NODE*> asked_fplls;
};
// A provider is a plain function without arguments, so the checker it hands out has to be
// reachable from here. use_strict() sets it before it installs the provider.
STRICT_LEGALITY_CHECKER* strict_checker = nullptr;
HSSI_LEGALITY_CHECKER_IF* provide_strict() { return strict_checker; }
// The one object is static and so outlives the fixtures that install this provider.
HSSI_LEGALITY_CHECKER_IF* provide_quiet() {
    static QUIET_LEGALITY_CHECKER quiet;
    return &quiet;
}

struct POST_RULES : ::testing::Test {
    // The family number chooses the family mode: 54, the default, runs the rules in mode 1, and
    // the derived fixture takes 52 for mode 2.
    explicit POST_RULES(int family = 54) : fixture(std::make_unique<CHECKER_FIXTURE>(family)) {
        // The message sink is shared by the whole process. Without the clearing, messages of an
        // earlier test would show up in ids().
        MSG_SINK::get().set_echo(false);
        MSG_SINK::get().clear();
        f = fixture.get();
        holder = f->acquire();
        checker = holder->checker();
        // The provider is process-wide too, so the one found here is kept and put back by the
        // destructor.
        previous_provider = hssi_set_legality_checker_provider(provide_quiet);
        // The whole-design checks after the strip rules read the current part.
        use_part(0, 0);
    }
    // Both settings outlive the fixture unless undone. The body runs before the members are
    // destroyed, so the current device is let go while the fixture that holds it still exists.
    ~POST_RULES() override {
        hssi_set_legality_checker_provider(previous_provider);
        dmgr_utility_set_current_device(nullptr);
    }

    // The current part gets the speed grade, tile kind and traits.
    void use_part(int marketing_speed, int sip_tile) {
        // Each call registers part 777 again with the new values and points the device at it, so a
        // test can change the speed grade or tile kind between two judgements.
        DEV_PART_RECORD part;
        part.part = static_cast<DEV_PART_ENUM>(777);
        part.name = "PART_777";
        part.marketing_speed = marketing_speed;
        part.sip_tile = sip_tile;
        dev_part_manager_add_part(part);
        dev_device_set_basic_info(f->dev_device,
                                  std::make_unique<DEV_BASIC_INFO>(part.part, DEV_FAMILY_ENUM{}, DEV_DEVICE_ENUM{}));
    }

    // The cell is tied to a node of the netlist. Tests that write parameters need this, since
    // set_enum() and set_rate() write to the cell's atom and not to the cell.
    FPP_CELL* atom_cell(const std::string& type, const std::string& name, int atom_type = 0) {
        return f->framework.create_cell(
            sym(type.c_str()),
            cdb_atom_netlist_create_node(f->netlist, name, static_cast<CDB_ATOM_TYPE>(atom_type), DEV_ELEMENT_ENUM{}));
    }
    CDB_ATOM_NODE* atom(const FPP_CELL* cell) { return f->framework.get_atom_from_fpp_cell(cell); }
    // A failed assertion in a void helper ends only the helper. The test itself runs on, with the
    // failure recorded.
    void set_enum(const FPP_CELL* cell, uint32_t id, int value) {
        ASSERT_TRUE(cga_current_interface()->set_enum_data(atom(cell), id, value));
    }
    // A rate is stored as a 64-bit vector, as the values used here, such as 6442450945, do not fit
    // in 32 bits.
    void set_rate(const FPP_CELL* cell, uint32_t id, uint64_t value) {
        ASSERT_TRUE(hssi_set_atom_bit_vector_param(atom(cell), id, value, 64));
    }

    // A device channel at the point with the channel index, appended to the strip as its TX record
    // (and a record without location for its RX side).
    FPP_LOCATION* channel(HSSI_CHANNEL_SET* strip, int32_t index, int x, int y,
                          const std::string& name = std::string()) {
        // The default name comes from the index alone. A test that fills several strips passes
        // names of its own, such as s1ch0, to keep the locations apart.
        FPP_LOCATION* location =
            f->location("HSSI_TX_CHANNEL_CLUSTER", name.empty() ? "ch" + std::to_string(index) : name, x, y);
        // Each call adds two records, so when a strip is filled from index 0 upward, channel c has
        // its TX record at 2c and the other at 2c + 1: channel 5 takes records 10 and 11.
        for (FPP_LOCATION* at : {location, static_cast<FPP_LOCATION*>(nullptr)}) {
            HSSI_XCVR_CHANNEL* record = HSSI_XCVR_CHANNEL::construct_from_location(
                HSSI_CHECKER_CHANNEL_MODEL(*checker), at, HSSI_CLUSTER_CLASS::CHANNEL, HSSI_CHANNEL_KIND::TX, nullptr,
                nullptr);
            CHECKER_ACCESS::device_channels(checker).insert(record);
            SET_ACCESS::channels(strip).push_back(record);
        }
        // The index is stored by location and is not derived from the place in the strip's list.
        // The caller has to keep the two in step, or leave them apart on purpose, as the W-tile
        // test does.
        CHECKER_ACCESS::channel_location_index(checker)[location] = index;
        return location;
    }
    // A placed TX buffer of the rate under the channel location, which then holds a cell of its own.
    FPP_CELL* tx_buffer(FPP_LOCATION* at, uint64_t rate, int atom_type = 139) {
        // A channel location that already holds a cell keeps it, so a group member placed there
        // before stays its occupant. With a second cell the rules could meet the wrong one first.
        if (at->get_cells().empty()) f->cell("HSSI_TX_CHANNEL_CLUSTER", at->name() + "_occupant")->place(at);
        FPP_LOCATION* leaf = f->location("HSSI_PMA_TX_BUF", at->name() + "_txbuf", at->x(), at->y());
        at->add_child(leaf);
        FPP_CELL* buffer = atom_cell("HSSI_PMA_TX_BUF", at->name() + "_buf", atom_type);
        buffer->place(leaf);
        // The parameter that takes the rate depends on the atom type: 4624 for type 139, 4540 for
        // any other.
        set_rate(buffer, atom_type == 139 ? 4624 : 4540, rate);
        return buffer;
    }

    HSSI_XCVR_GROUP* group() { return new_model_group(checker); }
    // A design member of the group, its cell placed at `at` when given.
    HSSI_XCVR_CHANNEL* member(HSSI_XCVR_GROUP* in, const std::string& name, FPP_LOCATION* at,
                              std::vector<FPP_CELL*> plls = {}) {
        // Without a location the cell stays unplaced, which is enough for rules that look only at
        // the PLL cells of a group.
        FPP_CELL* cell = f->cell("HSSI_TX_CHANNEL_CLUSTER", name);
        if (at != nullptr) cell->place(at);
        HSSI_XCVR_CHANNEL::CELL_FACTS facts;
        facts.pll_cells = std::move(plls);
        HSSI_XCVR_CHANNEL* made = HSSI_XCVR_CHANNEL::construct_from_cell(
            HSSI_CHECKER_CHANNEL_MODEL(*checker), cell, HSSI_CLUSTER_CLASS::CHANNEL, HSSI_CHANNEL_KIND::TX, facts);
        // The record is entered in the design's set, under its cell, and in both directions
        // between record and group. A rule may start from a cell, a record or a group, and a
        // missing link would hide the member from it. Members keep their order of creation, and
        // some rules look at the first one.
        CHECKER_ACCESS::design_channels(checker).insert(made);
        CHECKER_ACCESS::cell_channels(checker)[cell] = made;
        CHANNEL_ACCESS::group(made) = in;
        GROUP_ACCESS::xcvr_channels(in).push_back(made);
        return made;
    }
    // A PIPE master at `at`: a group whose master source is found, its first member at the location below
    // a hard-IP cluster, with one output pad, a bonding cell list and a Gen3 PCS child.
    HSSI_XCVR_CHANNEL* pipe_master(FPP_LOCATION* at, const std::string& pad) {
        FPP_LOCATION* hip_cluster = f->location("HSSI_PCIE_HIP_CLUSTER", "hip_cluster");
        // The location becomes a child of the hard-IP cluster, so the cluster is found by walking
        // up from where the master is placed.
        hip_cluster->add_child(at);
        f->add_pad(at, pad, true);
        HSSI_XCVR_GROUP* pipe = group();
        GROUP_ACCESS::flags(pipe) = {.master_source_found = true};
        // An index into the group's members; the master made next is the first, so it is number 0.
        GROUP_ACCESS::master_channel_index(pipe) = 0;
        HSSI_XCVR_CHANNEL* master = member(pipe, "master", at);
        bonding_lists.push_back(HSSI_CELL_GROUP{master->cell()});
        CHANNEL_ACCESS::bonding_cells(master) = &bonding_lists.back();
        static FPP_SYMBOL g3pcs;
        FPP_CELL* pcs = f->framework.create_cell(
            hssi_fpp_symbol_of_element(g3pcs, 3383),
            cdb_atom_netlist_create_node(f->netlist, "g3pcs", CDB_ATOM_TYPE{}, DEV_ELEMENT_ENUM{}));
        master->cell()->add_child(pcs);
        set_enum(pcs, 16284, 2);
        return master;
    }
    // A hard IP behind the site: a cell at the site, and at the site's grandparent a hard-IP cell with a
    // core (its atom returned) and `tx_channels` TX channel clusters.
    FPP_CELL* hard_ip(FPP_LOCATION* site, int tx_channels, const std::string& name = "hip") {
        // The chain is cluster, block, site, so the site's grandparent is the cluster on which the
        // hard-IP cell is placed. The names are built from `name`, which lets one test hold
        // several hard IPs.
        FPP_LOCATION* cluster = f->location("HSSI_PCIE_HIP_CLUSTER", name + "_site_cluster");
        FPP_LOCATION* block = f->location("HSSI_PCIE_HIP_BLOCK", name + "_block");
        cluster->add_child(block);
        block->add_child(site);
        // A site that is already occupied keeps its cell. Otherwise the cell gets the name that
        // the tile-sharing test looks for in its message.
        if (site->get_cells().empty()) f->cell("HSSI_TX_CHANNEL_CLUSTER", name + "_at_site")->place(site);
        FPP_CELL* hip = f->cell("HSSI_PCIE_HIP_CLUSTER", name);
        hip->place(cluster);
        FPP_CELL* core = f->framework.create_cell(
            CHECKER_ACCESS::types(checker).HARD_IP,
            cdb_atom_netlist_create_node(f->netlist, name + "_core", CDB_ATOM_TYPE{}, DEV_ELEMENT_ENUM{}));
        // The core hangs below the hard-IP cell, so a caller that holds only the returned core
        // reaches that cell through its parent().
        hip->add_child(core);
        // These clusters are not placed; it is their number that tells how many channels the hard
        // IP has.
        for (int i = 0; i < tx_channels; ++i)
            hip->add_child(f->cell("HSSI_TX_CHANNEL_CLUSTER", name + "_ch" + std::to_string(i)));
        return core;
    }

    std::vector<unsigned> ids() const { return posted_message_ids(); }

    // A rule family over the current checker, built at the call as the checker's own callers build it.
    HSSI_HIP_STRIP_RULES hip_rules() { return {*checker, checker->report()}; }
    HSSI_ATX_SPACING_RULES atx_rules() { return {*checker, checker->report()}; }
    HSSI_BANK_MIX_RULES bank_rules() { return {*checker, checker->report()}; }

    // Held by pointer so that a test can replace it between its cases. f and checker point into it
    // and must be set again after each replacement.
    std::unique_ptr<CHECKER_FIXTURE> fixture;
    CHECKER_FIXTURE* f = nullptr;
    HSSI_ERROR_MESSAGE_SINGLETON* holder = nullptr;
    HSSI_ERROR_MESSAGE_CHECKER* checker = nullptr;
    HSSI_LEGALITY_CHECKER_PROVIDER previous_provider = nullptr;
    // The records keep pointers to these lists. A deque does not move its elements when more are
    // pushed at the end, so those pointers stay valid, which a vector would not promise.
    std::deque<HSSI_CELL_GROUP> bonding_lists;
};

struct POST_RULES_MODE_2 : POST_RULES {
    POST_RULES_MODE_2() : POST_RULES(52) {}
};

// --- entry and dispatcher

TEST_F(POST_RULES, TheDisableSwitchPassesWithoutRunningAnything) {
    // With the switch on, the run passes and the pass counter stays at 0. The first pass, on which
    // several rules post, is thus not used up.
    cfg_set_on("hssi_disable_post_place_check");
    EXPECT_TRUE(holder->post_placement_checks());
    EXPECT_EQ(CHECKER_ACCESS::post_check_pass(checker), 0);
    cfg_set_value("hssi_disable_post_place_check", "off");
    EXPECT_TRUE(holder->post_placement_checks()) << "an empty strip list passes";
    EXPECT_TRUE(holder->post_placement_checks());
    EXPECT_EQ(CHECKER_ACCESS::post_check_pass(checker), 2) << "and every run counts";
    EXPECT_TRUE(ids().empty());
}

// A failed PIPE master on an MK strip keeps the later MK2 strips from their bank and PLL-sharing rules
// until the next MK strip starts afresh; the failure reaches the caller on the first pass only.
TEST_F(POST_RULES_MODE_2, APipeMasterFailureHoldsTheLaterChainsUntilTheNextMkStrip) {
    // Speed grade 6 lets the PIPE master rule judge, and tile kind 1 chooses the bank rule that
    // warns for the GT banks below.
    use_part(6, 1);
    HSSI_CHANNEL_SET* strips[4];
    const int strip_y[4] = {10, 150, 300, 10};
    const int strip_x[4] = {0, 0, 0, 60};
    for (int i = 0; i < 4; ++i) strips[i] = checker->strip_or_create(i);
    // The order MK, MK2, MK, MK2 gives one MK2 strip behind a failing MK strip and one behind an
    // MK strip that passes.
    SET_ACCESS::type(strips[0]) = SET_ACCESS::type(strips[2]) = HSSI_STRIP_TYPE::MK;
    SET_ACCESS::type(strips[1]) = SET_ACCESS::type(strips[3]) = HSSI_STRIP_TYPE::MK2;

    // The PIPE master on strip 0: a Gen3 PCS below a hard-IP cluster, with one output pad.
    FPP_LOCATION* master_at = channel(strips[0], 0, strip_x[0], strip_y[0]);
    pipe_master(master_at, "master_pad");

    // Five channels of a GT group in one bank of each MK2 strip: tile kind 1 warns for each bank judged.
    for (int s : {1, 3}) {
        FPP_LOCATION* bank = f->location("IO_BANK", "bank_of_strip_" + std::to_string(s));
        HSSI_XCVR_GROUP* gt = group();
        for (int c = 0; c < 5; ++c) {
            FPP_LOCATION* at =
                channel(strips[s], c, strip_x[s], strip_y[s] + c, "s" + std::to_string(s) + "ch" + std::to_string(c));
            // The IO cluster joins a channel to its bank: it is added as a child of both, so the
            // bank can be found from the channel.
            FPP_LOCATION* io = f->location("IO_CLUSTER", at->name() + "_io");
            at->add_child(io);
            bank->add_child(io);
            CHANNEL_ACCESS::flags(member(gt, at->name() + "_cell", at)).gt_channel = true;
        }
    }

    // The MK strip 2 starts its chain afresh, and its verdict is the answer.
    EXPECT_TRUE(holder->post_placement_checks());
    // Strip 0 fails and strip 1 is held, so its bank is not named although it has the same five GT
    // channels. Strip 2 passes and starts afresh, and strip 3 is judged and warns.
    ASSERT_EQ(ids(), (std::vector<unsigned>{PIPE_MASTER_NOT_LEGAL, WTILE_GT_LIMIT}));
    EXPECT_NE(posted_message_text(0).find("< master_pad >"), std::string::npos);
    EXPECT_NE(posted_message_text(1).find("< bank_of_strip_3 >"), std::string::npos);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR) << "the error leaves the status alone";

    MSG_SINK::get().clear();
    EXPECT_TRUE(holder->post_placement_checks()) << "the PIPE rule posts on the first pass only";
    // With no failure on strip 0 this time, strip 1 is no longer held, and both MK2 strips warn
    // for their banks.
    EXPECT_EQ(ids(), (std::vector<unsigned>{WTILE_GT_LIMIT, WTILE_GT_LIMIT}));
    EXPECT_EQ(CHECKER_ACCESS::post_check_pass(checker), 2);

    // Without a later MK strip the failure holds every MK2 strip and reaches the caller.
    MSG_SINK::get().clear();
    // No MK strip follows strip 0 now, so nothing clears its failure: strips 1 to 3 are all held
    // and the run answers false.
    SET_ACCESS::type(strips[2]) = HSSI_STRIP_TYPE::MK2;
    // Set back to the first pass, as the PIPE rule would otherwise stay silent and leave nothing
    // to hold.
    CHECKER_ACCESS::post_check_pass(checker) = 0;
    EXPECT_FALSE(holder->post_placement_checks());
    EXPECT_EQ(ids(), (std::vector<unsigned>{PIPE_MASTER_NOT_LEGAL}));
}

TEST_F(POST_RULES_MODE_2, APipeMasterIsJudgedOnSlowPartsOnly) {
    HSSI_CHANNEL_SET* strip = checker->strip_or_create(0);
    HSSI_XCVR_GROUP* pipe = pipe_master(channel(strip, 0, 0, 10), "pad")->group();

    // Grade 5 passes with the master in the same place that fails under grade 6 below.
    use_part(5, 0);
    EXPECT_TRUE(hip_rules().check_pipe_master_location(0));
    use_part(6, 0);
    GROUP_ACCESS::master_channel_index(pipe) = 1;  // past the members: no master to judge
    EXPECT_TRUE(hip_rules().check_pipe_master_location(0));
    GROUP_ACCESS::master_channel_index(pipe) = 0;
    // Only the speed grade and the master index differ from the two calls that passed, so the
    // place itself was wrong all along.
    EXPECT_FALSE(hip_rules().check_pipe_master_location(0));
    EXPECT_EQ(ids(), (std::vector<unsigned>{PIPE_MASTER_NOT_LEGAL}));
}

// --- hard-IP and PIPE rules of MK strips

TEST_F(POST_RULES, AHardIpJudgesTheDataRateOfTheChannelsItSharesABankWith) {
    struct CASE {
        int tx_channels;
        int judged_channel;
        uint64_t rate;
        bool warns;
    };
    // The limit lies at 6442450944, which is 6 * 2^30: that rate passes and one more warns. Which
    // channels are judged depends on the hard IP's channel count: with 16, channel 17 is judged
    // and 8 is not; with 3 and 15, channels 11 and 8 are; with 17, channel 9 is and 16 is not;
    // with 2, channel 8 is not.
    const std::vector<CASE> cases = {
        {16, 16, 6442450944, false}, {16, 17, 6442450945, true}, {16, 8, 6442450945, false},  {3, 11, 6442450945, true},
        {15, 8, 6442450945, true},   {17, 9, 6442450945, true},  {17, 16, 6442450945, false}, {2, 8, 6442450945, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.tx_channels) + " channels, channel " + std::to_string(c.judged_channel));
        // The old fixture is destroyed before the new one is built. Assignment alone would
        // construct the new one first, and two would then exist at once over the same process-wide
        // checker.
        fixture.reset();
        fixture = std::make_unique<CHECKER_FIXTURE>();
        f = fixture.get();
        checker = f->acquire()->checker();
        MSG_SINK::get().clear();
        HSSI_CHANNEL_SET* strip = checker->strip_or_create(0);
        FPP_LOCATION* judged = nullptr;
        for (int i = 0; i < 18; ++i) {
            FPP_LOCATION* at = channel(strip, i, 0, i);
            if (i == c.judged_channel) judged = at;
        }
        // The site is not one of the strip's 18 channels and has no entry in the index map.
        FPP_LOCATION* site = f->location("HSSI_TX_CHANNEL_CLUSTER", "site", 0, 100);
        SET_ACCESS::hip_sites(strip).push_back(site);
        set_enum(hard_ip(site, c.tx_channels), 16822, 1);
        // Only the judged channel has a TX buffer, so a warning can come from no other channel.
        tx_buffer(judged, c.rate);
        // The rule answers true in the warning cases as well: its verdict does not turn on a
        // warning.
        EXPECT_TRUE(hip_rules().check_hip_bank_datarate_limit(0));
        EXPECT_EQ(ids(), c.warns ? std::vector<unsigned>{HIP_SAME_BANK_DATA_LIMIT} : std::vector<unsigned>{});
        if (c.warns) {
            EXPECT_NE(posted_message_text(0).find("The data rate cannot exceed 6.5Gbps"), std::string::npos);
        }
    }
}

TEST_F(POST_RULES, APipeGroupJudgesTheOtherChannelsOfItsBanks) {
    HSSI_CHANNEL_SET* strip = checker->strip_or_create(0);
    std::vector<FPP_LOCATION*> at;
    for (int i = 0; i < 12; ++i) at.push_back(channel(strip, i, 0, i));
    HSSI_XCVR_GROUP* pipe = group();
    GROUP_ACCESS::flags(pipe) = {.master_source_found = true};
    FPP_CELL* pll_a = f->cell("HSSI_LC_PLL", "pll_a");
    FPP_CELL* pll_b = f->cell("HSSI_LC_PLL", "pll_b");
    member(pipe, "lane0", at[2], {pll_a, pll_b});
    member(pipe, "lane1", at[3]);
    tx_buffer(at[2], 8000000000);  // the group's own channel
    tx_buffer(at[5], 8000000000);  // same bank
    tx_buffer(at[6], 8000000000);  // next bank
    EXPECT_TRUE(hip_rules().check_hip_bank_datarate_limit(0));
    // Of the three equally fast buffers, channel 2 belongs to the group itself and channel 6 is in
    // the next bank (6 / 6 = 1), which leaves channel 5 as the only one to report.
    ASSERT_EQ(ids(), (std::vector<unsigned>{HIP_SAME_BANK_DATA_LIMIT}));
    EXPECT_NE(posted_message_text(0).find("ch5_buf"), std::string::npos);

    MSG_SINK::get().clear();
    CHANNEL_ACCESS::pll_cells(pipe->xcvr_channels().front()).pop_back();  // one driving PLL: not a PIPE group
    EXPECT_TRUE(hip_rules().check_hip_bank_datarate_limit(0));
    EXPECT_TRUE(ids().empty());
}

// A hard IP whose channel index lies near the strip's end asks for channel records past the strip:
// none is there, and nothing is judged.
TEST_F(POST_RULES, PcsMastersBehindAHardIpStopAtTheStripsEnd) {
    HSSI_CHANNEL_SET* strip = checker->strip_or_create(0);
    FPP_LOCATION* first = nullptr;
    for (int i = 0; i < 3; ++i) {
        FPP_LOCATION* at = channel(strip, i, 0, i);
        if (i == 0) first = at;
        FPP_CELL* cell = f->cell("HSSI_TX_CHANNEL_CLUSTER", "cell" + std::to_string(i));
        cell->place(at);
        FPP_CELL* adapter = atom_cell("HSSI_PLDADAPT_TX", "adapter" + std::to_string(i));
        cell->add_child(adapter);
        // Only channel 2's adapter gets the value 1, so it alone can be reported.
        set_enum(adapter, 15818, i == 2 ? 1 : 0);
    }
    // The first site is channel 0 of the strip and the second answers index 2. Channel 2 lies
    // behind both, so the same adapter is reported twice, once for each site.
    SET_ACCESS::hip_sites(strip).push_back(first);
    FPP_LOCATION* stray = f->location("HSSI_TX_CHANNEL_CLUSTER", "stray", 0, 50);
    CHECKER_ACCESS::channel_location_index(checker)[stray] = 2;
    SET_ACCESS::hip_sites(strip).push_back(stray);
    EXPECT_TRUE(hip_rules().check_pcs_master_behind_hip(0));
    ASSERT_EQ(ids(), (std::vector<unsigned>{PCS_MASTER_WITHIN_HIP, PCS_MASTER_WITHIN_HIP}));
    EXPECT_NE(posted_message_text(0).find("adapter2"), std::string::npos);
}

TEST_F(POST_RULES, ABondedGroupThatLeavesAHardIpsChannelsWarns) {
    HSSI_CHANNEL_SET* strip = checker->strip_or_create(0);
    std::vector<FPP_LOCATION*> at;
    for (int i = 0; i < 12; ++i) at.push_back(channel(strip, i, 0, i));
    SET_ACCESS::hip_sites(strip).push_back(at[6]);  // covers channels 6 to 11, as far as the list reaches
    auto bonded = [&](const std::string& name, std::vector<int> channels) {
        HSSI_XCVR_GROUP* made = group();
        GROUP_ACCESS::name(made) = name;
        for (int c : channels) member(made, name + std::to_string(c), at[static_cast<size_t>(c)]);
        // One empty list serves all three groups. The first and last member point to it to count
        // as bonded, and being static it outlives the lambda's calls.
        static HSSI_CELL_GROUP bonding;
        CHANNEL_ACCESS::bonding_cells(made->xcvr_channels().front()) = &bonding;
        CHANNEL_ACCESS::bonding_cells(made->xcvr_channels().back()) = &bonding;
        return made;
    };
    // The hard IP holds channels 6 to 11. This group lies wholly within them and the next wholly
    // before them; neither warns. The third has 4 and 5 outside and 6 and 7 inside, and so crosses
    // the edge.
    bonded("inside", {7, 8, 11});
    bonded("outside", {0, 1, 2});
    bonded("across", {4, 5, 6, 7});
    EXPECT_TRUE(hip_rules().check_pcs_bonding_across_hip(0));
    ASSERT_EQ(ids(), (std::vector<unsigned>{PCS_BONDING_ACROSS_HIP}));
    EXPECT_NE(posted_message_text(0).find("< across > with < 4 >"), std::string::npos);
}

// --- ATX PLL spacing

struct ATX_SPACING : POST_RULES {
    // An ATX PLL location of the strip at (x, y) with a placed PLL cell whose atom is returned by cell.
    FPP_CELL* atx(int x, int y, const std::string& name) {
        // The location's x names the column and its y the place in it. Distances between ATX PLLs
        // are counted in such places and not in units of y.
        FPP_LOCATION* at = f->location("HSSI_LC_PLL", name + "_loc", x, y);
        FPP_CELL* cell = atom_cell("HSSI_LC_PLL", name);
        cell->place(at);
        return cell;
    }
    FPP_CELL* fpll(int x, int y, const std::string& name) {
        FPP_LOCATION* at = f->location("HSSI_CMU_FPLL", name + "_loc", x, y);
        FPP_CELL* cell = atom_cell("HSSI_CMU_FPLL", name);
        cell->place(at);
        return cell;
    }
    void use_strict() {
        // Set before the provider is installed, so that provide_strict() has a checker to return
        // from the first question on. The base fixture puts the former provider back.
        strict_checker = &strict;
        hssi_set_legality_checker_provider(provide_strict);
    }
    STRICT_LEGALITY_CHECKER strict;
};

TEST_F(ATX_SPACING, TwoHardIpsWhoseAtxPllsAreThreeApartFailOnTheFirstPass) {
    HSSI_CHANNEL_SET* strip = checker->strip_or_create(0);
    std::vector<FPP_CELL*> plls;
    // Eight places in one column: atx0 to atx7 take positions 0 to 7 at y 0 to 70.
    for (int i = 0; i < 8; ++i) plls.push_back(atx(0, 10 * i, "atx" + std::to_string(i)));
    auto hip_with_pll = [&](const std::string& name, FPP_CELL* pll) {
        FPP_LOCATION* site = f->location("HSSI_TX_CHANNEL_CLUSTER", name + "_site", 0, 200);
        SET_ACCESS::hip_sites(strip).push_back(site);
        FPP_CELL* core = hard_ip(site, 4, name);
        set_enum(core, 56816, 2);
        // The PLL is put below the hard-IP cell, beside the core, so it belongs to that hard IP.
        core->parent()->add_child(pll);
    };
    hip_with_pll("hip_a", plls[1]);
    // Positions 1 and 4 are three apart with two PLLs between them, and the message gives the
    // number between, 2.
    hip_with_pll("hip_b", plls[4]);
    hip_with_pll("hip_c", plls[2]);  // a third hard IP is not compared
    EXPECT_FALSE(atx_rules().check_hip_atx_pll_spacing(0));
    ASSERT_EQ(ids(), (std::vector<unsigned>{HIP_LC_PLLS_TOO_CLOSE}));
    EXPECT_NE(posted_message_text(0).find("< hip_a_core > and < hip_b_core >'s two ATX PLLs are 2 ATX PLLs apart"),
              std::string::npos);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);

    CHECKER_ACCESS::post_check_pass(checker) = 1;
    EXPECT_TRUE(atx_rules().check_hip_atx_pll_spacing(0));
    CHECKER_ACCESS::post_check_pass(checker) = 0;
    // The new location at y 45 falls between those at 40 and 50 and becomes position 5. The
    // emptied one at 40 still counts as position 4, so the distance from atx1 is 5 - 1 = 4.
    plls[4]->place(f->location("HSSI_LC_PLL", "moved", 0, 45));  // four positions from atx1
    MSG_SINK::get().clear();
    EXPECT_TRUE(atx_rules().check_hip_atx_pll_spacing(0));
    EXPECT_TRUE(ids().empty());
}

TEST_F(ATX_SPACING, Gen3AtxPllsOfOneColumnKeepFourPositions) {
    checker->strip_or_create(0);
    FPP_CELL* a = atx(0, 0, "gen3_a");
    // It belongs to no group but still takes up a position. gen3_a and gen3_b are thus two
    // positions apart with one between, short of the four required.
    atx(0, 10, "spare");
    FPP_CELL* b = atx(0, 20, "gen3_b");
    // In another column and therefore never compared, although it has the same setting and belongs
    // to the first group.
    FPP_CELL* c = atx(5, 30, "gen3_other_column");
    for (FPP_CELL* pll : {a, b, c}) set_enum(pll, 56816, 2);
    HSSI_XCVR_GROUP* first = group();
    GROUP_ACCESS::flags(first) = {.hard_ip = true};
    member(first, "p0", nullptr, {a, c});
    HSSI_XCVR_GROUP* second = group();
    // The first group counts through its hard-IP flag and this one through its master source: the
    // rule gathers PLLs from both kinds and compares them across groups.
    GROUP_ACCESS::flags(second) = {.master_source_found = true};
    member(second, "p1", nullptr, {b, a});  // a again: recorded once
    EXPECT_TRUE(atx_rules().check_pipe_atx_pll_spacing(0));
    ASSERT_EQ(ids(), (std::vector<unsigned>{PIPE_ATX_PLLS_TOO_CLOSE}));
    EXPECT_NE(posted_message_text(0).find("gen3_a and gen3_b are 1 ATX PLLs apart"), std::string::npos);
    EXPECT_NE(posted_message_text(0).find("placed 4 ATX PLL apart (skip 3)"), std::string::npos);
}

TEST_F(ATX_SPACING, TheVcoBandOfTheFirstPllNamesTheSpacingWarning) {
    use_strict();
    checker->strip_or_create(0);
    FPP_CELL* a = atx(0, 0, "a");
    atx(0, 10, "b");
    struct CASE {
        int64_t hz;
        const char* band;
    };
    // The bands meet at 11.4 GHz, which still belongs to the lower one; one hertz more gives the
    // upper. Below 7.2 GHz and above 14.4 GHz no band is named, but the warning is posted all the
    // same.
    for (const CASE& c : std::vector<CASE>{{11400000000, "between 7.2 GHz and 11.4 GHz"},
                                           {11400000001, "between 11.4 GHz and 14.4 GHz"},
                                           {7199999999, "between  and ,"},
                                           {14400000001, "between  and ,"}}) {
        SCOPED_TRACE(c.hz);
        MSG_SINK::get().clear();
        // Only the first PLL gets a frequency, since the band is taken from it and not from its
        // neighbour.
        cga_current_interface()->set_time_value(atom(a), 174, BIG_TIME::from_base(c.hz, TIME_UNIT_HZ));
        EXPECT_TRUE(atx_rules().check_atx_pll_spacing(0));
        ASSERT_EQ(ids(), (std::vector<unsigned>{ATX_PLLS_TOO_CLOSE}));
        EXPECT_NE(posted_message_text(0).find(c.band), std::string::npos) << posted_message_text(0);
        EXPECT_NE(posted_message_text(0).find("are 0 ATX PLLs apart"), std::string::npos);
    }
    MSG_SINK::get().clear();
    CHECKER_ACCESS::post_check_pass(checker) = 1;
    EXPECT_TRUE(atx_rules().check_atx_pll_spacing(0));
    EXPECT_TRUE(ids().empty()) << "first pass only";
}

TEST_F(ATX_SPACING, OnAnMkStripHardIpGroupsLeaveTheSpacingToTheirOwnRules) {
    use_strict();
    SET_ACCESS::type(checker->strip_or_create(0)) = HSSI_STRIP_TYPE::MK;
    SET_ACCESS::type(checker->strip_or_create(1)) = HSSI_STRIP_TYPE::MK2;
    atx(0, 0, "a0");
    atx(0, 10, "b0");
    atx(20, 0, "a1");
    atx(20, 10, "b1");
    // The one hard-IP group silences the rule on the MK strip. It is still there when strip 1 is
    // judged, and the MK2 strip warns regardless.
    GROUP_ACCESS::flags(group()) = {.hard_ip = true};
    EXPECT_TRUE(atx_rules().check_atx_pll_spacing(0));
    EXPECT_TRUE(ids().empty());
    EXPECT_TRUE(atx_rules().check_atx_pll_spacing(1));
    EXPECT_EQ(ids(), (std::vector<unsigned>{ATX_PLLS_TOO_CLOSE}));
}

// Family mode 1 runs the first chain on every strip: an MK2 strip then judges its spacing twice a pass.
TEST_F(ATX_SPACING, InFamilyMode1AnMk2StripJudgesItsSpacingTwiceAPass) {
    use_strict();
    SET_ACCESS::type(checker->strip_or_create(0)) = HSSI_STRIP_TYPE::MK2;
    atx(0, 0, "a");
    atx(0, 10, "b");
    EXPECT_TRUE(holder->post_placement_checks());
    EXPECT_EQ(ids(), (std::vector<unsigned>{ATX_PLLS_TOO_CLOSE, ATX_PLLS_TOO_CLOSE}));
}

TEST_F(ATX_SPACING, TheFpllsNextToAnAtxPllAreAskedAboveFirstAndLevelCountsAsAbove) {
    use_strict();
    checker->strip_or_create(0);
    atx(0, 100, "atx");
    fpll(0, 90, "far_below");
    FPP_CELL* below = fpll(0, 95, "below");
    fpll(0, 110, "far_above");
    FPP_CELL* level = fpll(0, 100, "level");
    fpll(0, 95, "as_near_below_found_later");
    fpll(5, 100, "other_column");
    EXPECT_TRUE(atx_rules().check_atx_pll_spacing(0));
    // Above comes first: "level" at the same y counts as above at distance 0 and beats the one at
    // 110. Below, 95 beats 90, and of the two at 95 the first found is kept. The fPLL at x 5 is
    // not asked about.
    EXPECT_EQ(strict.asked_fplls, (std::vector<const CDB_ATOM_NODE*>{atom(level), atom(below)}));
    ASSERT_EQ(ids(), (std::vector<unsigned>{ATX_FPLL_TOO_CLOSE, ATX_FPLL_TOO_CLOSE}));
    EXPECT_NE(posted_message_text(0).find("FPLL < level > are too close to  ATX PLL < atx >"), std::string::npos);
}

// --- reference-clock banks

TEST_F(ATX_SPACING, APllOutsideItsReferenceClocksBankWarnsOnTheFirstPass) {
    checker->strip_or_create(0);
    // Column positions 3n + 1: the PLL at the seventh place is in bank 3, its source at the first in bank 0.
    std::vector<FPP_CELL*> plls;
    for (int i = 0; i < 7; ++i) plls.push_back(fpll(0, 10 * i, "fpll" + std::to_string(i)));
    FPP_CELL* near_select = atom_cell("HSSI_CMU_FPLL_REFCLK_SELECT", "near_select");
    near_select->place(f->location("HSSI_CMU_FPLL_REFCLK_SELECT", "sel_loc", 0, 0));
    // The select cell feeds the first and the seventh fPLL. The first shares its bank and draws no
    // message; the seventh has index 3 * 6 + 1 = 19 and so lies in bank 19 / 6 = 3.
    FPP_LINK::create(near_select, sym("O"), plls[0], sym("I"), false);
    FPP_LINK::create(near_select, sym("O"), plls[6], sym("I"), false);
    FPP_CELL* otn = plls[6];
    EXPECT_TRUE(atx_rules().check_pll_refclk_same_bank(0));
    ASSERT_EQ(ids(), (std::vector<unsigned>{REFCLK_ATX_FPLL_LOCATION}));
    EXPECT_NE(posted_message_text(0).find("< fpll6 >"), std::string::npos);

    MSG_SINK::get().clear();
    EXPECT_TRUE(atx_rules().check_otn_sdi_pll_refclk_same_bank(0));
    EXPECT_TRUE(ids().empty()) << "not in OTN or SDI use";
    // With this set, the PLL counts as in OTN or SDI use, and the same placement that just passed
    // now warns.
    set_enum(otn, 1881, 1);
    EXPECT_TRUE(atx_rules().check_otn_sdi_pll_refclk_same_bank(0));
    EXPECT_EQ(ids(), (std::vector<unsigned>{SDI_OTN_REFCLK_LOCATION}));

    MSG_SINK::get().clear();
    otn->unplace();
    EXPECT_TRUE(atx_rules().are_in_same_bank(otn, near_select)) << "an unplaced PLL is in every bank";
    CHECKER_ACCESS::post_check_pass(checker) = 1;
    EXPECT_TRUE(atx_rules().check_pll_refclk_same_bank(0));
    EXPECT_TRUE(ids().empty());
}

// --- bank channel mix and PLL sharing

struct BANK_MIX : POST_RULES {
    BANK_MIX() { strip = checker->strip_or_create(0); }
    // A channel of the strip in the IO bank of its index / 6, with a placed member of the group.
    HSSI_XCVR_CHANNEL* placed_member(HSSI_XCVR_GROUP* in, int32_t index, bool gt, uint64_t rate = 0,
                                     bool link_lr = false) {
        // The index serves as y too, and index / 6 chooses the bank: index 6 is the first channel
        // of bank 1.
        FPP_LOCATION* at = channel(strip, index, 0, index);
        FPP_LOCATION* io = f->location("IO_CLUSTER", at->name() + "_io");
        at->add_child(io);
        bank(index / 6)->add_child(io);
        HSSI_XCVR_CHANNEL* made = member(in, at->name() + "_cell", at);
        if (gt) CHANNEL_ACCESS::flags(made).gt_channel = true;
        // A rate of 0 means no TX buffer at all. The member has been placed by now, so tx_buffer()
        // finds the location occupied and adds no cell of its own.
        if (rate != 0) tx_buffer(at, rate);
        FPP_CELL* mk2 = atom_cell("HSSI_MK2_PMA_TX_BUF", at->name() + "_mk2");
        made->cell()->add_child(mk2);
        // Value 3 is the LR path and 1 the short one; the J-tile test gives these two values their
        // texts.
        set_enum(mk2, 4768, link_lr ? 3 : 1);
        return made;
    }
    FPP_LOCATION* bank(int32_t index) {
        // The list is filled up to the asked bank, so a bank's place in it always matches the
        // number in its name: asking for bank 4 first would create banks 0 to 3 as well.
        while (banks.size() <= static_cast<size_t>(index))
            banks.push_back(f->location("IO_BANK", "bank" + std::to_string(banks.size())));
        return banks[static_cast<size_t>(index)];
    }
    HSSI_CHANNEL_SET* strip = nullptr;
    std::vector<FPP_LOCATION*> banks;
};

TEST_F(BANK_MIX, AFastGtBankOfTheJTileTakesFourChannelsOnTheLrPath) {
    vtl_enum_translator_set_string(static_cast<CDB_PM_MK2_TX_PATH_LINK_ENUM>(3), "lr");
    vtl_enum_translator_set_string(static_cast<CDB_PM_MK2_TX_PATH_LINK_ENUM>(1), "sr");
    struct CASE {
        const char* name;
        uint64_t rate;
        int channels;
        bool lr;
        bool warns;
    };
    // Each later case changes one thing from the one that warns: the rate drops to the limit
    // itself, the bank has one channel fewer, or the path is the short one.
    for (const CASE& c : std::vector<CASE>{{"fast", 26600000001, 5, true, true},
                                           {"at the limit", 26600000000, 5, true, false},
                                           {"four channels", 26600000001, 4, true, false},
                                           {"short reach", 26600000001, 5, false, false}}) {
        SCOPED_TRACE(c.name);
        fixture.reset();
        fixture = std::make_unique<CHECKER_FIXTURE>();
        f = fixture.get();
        checker = f->acquire()->checker();
        strip = checker->strip_or_create(0);
        // The kept locations belonged to the fixture just destroyed, so bank() has to make new
        // ones. The strip is fetched again for the same reason.
        banks.clear();
        MSG_SINK::get().clear();
        // Called again for each case, since the tile kind is set on the new fixture's device.
        use_part(0, 2);
        HSSI_XCVR_GROUP* gt = group();
        placed_member(gt, 6, true, c.rate, c.lr);
        HSSI_XCVR_GROUP* gx = group();
        // The other channels are not GT and carry no rate. They count towards the bank's channels
        // all the same, as the case with four shows by staying silent.
        for (int i = 1; i < c.channels; ++i) placed_member(gx, 6 + i, false);
        EXPECT_TRUE(bank_rules().check_bank_gt_channel_limit(0));
        EXPECT_EQ(ids(), c.warns ? std::vector<unsigned>{JTILE_GT_LIMIT} : std::vector<unsigned>{});
        if (c.warns) {
            EXPECT_NE(posted_message_text(0).find("< bank1 >"), std::string::npos);
        }
    }
}

TEST_F(BANK_MIX, TheWTileCountsGroupsByTheirFirstMemberAndOnlyBanksItHasRecordsFor) {
    use_part(0, 1);
    HSSI_XCVR_GROUP* mixed = group();
    placed_member(mixed, 0, true);
    for (int i = 1; i < 5; ++i) placed_member(mixed, i, false);  // counted as GT: the first member is
    HSSI_XCVR_GROUP* gx = group();
    // Six channels in bank 1, but none in a GT group, so a full bank alone draws no warning.
    for (int i = 6; i < 12; ++i) placed_member(gx, i, false);
    HSSI_XCVR_GROUP* beyond = group();
    // Indexes 24 to 29 name bank 4, yet the strip holds only 5 + 6 + 6 = 17 channels. This GT bank
    // would warn too if banks were taken from the indexes alone.
    for (int i = 24; i < 30; ++i) placed_member(beyond, i, i == 24);  // bank 4: no record
    EXPECT_TRUE(bank_rules().check_bank_gt_channel_limit(0));
    ASSERT_EQ(ids(), (std::vector<unsigned>{WTILE_GT_LIMIT}));
    EXPECT_NE(posted_message_text(0).find("< bank0 >"), std::string::npos);

    MSG_SINK::get().clear();
    use_part(0, 3);
    EXPECT_TRUE(bank_rules().check_bank_gt_channel_limit(0));
    EXPECT_TRUE(ids().empty()) << "other tile kinds have no bank rule";
}

TEST_F(BANK_MIX, ADynamicallyReconfiguredPllWarnsOncePerPllWhenAnotherGroupUsesAnFpll) {
    FPP_CELL* cgb = atom_cell("HSSI_MASTER_CGB", "mcgb");
    FPP_CELL* pll_a = atom_cell("HSSI_LC_PLL", "pll_a");
    FPP_CELL* pll_b = atom_cell("HSSI_LC_PLL", "pll_b");
    HSSI_XCVR_GROUP* big = group();
    GROUP_ACCESS::master_cgbs(big) = {cgb};
    // The empty entry between the two PLLs is passed over, so exactly two messages follow, one per
    // PLL.
    CHANNEL_ACCESS::pll_cells(placed_member(big, 0, false)) = {pll_a, nullptr, pll_b};
    for (int i = 1; i < 15; ++i) placed_member(big, i, false);
    HSSI_XCVR_GROUP* other = group();
    CHANNEL_ACCESS::pll_cells(placed_member(other, 20, false)) = {f->cell("HSSI_CMU_FPLL", "fpll")};

    // The rate is already above the limit of 10737418240, which is 10 * 2^30, so the silence here
    // comes only from the group having 15 members and not 16.
    set_rate(cgb, 4434, 10737418241);
    EXPECT_TRUE(bank_rules().check_dynamic_reconfig_pll_fanout(0));
    EXPECT_TRUE(ids().empty()) << "15 members";
    placed_member(big, 15, false);
    set_rate(cgb, 4434, 10737418240);
    EXPECT_TRUE(bank_rules().check_dynamic_reconfig_pll_fanout(0));
    EXPECT_TRUE(ids().empty()) << "at the limit";
    set_rate(cgb, 4434, 10737418241);
    EXPECT_TRUE(bank_rules().check_dynamic_reconfig_pll_fanout(0));
    ASSERT_EQ(ids(), (std::vector<unsigned>{DYNAMIC_RECONFIG_PLL, DYNAMIC_RECONFIG_PLL}));
    EXPECT_NE(posted_message_text(1).find("< pll_b >"), std::string::npos);

    MSG_SINK::get().clear();
    // A second master CGB on the group ends the check for it, although its members and rate still
    // qualify.
    GROUP_ACCESS::master_cgbs(big).push_back(atom_cell("HSSI_MASTER_CGB", "second"));
    EXPECT_TRUE(bank_rules().check_dynamic_reconfig_pll_fanout(0));
    EXPECT_TRUE(ids().empty()) << "two master CGBs";
    GROUP_ACCESS::master_cgbs(big).pop_back();
    CHECKER_ACCESS::post_check_pass(checker) = 1;
    EXPECT_TRUE(bank_rules().check_dynamic_reconfig_pll_fanout(0));
    EXPECT_TRUE(ids().empty()) << "first pass only";
}

TEST_F(BANK_MIX, AnOtnPllAboveNineGbpsSharingATileWithAWidePcieHardIpWarnsOnce) {
    FPP_LOCATION* site = channel(strip, 0, 0, 0);
    SET_ACCESS::hip_sites(strip).push_back(site);
    FPP_CELL* core = hard_ip(site, 4);
    HSSI_XCVR_GROUP* hip_group = group();
    GROUP_ACCESS::flags(hip_group) = {.hard_ip = true};
    // member() would create a cell of its own, but the group must own the cell that hard_ip() put
    // at the site. The record is therefore built around that cell and entered by hand.
    HSSI_XCVR_CHANNEL* hip_member =
        HSSI_XCVR_CHANNEL::construct_from_cell(HSSI_CHECKER_CHANNEL_MODEL(*checker), site->get_cells().front(),
                                               HSSI_CLUSTER_CLASS::CHANNEL, HSSI_CHANNEL_KIND::TX, {});
    CHECKER_ACCESS::design_channels(checker).insert(hip_member);
    CHECKER_ACCESS::cell_channels(checker)[site->get_cells().front()] = hip_member;
    CHANNEL_ACCESS::group(hip_member) = hip_group;
    set_enum(core, 16822, 2);
    set_enum(core, 16823, 4);

    std::vector<FPP_CELL*> plls;
    for (int i = 0; i < 2; ++i) {
        FPP_CELL* pll = atom_cell("HSSI_CMU_FPLL", "otn" + std::to_string(i));
        pll->place(f->location("HSSI_CMU_FPLL", "otn_loc" + std::to_string(i), 0, 10 * i));
        set_enum(pll, 3233, 1);
        plls.push_back(pll);
    }
    // Both PLLs start exactly at the limit, so the first judgement stays silent.
    set_rate(plls[0], 2625, 9000000000);
    set_rate(plls[1], 2625, 9000000000);
    EXPECT_TRUE(bank_rules().check_otn_sdi_tile_sharing(0));
    EXPECT_TRUE(ids().empty()) << "exactly 9 Gbps is no OTN rate";
    set_rate(plls[0], 2625, 9000000001);
    set_rate(plls[1], 2625, 9000000001);
    EXPECT_TRUE(bank_rules().check_otn_sdi_tile_sharing(0));
    // Both PLLs are now over the limit, but only the first is reported: the rule warns once for
    // the tile and not once for each PLL.
    ASSERT_EQ(ids(), (std::vector<unsigned>{PCIE_WITH_SDI_OTN}));
    EXPECT_NE(posted_message_text(0).find("< otn0 >"), std::string::npos);
    EXPECT_NE(posted_message_text(0).find("< hip_at_site >"), std::string::npos);
}

TEST_F(BANK_MIX, AMasterCgbAtAGtAtxPllsPlaceMustBeDrivenByAnAtxPll) {
    // Each cell sits at the first location of its type in its column: both take position 1.
    auto constrained = [&](const std::string& type, const std::string& name, int x) {
        // The cell is never placed. Its position follows from a constraint: the atom of its child
        // is tied to the id of a leaf location, and the leaf's parent is the location of the
        // cell's own type.
        FPP_CELL* cell = atom_cell(type, name);
        FPP_LOCATION* at = f->location(type, name + "_at", x, 10);
        FPP_CELL* sub = atom_cell("SUB", name + "_sub");
        cell->add_child(sub);
        FPP_LOCATION* leaf = f->location("SUB_LOC", name + "_leaf", x, 10);
        // Taken from the fixture's counter so that each leaf gets an id of its own; with a shared
        // id the two constraints would point to one place.
        const DEV_GLOBAL_ID gid = f->next_gid++;
        leaf->set_payload(gid);
        at->add_child(leaf);
        f->location_constraints.add(atom(sub), gid);
        return cell;
    };
    FPP_CELL* gt_atx = constrained("HSSI_LC_PLL", "gt_atx", 0);
    FPP_CELL* mcgb = constrained("HSSI_MASTER_CGB", "mcgb", 4);
    HSSI_XCVR_GROUP* gt = group();
    CHANNEL_ACCESS::pll_cells(placed_member(gt, 0, true)) = {gt_atx};
    HSSI_XCVR_GROUP* other = group();
    placed_member(other, 1, false);
    GROUP_ACCESS::master_cgbs(other) = {mcgb};

    FPP_CELL* driver = f->cell("HSSI_LC_PLL", "lc_driver");
    // The link is kept so that the driver can be swapped below. The driver's type alone decides
    // this case, as the positions already match.
    FPP_LINK* link = FPP_LINK::create(driver, sym("O"), mcgb, sym("I"), false);
    EXPECT_TRUE(bank_rules().check_mcgb_next_to_gt_atx_pll(0));
    EXPECT_TRUE(ids().empty()) << "driven by an ATX PLL";

    // The ATX driver is removed before the fPLL is linked, so the master CGB has one driver at a
    // time and the fPLL is the one that is found.
    driver->remove_link(link);
    FPP_LINK::create(f->cell("HSSI_CMU_FPLL", "fpll_driver"), sym("O"), mcgb, sym("I"), false);
    EXPECT_TRUE(bank_rules().check_mcgb_next_to_gt_atx_pll(0));
    ASSERT_EQ(ids(), (std::vector<unsigned>{MCGB_NEXT_TO_GT_ATX}));
    EXPECT_NE(posted_message_text(0).find("ATX PLL < gt_atx >"), std::string::npos);
    EXPECT_NE(posted_message_text(0).find("PLL < fpll_driver >"), std::string::npos);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
}

}  // namespace
