// The capacity model: what a group demands of a strip, how demands add up in a face (a shared PLL
// counted once), and whether a demand fits a set of channels. Counts never wrap around.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_face.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/hssi_checker_process_state_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds channel groups by hand, lets each compute its demand and checks how that demand adds up
// in faces and fits into channel sets. Tests first shape a group through the access helpers
// (flags, reference-clock atoms, paired cells) and only then call usage_of or add_group_to_face,
// because the demand is worked out from the group's state at that moment. The fixture owns the
// groups and frees the faces, while the channels are entered in the checker's design set. The last
// two tests need none of this and fill a HSSI_RESOURCE_USAGE directly.
struct USAGE : ::testing::Test {
    explicit USAGE(int family = 54) : f(family) {}
    ~USAGE() override {
        // add_group_to_face appends raw pointers to the vector, and nothing else here frees them.
        // This body runs before the members are destroyed, so the groups a face points to still
        // exist.
        for (HSSI_FACE* face : faces) delete face;
    }

    CHECKER_FIXTURE f;
    // Initialised from f, so f has to stay declared above it.
    HSSI_ERROR_MESSAGE_CHECKER* checker = f.acquire()->checker();
    std::vector<std::unique_ptr<HSSI_XCVR_GROUP>> groups;
    std::vector<HSSI_FACE*> faces;
    // One counter names both channels and PLLs, which keeps cell names distinct however many
    // groups a test makes.
    int made = 0;

    // A group of `members` single TX channels (kind as given), each driven by the PLLs.
    HSSI_XCVR_GROUP* group(size_t members, std::vector<FPP_CELL*> plls = {},
                           HSSI_CHANNEL_KIND kind = HSSI_CHANNEL_KIND::TX) {
        groups.push_back(std::make_unique<HSSI_XCVR_GROUP>(GROUP_ACCESS::family_mode()));
        // Moved in, not copied: GCC 12's optimiser takes the copy into an empty vector for a memmove to
        // null (-Wnonnull), a false report of that release.
        HSSI_XCVR_CHANNEL::CELL_FACTS facts;
        // The facts are filled once and passed for each member, so all channels of a group carry
        // the same PLL list.
        facts.pll_cells = std::move(plls);
        for (size_t i = 0; i < members; ++i) {
            FPP_CELL* cell = f.cell("HSSI_TX_CHANNEL_CLUSTER", "ch" + std::to_string(made++));
            HSSI_XCVR_CHANNEL* channel = HSSI_XCVR_CHANNEL::construct_from_cell(
                HSSI_CHECKER_CHANNEL_MODEL(*checker), cell, HSSI_CLUSTER_CLASS::CHANNEL, kind, facts);
            CHECKER_ACCESS::design_channels(checker).insert(channel);
            channel->read_requirements(HSSI_CHECKER_CHANNEL_MODEL(*checker));
            // The link between channel and group is stored on both sides, and neither is derived
            // from the other here, so both have to be set.
            CHANNEL_ACCESS::group(channel) = groups.back().get();
            GROUP_ACCESS::xcvr_channels(groups.back().get()).push_back(channel);
        }
        return groups.back().get();
    }
    FPP_CELL* pll(const std::string& type) { return f.cell(type, "pll" + std::to_string(made++)); }
    // Starts from an empty demand on each call, so two calls on one group, with and without the
    // switch, can be compared directly.
    static HSSI_RESOURCE_USAGE usage_of(const HSSI_XCVR_GROUP* g, bool gt_can_use_all_channel = false) {
        HSSI_RESOURCE_USAGE usage;
        g->compute_resource_usage(usage, gt_can_use_all_channel);
        return usage;
    }
};

// The same fixture on family 52 instead of 54, for the hard IP count tested below.
struct USAGE_MODE_2 : USAGE {
    USAGE_MODE_2() : USAGE(52) {}
};

// Each group has a TX channel of its own, yet the face ends with 1 TX, 1 RX and 1 CDR PLL, the
// same as one group alone. Plain adding would give 2 of each; the repeated PLL id is what keeps
// the totals down.
TEST_F(USAGE, ACdrPllTwoGroupsShareCountsOnceInTheirFace) {
    FPP_CELL* cdr = pll("HSSI_CDR_PLL");
    CDB_ATOM_NODE* refclk = cdb_atom_netlist_create_node(f.netlist, "refclk", CDB_ATOM_TYPE{}, DEV_ELEMENT_ENUM{});
    HSSI_XCVR_GROUP* a = group(1, {cdr});
    HSSI_XCVR_GROUP* b = group(1, {cdr});
    // The common reference-clock atom is what brings both groups into one face.
    GROUP_ACCESS::refclk_pad_atoms(a) = GROUP_ACCESS::refclk_pad_atoms(b) = {refclk};
    const HSSI_RESOURCE_USAGE alone = usage_of(a);
    EXPECT_EQ(alone.m_tx_channels, 1);
    EXPECT_EQ(alone.m_rx_channels, 1);  // the CDR PLL takes a channel's receiver
    EXPECT_EQ(alone.m_cdr_plls, 1);

    checker->add_group_to_face(faces, a);
    checker->add_group_to_face(faces, b);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0]->groups(), (std::vector<HSSI_XCVR_GROUP*>{a, b}));
    EXPECT_EQ(faces[0]->usage().m_tx_channels, 1);
    EXPECT_EQ(faces[0]->usage().m_rx_channels, 1);
    EXPECT_EQ(faces[0]->usage().m_cdr_plls, 1);
    EXPECT_EQ(faces[0]->usage().m_pll_ids.size(), 1u);
}

// Sharing refclk leads the duplex group to the face that tx opened, and there its family type does
// not match. The outcome is the internal error, not a third face.
TEST_F(USAGE, GroupsWithoutASharedAtomMakeTwoFacesAndAFamilyMismatchIsAnInternalError) {
    CDB_ATOM_NODE* refclk = cdb_atom_netlist_create_node(f.netlist, "refclk", CDB_ATOM_TYPE{}, DEV_ELEMENT_ENUM{});
    CDB_ATOM_NODE* other = cdb_atom_netlist_create_node(f.netlist, "other", CDB_ATOM_TYPE{}, DEV_ELEMENT_ENUM{});
    HSSI_XCVR_GROUP* tx = group(1);
    HSSI_XCVR_GROUP* apart = group(1);
    HSSI_XCVR_GROUP* duplex = group(1, {}, HSSI_CHANNEL_KIND::M3_DUPLEX);
    GROUP_ACCESS::refclk_pad_atoms(tx) = GROUP_ACCESS::refclk_pad_atoms(duplex) = {refclk};
    GROUP_ACCESS::refclk_pad_atoms(apart) = {other};
    checker->add_group_to_face(faces, tx);
    checker->add_group_to_face(faces, apart);
    EXPECT_EQ(faces.size(), 2u);
    EXPECT_INTERNAL_ERROR(checker->add_group_to_face(faces, duplex), "ref_to_face->m_fam_type == face->get_fam_type()");
}

// Three TX channels and no RX channel are charged as 8 and 8, so the demand follows from the hard
// IP flag and not from the member count.
TEST_F(USAGE_MODE_2, AHardIpGroupOfThreeTxChannelsTakesEightOfEach) {
    HSSI_XCVR_GROUP* hip = group(3);
    GROUP_ACCESS::flags(hip).hard_ip = true;
    const HSSI_RESOURCE_USAGE usage = usage_of(hip);
    EXPECT_EQ(usage.m_tx_channels, 8);
    EXPECT_EQ(usage.m_rx_channels, 8);
    EXPECT_EQ(usage.hip_groups(), 1u);
}

// With the rule in force the six channels cost three more, 6 + 3 = 9, and the PLL positions double
// from 2 to 4. With the switch on, both extras disappear but the GT marker stays, so the marker
// tells that the group is GT and not that the rule was applied.
TEST_F(USAGE, AGtGroupOnLcPllsKeepsEveryOtherChannelFreeUnlessTheSwitchAllowsAll) {
    HSSI_XCVR_GROUP* gt = group(6, {pll("HSSI_LC_PLL")});
    for (HSSI_XCVR_CHANNEL* member : gt->xcvr_channels()) CHANNEL_ACCESS::flags(member).gt_channel = true;
    const HSSI_RESOURCE_USAGE held = usage_of(gt, false);
    EXPECT_EQ(held.m_tx_channels, 9);
    EXPECT_EQ(held.pll_positions(), 4u);  // 2 for six channels, 2 more for the GT rule
    EXPECT_EQ(held.gt_marker(), 1u);
    const HSSI_RESOURCE_USAGE all = usage_of(gt, true);
    EXPECT_EQ(all.m_tx_channels, 6);
    EXPECT_EQ(all.pll_positions(), 2u);
    EXPECT_EQ(all.gt_marker(), 1u);
}

// In 2, 4, 3 the first two make six and become one full run, reported as 0, and the 3 stays
// partial: count 2, partial {0, 3}. In 1, 2, 3 no two neighbours make six (3 and 5), and the sum
// of all three does not count, so three partial runs remain.
TEST_F(USAGE, PllRunsOfNeighboursMakingSixMerge) {
    struct CASE {
        std::vector<int> runs;
        int32_t count;
        std::vector<int32_t> partial;
    };
    for (const CASE& c : {CASE{{2, 4, 3}, 2, {0, 3}}, CASE{{6}, 1, {0}}, CASE{{1, 2, 3}, 3, {1, 2, 3}}}) {
        // Begins without members and takes over those of the run groups in order. Each run has an
        // LC PLL of its own, so the change of PLL marks where a run ends.
        HSSI_XCVR_GROUP* runs = group(0);
        for (const int length : c.runs) {
            HSSI_XCVR_GROUP* run = group(static_cast<size_t>(length), {pll("HSSI_LC_PLL")});
            GROUP_ACCESS::xcvr_channels(runs).insert(runs->xcvr_channels().end(), run->xcvr_channels().begin(),
                                                     run->xcvr_channels().end());
        }
        std::vector<int32_t> partial;
        EXPECT_EQ(runs->collect_pll_runs(partial), c.count);
        EXPECT_EQ(partial, c.partial);
    }
}

TEST_F(USAGE, SixCdrPllsOnADuplexGroupDoNotFitAnywhereInsteadOfDividingByZero) {
    std::vector<FPP_CELL*> cdrs;
    for (int i = 0; i < 6; ++i) cdrs.push_back(pll("HSSI_CDR_PLL"));
    HSSI_XCVR_GROUP* duplex = group(2, cdrs);
    // A paired RX cell is what turns these TX members into duplex ones.
    for (HSSI_XCVR_CHANNEL* member : duplex->xcvr_channels())
        CHANNEL_ACCESS::paired_cell(member) = f.cell("HSSI_RX_CHANNEL_CLUSTER", member->name() + "_rx");
    const HSSI_RESOURCE_USAGE usage = usage_of(duplex);
    HSSI_CHANNEL_SET strip;
    // With 48 slots for two duplex channels the strip has ample room, so the refusal comes from
    // the six CDR PLLs and not from the channel count.
    SET_ACCESS::channels(strip).resize(48, nullptr);
    EXPECT_EQ(strip.fit_usage(usage, false), HSSI_FIT::NONE);
}

// The counters stop at their highest value: the 32nd hard IP group leaves the count at 31, and
// 5000 PLL positions become 1023. The neighbouring counts are read as well, since an overflow in a
// packed field would show up there.
TEST(RESOURCE_USAGE, CountsNeverWrapOrGoBelowZero) {
    HSSI_RESOURCE_USAGE usage;
    for (int i = 0; i < 32; ++i) usage.add_counts(HSSI_RESOURCE_USAGE::HIP_GROUPS, 1);
    EXPECT_EQ(usage.hip_groups(), 31u);
    EXPECT_EQ(usage.mhip_groups(), 0u);  // nothing carried into the next field
    usage.add_pll_positions(5000);
    EXPECT_EQ(usage.pll_positions(), 1023u);
    EXPECT_EQ(usage.gt_marker(), 0u);

    // A repeated CDR PLL on an empty demand takes nothing back below zero.
    HSSI_RESOURCE_USAGE first;
    // Ids and cells run in parallel, one cell entry for each id, so both lists are filled
    // together.
    first.m_pll_ids = {7};
    first.m_pll_cells = {nullptr};
    HSSI_RESOURCE_USAGE repeat = first;
    // Id 7 is already present, so it is not listed a second time.
    repeat.accumulate(first);
    EXPECT_EQ(repeat.cmu_fplls(), 0u);
    EXPECT_EQ(repeat.m_pll_ids, (std::vector<int32_t>{7}));
}

TEST(RESOURCE_USAGE, AFitTestsChannelsHardIpAttPllsMhipAndRsFecInTurn) {
    HSSI_CHANNEL_SET twelve;
    SET_ACCESS::channels(twelve).resize(12, nullptr);
    // Each call starts with a fresh demand of 4 TX and 4 RX, and the change runs afterwards so
    // that it can also overwrite these two. The set is captured by reference, so later edits to it
    // affect the calls that follow.
    auto fit = [&](auto change, bool half = false) {
        HSSI_RESOURCE_USAGE usage;
        usage.m_tx_channels = usage.m_rx_channels = 4;
        change(usage);
        return twelve.fit_usage(usage, half);
    };
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE&) {}), HSSI_FIT::FITS);
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE& u) { u.set_pll_positions(4); }), HSSI_FIT::FITS);
    // Twelve channels offer four PLL positions. The shortage has its own result, apart from NONE,
    // and five LC PLLs without any stated positions lead to it too.
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE& u) { u.set_pll_positions(5); }), HSSI_FIT::SHORT_OF_PLL_POSITIONS);
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE& u) { u.m_lc_plls = 5; }), HSSI_FIT::SHORT_OF_PLL_POSITIONS);
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE& u) { u.m_tx_channels = 13; }), HSSI_FIT::NONE);
    // Half of twelve is six, so seven channels no longer fit although the whole set would take
    // them.
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE& u) { u.m_tx_channels = 7; }, true), HSSI_FIT::NONE);
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE& u) { u.add_counts(HSSI_RESOURCE_USAGE::HIP_GROUPS, 1); }), HSSI_FIT::NONE);
    // The set has no ATT channels yet; once it does, further down, the same single ATT channel
    // fits.
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE& u) { u.m_att_tx_channels = 1; }), HSSI_FIT::NONE);
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE& u) { u.add_counts(HSSI_RESOURCE_USAGE::MHIP_GROUPS, 1); }), HSSI_FIT::FITS);
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE& u) { u.add_counts(HSSI_RESOURCE_USAGE::MHIP_GROUPS, 2); }), HSSI_FIT::NONE);
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE& u) { u.add_counts(HSSI_RESOURCE_USAGE::RSFEC_GROUPS, 6); }), HSSI_FIT::FITS);
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE& u) { u.add_counts(HSSI_RESOURCE_USAGE::RSFEC_GROUPS, 7); }), HSSI_FIT::NONE);
    // The strip type stays changed for the rest of the test. It raises the MHIP limit of this set
    // from one group to four.
    SET_ACCESS::type(twelve) = HSSI_STRIP_TYPE::XCVR;
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE& u) { u.add_counts(HSSI_RESOURCE_USAGE::MHIP_GROUPS, 4); }), HSSI_FIT::FITS);
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE& u) { u.add_counts(HSSI_RESOURCE_USAGE::MHIP_GROUPS, 5); }), HSSI_FIT::NONE);
    // More ATT channels than half the set: nothing is offered, never a wrapped-around plenty.
    SET_ACCESS::att_channel_count(twelve) = 7;
    // Half the set is 6 and 7 channels are ATT, which would leave -1 ordinary ones. The ATT demand
    // fits, and the next check shows that not even one ordinary TX channel does.
    EXPECT_EQ(fit(
                  [](HSSI_RESOURCE_USAGE& u) {
                      u.m_tx_channels = u.m_rx_channels = 0;
                      u.m_att_tx_channels = 1;
                  },
                  true),
              HSSI_FIT::FITS);
    EXPECT_EQ(fit([](HSSI_RESOURCE_USAGE& u) { u.m_tx_channels = 1; }, true), HSSI_FIT::NONE);
}

}  // namespace
