// The transceiver groups of the checker model: which channel joins which group, the order of the group
// list, the clocking analysis (master CGBs, cascade pairs, names) and the placer macrocells made of them.
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_macrocell_testing.h"
#include "platform/fpp/pcc_module.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_location_constraints.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/hssi_checker_process_state_test_access.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Makes channel records with chosen kinds, PLLs, bonding lists and serving cells, and checks what
// the checker builds from them. The usual path is record, then extra facts set through the access
// helpers, then build_groups and, for macrocells, build_group_macrocells; facts set after
// build_groups would come too late to decide membership. Other tests fill a group directly to try
// one of its methods alone. The last part leaves groups aside and asks where a cell is constrained
// to. All cells of a test live in one design, so the helpers and tables work with that shared
// fixture.
struct GROUPS : ::testing::Test {
    CHECKER_FIXTURE f;
    // Built from f, which therefore has to be declared first.
    HSSI_ERROR_MESSAGE_CHECKER* checker = f.acquire()->checker();
    std::vector<std::unique_ptr<HSSI_CELL_GROUP>> lists;

    // The flag belongs to the process and is raised when a constrained cell is located, so it has
    // to be lowered before another test runs.
    ~GROUPS() override { CHECKER_STATE_ACCESS::location_constraint_found() = false; }

    // A design channel record of a new top-level cell, owned by the model.
    HSSI_XCVR_CHANNEL* record(HSSI_CHANNEL_KIND kind, const std::string& name, std::vector<FPP_CELL*> plls = {}) {
        // RX gets the RX cluster type; the other kinds, Y4410C included, are placed on a TX
        // cluster.
        FPP_CELL* cell =
            f.cell(kind == HSSI_CHANNEL_KIND::RX ? "HSSI_RX_CHANNEL_CLUSTER" : "HSSI_TX_CHANNEL_CLUSTER", name);
        HSSI_XCVR_CHANNEL::CELL_FACTS facts;
        facts.pll_cells = std::move(plls);
        HSSI_XCVR_CHANNEL* made = HSSI_XCVR_CHANNEL::construct_from_cell(HSSI_CHECKER_CHANNEL_MODEL(*checker), cell,
                                                                         HSSI_CLUSTER_CLASS::CHANNEL, kind, facts);
        made->read_requirements(HSSI_CHECKER_CHANNEL_MODEL(*checker));
        // The record is entered twice: in the set of design channels and in the map that finds a
        // channel by its cell. A record missing from one of them would leave the model
        // inconsistent.
        CHECKER_ACCESS::design_channels(checker).insert(made);
        CHECKER_ACCESS::cell_channels(checker)[cell] = made;
        return made;
    }
    // The members all get a pointer to one and the same list, in the order given. The lists are
    // held through unique_ptr, so these pointers stay valid when the vector grows.
    HSSI_CELL_GROUP* bonding_list(const std::vector<HSSI_XCVR_CHANNEL*>& members) {
        lists.push_back(std::make_unique<HSSI_CELL_GROUP>());
        for (HSSI_XCVR_CHANNEL* member : members) {
            lists.back()->push_back(member->cell());
            CHANNEL_ACCESS::bonding_cells(member) = lists.back().get();
        }
        return lists.back().get();
    }
    // Type and element are left at their defaults because the tests here compare atoms by identity
    // alone.
    CDB_ATOM_NODE* atom(const std::string& name) {
        return cdb_atom_netlist_create_node(f.netlist, name, CDB_ATOM_TYPE{}, DEV_ELEMENT_ENUM{});
    }
    // The member's HSSI_XCVR linked to a serving cell: an MHIP cluster, or an RS-FEC block's TX clock.
    void serve(HSSI_XCVR_CHANNEL* member, FPP_CELL* server) {
        // The serving cell is linked to a cell below the channel, so a lookup has to go through
        // the channel's children. The flag is set in addition, since the records need both: a flag
        // without a link is one of the refused cases in the table.
        FPP_CELL* xcvr = f.cell("HSSI_XCVR", member->name() + "_xcvr");
        member->cell()->add_child(xcvr);
        // An RS-FEC block is linked from its TX clock port; any other server counts as an MHIP
        // cluster.
        const bool rsfec = server->type() == sym("HSSI_RSFEC");
        FPP_LINK::create(server, sym(rsfec ? "O_FEC_TX_CLK[0]" : "O"), xcvr, sym("IN"), false);
        if (rsfec)
            CHANNEL_ACCESS::flags(member).fed_by_rsfec = true;
        else
            CHANNEL_ACCESS::flags(member).has_mhip_core = true;
    }
    std::vector<std::string> member_names(const HSSI_XCVR_GROUP* group) const {
        std::vector<std::string> out;
        for (const HSSI_XCVR_CHANNEL* member : group->xcvr_channels()) out.push_back(member->name());
        return out;
    }
};

// --- acceptance

struct ACCEPT_CASE {
    // Doubles as the failure message, since all cases run in one loop.
    const char* rule;
    // Makes the group's members and the candidate.
    std::function<std::pair<std::vector<HSSI_XCVR_CHANNEL*>, HSSI_XCVR_CHANNEL*>(GROUPS&)> make;
    bool accepts;
};

// The table also shows which rule goes first: a bonding list or a common serving cell overrides
// differences in kind or PLL, and the comparison of PLLs and reference clocks applies to records
// that have neither.
TEST_F(GROUPS, EachAcceptanceRuleDecidesAsItSays) {
    using KIND = HSSI_CHANNEL_KIND;
    constexpr KIND RX = HSSI_CHANNEL_KIND::RX, TX = HSSI_CHANNEL_KIND::TX, Y44 = HSSI_CHANNEL_KIND::Y4410C;
    // Shared by all cases through the lambdas, so no two cells in the one design get the same
    // name.
    int n = 0;
    auto rec = [&n](GROUPS& g, KIND kind, std::vector<FPP_CELL*> plls = {}) {
        return g.record(kind, "ch" + std::to_string(n++), std::move(plls));
    };
    auto pll = [&n](GROUPS& g) { return g.f.cell("HSSI_LC_PLL", "pll" + std::to_string(n++)); };
    const std::vector<ACCEPT_CASE> cases = {
        {"two Y4410C channels never share",
         [&](GROUPS& g) {
             // Both hang on the same PLL, which is enough for two plain TX records further down,
             // so the kind alone causes the refusal.
             FPP_CELL* p = pll(g);
             return std::make_pair(std::vector{rec(g, Y44, {p})}, rec(g, Y44, {p}));
         },
         false},
        {"the first member's bonding list takes a record of another kind and PLL",
         [&](GROUPS& g) {
             // One record is TX with a PLL, the other RX without any. They have nothing in common
             // but the list.
             HSSI_XCVR_CHANNEL* p = rec(g, TX, {pll(g)});
             HSSI_XCVR_CHANNEL* c = rec(g, RX);
             g.bonding_list({p, c});
             return std::make_pair(std::vector{p}, c);
         },
         true},
        {"another bonding list is refused",
         [&](GROUPS& g) {
             // Being on a list is not enough; it has to be the same list.
             HSSI_XCVR_CHANNEL* p = rec(g, TX);
             HSSI_XCVR_CHANNEL* c = rec(g, TX);
             g.bonding_list({p});
             g.bonding_list({c});
             return std::make_pair(std::vector{p}, c);
         },
         false},
        {"listed MHIP members of one core join",
         [&](GROUPS& g) {
             // The lists differ just as in the case before, but a common core outweighs that.
             FPP_CELL* core = g.f.cell("HSSI_MHIP_CLUSTER", "core");
             HSSI_XCVR_CHANNEL* p = rec(g, TX);
             HSSI_XCVR_CHANNEL* c = rec(g, TX);
             g.bonding_list({p});
             g.bonding_list({c});
             g.serve(p, core);
             g.serve(c, core);
             return std::make_pair(std::vector{p}, c);
         },
         true},
        {"listed RS-FEC members of two blocks are refused",
         [&](GROUPS& g) {
             // The opposite outcome: the lists differ and so do the serving blocks, so nothing
             // joins them.
             HSSI_XCVR_CHANNEL* p = rec(g, TX);
             HSSI_XCVR_CHANNEL* c = rec(g, TX);
             g.bonding_list({p});
             g.bonding_list({c});
             g.serve(p, g.f.cell("HSSI_RSFEC", "fec_a"));
             g.serve(c, g.f.cell("HSSI_RSFEC", "fec_b"));
             return std::make_pair(std::vector{p}, c);
         },
         false},
        {"a listed record never joins an unlisted group",
         [&](GROUPS& g) {
             // Here only the candidate has a list, while the member it would join is plain.
             HSSI_XCVR_CHANNEL* c = rec(g, TX);
             g.bonding_list({c});
             return std::make_pair(std::vector{rec(g, TX)}, c);
         },
         false},
        {"MHIP records of one core join",
         [&](GROUPS& g) {
             // TX and RX would be refused as different kinds if the common core did not decide
             // earlier.
             FPP_CELL* core = g.f.cell("HSSI_MHIP_CLUSTER", "core");
             HSSI_XCVR_CHANNEL* p = rec(g, TX);
             HSSI_XCVR_CHANNEL* c = rec(g, RX);
             g.serve(p, core);
             g.serve(c, core);
             return std::make_pair(std::vector{p}, c);
         },
         true},
        {"MHIP flags without a core are refused",
         [&](GROUPS& g) {
             // The flags are set by hand without serve, so neither record has a core to be found.
             // Two missing cores must not count as one common core.
             HSSI_XCVR_CHANNEL* p = rec(g, TX);
             HSSI_XCVR_CHANNEL* c = rec(g, TX);
             CHANNEL_ACCESS::flags(p).has_mhip_core = true;
             CHANNEL_ACCESS::flags(c).has_mhip_core = true;
             return std::make_pair(std::vector{p}, c);
         },
         false},
        {"a plain record is refused by an MHIP group",
         [&](GROUPS& g) {
             // Only the group's member is served; the candidate carries no flag.
             HSSI_XCVR_CHANNEL* p = rec(g, TX);
             g.serve(p, g.f.cell("HSSI_MHIP_CLUSTER", "core"));
             return std::make_pair(std::vector{p}, rec(g, TX));
         },
         false},
        {"RS-FEC records of one block join",
         [&](GROUPS& g) {
             // One block serves both records, and unlike the listed pair above they have no
             // bonding lists.
             FPP_CELL* fec = g.f.cell("HSSI_RSFEC", "fec");
             HSSI_XCVR_CHANNEL* p = rec(g, TX);
             HSSI_XCVR_CHANNEL* c = rec(g, TX);
             g.serve(p, fec);
             g.serve(c, fec);
             return std::make_pair(std::vector{p}, c);
         },
         true},
        {"an RS-FEC record is refused by a plain group",
         [&](GROUPS& g) {
             // The mirror image of the plain record at an MHIP group: this time the candidate is
             // the served one.
             HSSI_XCVR_CHANNEL* c = rec(g, TX);
             g.serve(c, g.f.cell("HSSI_RSFEC", "fec"));
             return std::make_pair(std::vector{rec(g, TX)}, c);
         },
         false},
        {"a single TX member takes an equal PLL list",
         [&](GROUPS& g) {
             FPP_CELL* p = pll(g);
             return std::make_pair(std::vector{rec(g, TX, {p})}, rec(g, TX, {p}));
         },
         true},
        {"a single TX member refuses another PLL list",
         [&](GROUPS& g) { return std::make_pair(std::vector{rec(g, TX, {pll(g)})}, rec(g, TX, {pll(g)})); }, false},
        {"a single member refuses another kind",
         [&](GROUPS& g) { return std::make_pair(std::vector{rec(g, TX)}, rec(g, RX)); }, false},
        {"a single RX member takes the same reference-clock atoms",
         [&](GROUPS& g) {
             // RX records have no PLL here, so the reference-clock pad atoms are what is compared.
             HSSI_XCVR_CHANNEL* p = rec(g, RX);
             HSSI_XCVR_CHANNEL* c = rec(g, RX);
             CHANNEL_ACCESS::refclk_pad_atoms(p) = CHANNEL_ACCESS::refclk_pad_atoms(c) = {g.atom("refclk")};
             return std::make_pair(std::vector{p}, c);
         },
         true},
        {"a single RX member refuses other reference-clock atoms",
         [&](GROUPS& g) {
             HSSI_XCVR_CHANNEL* p = rec(g, RX);
             HSSI_XCVR_CHANNEL* c = rec(g, RX);
             CHANNEL_ACCESS::refclk_pad_atoms(p) = {g.atom("refclk_a")};
             CHANNEL_ACCESS::refclk_pad_atoms(c) = {g.atom("refclk_b")};
             return std::make_pair(std::vector{p}, c);
         },
         false},
        {"with a PMA-aux merge group the general rule refuses another KSMM group",
         [&](GROUPS& g) {
             // The PLL lists are equal, so the rule for single members would accept this pair. The
             // merge group 4 on the member hands the decision to the general rule, and there the
             // KSMM id 7, set on the candidate alone, leads to the refusal.
             FPP_CELL* p_pll = pll(g);
             HSSI_XCVR_CHANNEL* p = rec(g, TX, {p_pll});
             HSSI_XCVR_CHANNEL* c = rec(g, TX, {p_pll});
             CHANNEL_ACCESS::pma_aux_merge_group(p) = 4;
             CHANNEL_ACCESS::ksmm_group_id(c) = 7;
             return std::make_pair(std::vector{p}, c);
         },
         false},
        {"without PLLs the general rule takes the same reference-clock atoms",
         [&](GROUPS& g) {
             // The same merge group 4, now without PLLs and KSMM ids, so the common atom is
             // enough.
             HSSI_XCVR_CHANNEL* p = rec(g, TX);
             HSSI_XCVR_CHANNEL* c = rec(g, TX);
             CHANNEL_ACCESS::pma_aux_merge_group(p) = 4;
             CHANNEL_ACCESS::refclk_pad_atoms(p) = CHANNEL_ACCESS::refclk_pad_atoms(c) = {g.atom("refclk")};
             return std::make_pair(std::vector{p}, c);
         },
         true},
        {"behind a plain first member the second member decides",
         [&](GROUPS& g) {
             // The candidate shares no PLL with the first member, only with the second, which
             // carries merge group 4. A comparison with the first member alone would refuse it.
             FPP_CELL* shared = pll(g);
             HSSI_XCVR_CHANNEL* second = rec(g, TX, {shared});
             CHANNEL_ACCESS::pma_aux_merge_group(second) = 4;
             return std::make_pair(std::vector{rec(g, TX, {pll(g)}), second}, rec(g, TX, {shared}));
         },
         true},
    };
    for (const ACCEPT_CASE& c : cases) {
        // Each case makes its cells and records just now, in this test's fixture, and nothing is
        // removed in between.
        auto [members, candidate] = c.make(*this);
        HSSI_XCVR_GROUP group(GROUP_ACCESS::family_mode());
        // Members go in directly, without asking the group, so a case can hold combinations that
        // acceptance would not produce. The channels' own group pointers stay unset.
        for (HSSI_XCVR_CHANNEL* member : members) GROUP_ACCESS::xcvr_channels(group).push_back(member);
        EXPECT_EQ(group.accepts_channel(candidate, HSSI_CHECKER_GROUP_MODEL(*checker)), c.accepts) << c.rule;
    }
}

TEST_F(GROUPS, RxWithAPartnerJoinsNoGroupAndEveryOtherRecordJoinsTheOldestAcceptingGroup) {
    FPP_CELL* pll = f.cell("HSSI_LC_PLL", "pll");
    HSSI_XCVR_CHANNEL* tx_a = record(HSSI_CHANNEL_KIND::TX, "tx_a", {pll});
    HSSI_XCVR_CHANNEL* tx_b = record(HSSI_CHANNEL_KIND::TX, "tx_b", {pll});
    HSSI_XCVR_CHANNEL* partnered = record(HSSI_CHANNEL_KIND::RX, "rx_partnered");
    // With a paired cell the RX record belongs to its TX partner, and it gets neither a place in a
    // group nor a group pointer.
    CHANNEL_ACCESS::paired_cell(partnered) = tx_a->cell();
    HSSI_XCVR_CHANNEL* rx = record(HSSI_CHANNEL_KIND::RX, "rx");
    checker->build_groups();
    ASSERT_EQ(CHECKER_ACCESS::groups(checker).size(), 2u);
    EXPECT_EQ(member_names(CHECKER_ACCESS::groups(checker)[0]), (std::vector<std::string>{"tx_a", "tx_b"}));
    EXPECT_EQ(tx_b->group(), CHECKER_ACCESS::groups(checker)[0]);
    // rx has no partner and differs in kind from the TX group, so it opens the second one.
    EXPECT_EQ(rx->group(), CHECKER_ACCESS::groups(checker)[1]);
    EXPECT_EQ(partnered->group(), nullptr);
}

// --- order and analysis

TEST_F(GROUPS, GroupOrderPutsLargerBondedGroupsFirstThenUnbondedByNameAndRxOnlyLast) {
    // The records are made in an order that is wrong in three ways: two bonded before four, tx_b
    // before tx_a. The result can therefore not be mere creation order.
    std::vector<HSSI_XCVR_CHANNEL*> two, four, rx;
    for (int i = 0; i < 2; ++i) two.push_back(record(HSSI_CHANNEL_KIND::TX, "b2_" + std::to_string(i)));
    for (int i = 0; i < 4; ++i) four.push_back(record(HSSI_CHANNEL_KIND::TX, "b4_" + std::to_string(i)));
    record(HSSI_CHANNEL_KIND::TX, "tx_b", {f.cell("HSSI_LC_PLL", "pll_b")});
    record(HSSI_CHANNEL_KIND::TX, "tx_a", {f.cell("HSSI_LC_PLL", "pll_a")});
    CDB_ATOM_NODE* refclk = atom("refclk");
    for (int i = 0; i < 3; ++i) rx.push_back(record(HSSI_CHANNEL_KIND::RX, "rx_" + std::to_string(i)));
    // The common atom joins the three RX records into one group. With three members it is larger
    // than the bonded pair and still comes last.
    for (HSSI_XCVR_CHANNEL* channel : rx) CHANNEL_ACCESS::refclk_pad_atoms(channel) = {refclk};
    // The lists are attached after the records exist but before build_groups, which needs them to
    // form the bonded groups.
    bonding_list(two);
    bonding_list(four);

    checker->build_groups();
    std::vector<std::string> firsts;
    for (const HSSI_XCVR_GROUP* group : CHECKER_ACCESS::groups(checker))
        firsts.push_back(group->xcvr_channels().front()->name());
    EXPECT_EQ(firsts, (std::vector<std::string>{"b4_0", "b2_0", "tx_a", "tx_b", "rx_0"}));
}

TEST_F(GROUPS, APllCascadePairIsDroppedButItsMembersStillNameIt) {
    FPP_CELL* feeder = f.cell("HSSI_LC_PLL", "feeder");
    FPP_CELL* pll = f.cell("HSSI_LC_PLL", "pll");
    // The PLL that clocks both channels takes its own reference clock from another PLL; this link
    // makes the pair a cascade.
    FPP_LINK::create(feeder, sym("CLK"), pll, sym("REFCLK"), false);
    HSSI_XCVR_CHANNEL* a = record(HSSI_CHANNEL_KIND::TX, "a", {pll});
    HSSI_XCVR_CHANNEL* b = record(HSSI_CHANNEL_KIND::TX, "b", {pll});
    checker->build_groups();
    EXPECT_TRUE(CHECKER_ACCESS::groups(checker).empty());
    // The group leaves the main list but is kept in a second one, so the group pointers of a and b
    // still lead to a living object.
    ASSERT_EQ(CHECKER_ACCESS::dropped_groups(checker).size(), 1u);
    EXPECT_EQ(a->group(), CHECKER_ACCESS::dropped_groups(checker).front());
    EXPECT_EQ(b->group(), a->group());
}

// Both rounds link four TX CGBs, two to each master. With four members that covers the group and
// the flag is set; with five, one member has no master and the flag stays off, although the same
// two masters are found.
TEST_F(GROUPS, TwoMasterCgbsMarkTheGroupOnlyWhenTheirTxCgbsMatchTheMemberCount) {
    for (const int members : {4, 5}) {
        HSSI_XCVR_GROUP group(GROUP_ACCESS::family_mode());
        std::vector<FPP_CELL*> masters = {f.cell("HSSI_PMA_CGB_MASTER", "m0_" + std::to_string(members)),
                                          f.cell("HSSI_PMA_CGB_MASTER", "m1_" + std::to_string(members))};
        for (int i = 0; i < members; ++i) {
            HSSI_XCVR_CHANNEL* member =
                record(HSSI_CHANNEL_KIND::TX, "ch" + std::to_string(members) + std::to_string(i));
            FPP_CELL* tx_cgb = f.cell("HSSI_PMA_TX_CGB", member->name() + "_cgb");
            member->cell()->add_child(tx_cgb);
            // The group reads the CGB from the channel record, so the cell has to be noted there
            // besides being a child of the channel.
            CHANNEL_ACCESS::tx_cgb_cell(member) = tx_cgb;
            // i / 2 sends members 0 and 1 to the first master and 2 and 3 to the second; member 4
            // gets no link.
            if (i < 4) FPP_LINK::create(masters[static_cast<size_t>(i / 2)], sym("CLK"), tx_cgb, sym("CLK_IN"), false);
            GROUP_ACCESS::xcvr_channels(group).push_back(member);
        }
        group.analyse_cgb(HSSI_CHECKER_GROUP_MODEL(*checker), checker->report());
        EXPECT_EQ(group.master_cgbs(), masters);
        EXPECT_EQ(group.flags().master_cgbs_cover_members, members == 4) << members;
    }
}

TEST_F(GROUPS, TheGroupNameIsTheIpInstanceOfTheFirstMembersSerialiser) {
    // The name ends where the wrapper part begins: at the "|tessik_xcvr" level in the first row
    // and at the "_xcvr_native" ending in the second. A name with neither is kept whole, down to
    // the serialiser.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"top|phy|tessik_xcvr|inst|ser", "top|phy"},
        {"top|phy_xcvr_native_inst|ser", "top|phy"},
        {"top|plain|ser", "top|plain|ser"},
    };
    for (const auto& [cell_name, expected] : cases) {
        HSSI_XCVR_CHANNEL* member = record(HSSI_CHANNEL_KIND::TX, "ch_" + expected);
        FPP_CELL* ser = f.cell("HSSI_PMA_TX_SER", cell_name);
        // The serialiser has to be below the channel's cell before derive_name runs, because the
        // name is taken from it.
        member->cell()->add_child(ser);
        HSSI_XCVR_GROUP group(GROUP_ACCESS::family_mode());
        GROUP_ACCESS::xcvr_channels(group).push_back(member);
        group.derive_name();
        EXPECT_EQ(group.name(), expected) << cell_name;
    }
}

// --- macrocells

struct MACROCELLS : GROUPS {
    // The directive flag has to be set before the macrocells are built, and these need the
    // finished group list.
    void build() {
        CHECKER_ACCESS::flags(checker).macrocell_directives = true;
        checker->build_groups();
        checker->build_group_macrocells();
    }
    // A PLL under a group cell of its own, its top-level cell.
    FPP_CELL* grouped_pll(const std::string& name) {
        // Macrocells take the top-level cell of a PLL, so tests compare with the PLL's parent and
        // not with the PLL.
        FPP_CELL* group = f.cell("LC_PLL_GROUP", name + "_group");
        FPP_CELL* pll = f.cell("HSSI_LC_PLL", name);
        group->add_child(pll);
        return pll;
    }
    std::vector<FPP_MACROCELL*> macrocells() const { return fpp_design_macrocells(f.fpp_design); }
};

TEST_F(MACROCELLS, NoMacrocellWithoutPlacerDirectives) {
    // build() would turn the flag on, so this test makes the two calls itself.
    CHECKER_ACCESS::flags(checker).macrocell_directives = false;
    record(HSSI_CHANNEL_KIND::TX, "tx");
    checker->build_groups();
    checker->build_group_macrocells();
    EXPECT_TRUE(macrocells().empty());
}

TEST_F(MACROCELLS, AMacrocellIsNamedByItsTypeAndId) {
    // Twelve macrocells made beforehand use up ids 0 to 11. The new one gets id 12, which shows
    // that the suffix is the id and not a count of groups.
    for (int i = 0; i < 12; ++i) FPP_MACROCELL::create(&f.fpp_design, &f.framework);
    record(HSSI_CHANNEL_KIND::TX, "tx");
    build();
    ASSERT_EQ(macrocells().size(), 13u);
    EXPECT_EQ(macrocells().back()->name(), "HSSI_CHANNEL_UNBONDED_GROUP_12");
}

TEST_F(MACROCELLS, ASharedPllIsClaimedByTheFirstGroupOnly) {
    FPP_CELL* shared = grouped_pll("shared");
    FPP_CELL* own = grouped_pll("own");
    // The lists {shared} and {shared, own} are not equal, so the two channels stay in separate
    // groups while still having one PLL in common.
    HSSI_XCVR_CHANNEL* first = record(HSSI_CHANNEL_KIND::TX, "a", {shared});
    HSSI_XCVR_CHANNEL* second = record(HSSI_CHANNEL_KIND::TX, "b", {shared, own});
    build();
    ASSERT_EQ(macrocells().size(), 2u);
    // The two single-member groups keep their creation order.
    EXPECT_EQ(fpp_macrocell_children(*macrocells()[0]), (std::vector<FPP_CELL*>{shared->parent(), first->cell()}));
    // The shared PLL already belongs to the first macrocell, so only the second group's own PLL is
    // added. PLL cells come before the channel, and yet the channel is the preferred child.
    EXPECT_EQ(fpp_macrocell_children(*macrocells()[1]), (std::vector<FPP_CELL*>{own->parent(), second->cell()}));
    EXPECT_EQ(fpp_macrocell_preferred_child(*macrocells()[1]), second->cell());
}

TEST_F(MACROCELLS, BondedGroupsTakeTheirListAndOnlyTheyRemainWithoutNonbondedMacrocells) {
    std::vector<HSSI_XCVR_CHANNEL*> bonded = {record(HSSI_CHANNEL_KIND::TX, "b0"), record(HSSI_CHANNEL_KIND::TX, "b1")};
    HSSI_CELL_GROUP* list = bonding_list(bonded);
    // Swapping the list makes its order differ from the order of the records, so the expected
    // children can only come from the list.
    std::swap((*list)[0], (*list)[1]);
    // The two unbonded channels have different PLLs, which keeps them in groups of their own.
    HSSI_XCVR_CHANNEL* hip = record(HSSI_CHANNEL_KIND::TX, "hip", {f.cell("HSSI_LC_PLL", "hip_pll")});
    CHANNEL_ACCESS::flags(hip).has_hard_ip = true;
    record(HSSI_CHANNEL_KIND::TX, "plain", {f.cell("HSSI_LC_PLL", "plain_pll")});

    cfg_set_value("enable_nonbond_macro", "off");
    build();
    // The setting outlives the test, so it is put back right after the build, before a failing
    // assertion can end the test early.
    cfg_set_value("enable_nonbond_macro", "on");
    ASSERT_EQ(macrocells().size(), 1u);
    EXPECT_EQ(macrocells()[0]->type(), sym("HSSI_CHANNEL_BONDED_GROUP"));
    EXPECT_EQ(fpp_macrocell_children(*macrocells()[0]), (std::vector<FPP_CELL*>{bonded[1]->cell(), bonded[0]->cell()}));
}

TEST_F(MACROCELLS, HardIpGroupsNeverGetOne) {
    HSSI_XCVR_CHANNEL* hip = record(HSSI_CHANNEL_KIND::TX, "hip");
    // The directives are on and the configuration is at its usual value, so the hard IP flag is
    // the one reason why no macrocell appears.
    CHANNEL_ACCESS::flags(hip).has_hard_ip = true;
    build();
    EXPECT_TRUE(macrocells().empty());
}

// --- constrained locations

struct CONSTRAINED : GROUPS {
    CONSTRAINED() {
        // The tests below compare the full list of posted message numbers, so messages from
        // earlier tests have to be gone.
        MSG_SINK::get().set_echo(false);
        MSG_SINK::get().clear();
    }
    // A sub-cell (with an atom) of the cell, constrained to a new pad location under `cluster`.
    FPP_CELL* constrained_sub(FPP_CELL* cell, const std::string& name, FPP_LOCATION* cluster) {
        // The sub-cell needs an atom because constraints are stored by atom and not by cell.
        FPP_CELL* sub = f.cell("HSSI_PMA_TX_BUF", name, true);
        cell->add_child(sub);
        FPP_LOCATION* pad = f.location("TX_PIN", name + "_loc", cluster->x(), cluster->y());
        // The same number goes to the pad as payload and into the constraint; that is how a lookup
        // gets from the atom to the location. Taking it from next_gid keeps two pads from sharing
        // one.
        const DEV_GLOBAL_ID gid = f.next_gid++;
        pad->set_payload(gid);
        // Without this parent link the lookup would find the pad but could not climb to the
        // cluster.
        cluster->add_child(pad);
        f.location_constraints.add(f.framework.get_atom_from_fpp_cell(sub), gid);
        return sub;
    }
    FPP_CELL* pin_in_box(FPP_CELL* cell, const std::string& name, const FPP_BBOX& box) {
        FPP_SYMBOL pin_type;
        FPP_CELL* pin = f.cell(hssi_fpp_symbol_of_element(pin_type, 649).cname(), name, true);
        cell->add_child(pin);
        // A region gives a box and names no location, so no cluster can be derived from it.
        f.location_constraints.add_region(f.framework.get_atom_from_fpp_cell(pin),
                                          PFLOW_REGION_CONSTRAINT::region(box));
        return pin;
    }
};

TEST_F(CONSTRAINED, ACellIsLocatedAtTheClusterOfItsTypeAboveItsConstrainedSubCell) {
    FPP_LOCATION* cluster = f.location("HSSI_TX_CHANNEL_CLUSTER", "tx_cluster", 4, 20);
    FPP_CELL* channel = f.cell("HSSI_TX_CHANNEL_CLUSTER", "channel");
    // Without a constraint the answer is null and no error is raised.
    EXPECT_EQ(checker->locate_constrained_cell(channel), nullptr);
    FPP_CELL* sub = constrained_sub(channel, "buf", cluster);

    FPP_LOCATION* location = nullptr;
    FPP_CELL* located = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    // The return value is the cluster, while the two pointers name what led there: the pad and the
    // constrained sub-cell. x is the cluster's 4, but y comes back as -1 although the cluster
    // stands at 20; in the region test below y is filled.
    EXPECT_EQ(checker->locate_constrained_cell(channel, &location, &located, &x, &y), cluster);
    EXPECT_EQ(location, f.fpp_device.get_location("buf_loc"));
    EXPECT_EQ(located, sub);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, -1);
    // The lookup itself raised this flag, which is why the fixture lowers it again at the end.
    EXPECT_EQ(CHECKER_STATE::hssi_location_constraint_found(), 1);
    EXPECT_TRUE(posted_message_ids().empty());
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
}

// A PLL or master CGB is a leaf: its own constraint locates it (a user's master CGB drives the
// floorplan and its strip region through this).
TEST_F(CONSTRAINED, ALeafCellIsLocatedAtTheBlockItIsConstrainedTo) {
    // Made with an atom, unlike the channel cells above, because here the constraint sits on the
    // cell itself and not on a child.
    FPP_CELL* master = f.cell("HSSI_PMA_CGB_MASTER", "master_cgb", true);
    EXPECT_EQ(checker->locate_constrained_cell(master), nullptr);
    FPP_LOCATION* block = f.location("HSSI_PMA_CGB_MASTER", "cgb_loc", 7, 30);
    const DEV_GLOBAL_ID gid = f.next_gid++;
    block->set_payload(gid);
    f.location_constraints.add(f.framework.get_atom_from_fpp_cell(master), gid);

    FPP_CELL* located = nullptr;
    int32_t x = 0;
    // Each output can be left out by passing null or by omitting the trailing ones.
    EXPECT_EQ(checker->locate_constrained_cell(master, nullptr, &located, &x), block);
    // For a leaf the located cell is the cell that was asked about.
    EXPECT_EQ(located, master);
    EXPECT_EQ(x, 7);
    EXPECT_TRUE(posted_message_ids().empty());
}

// The conflict does not empty the answer: the cluster of the first sub-cell is still returned,
// together with message 11690 and the error status.
TEST_F(CONSTRAINED, SubCellsConstrainedToTwoClustersAreReported) {
    FPP_CELL* channel = f.cell("HSSI_TX_CHANNEL_CLUSTER", "channel");
    constrained_sub(channel, "buf", f.location("HSSI_TX_CHANNEL_CLUSTER", "tx_a", 1, 1));
    constrained_sub(channel, "ser", f.location("HSSI_TX_CHANNEL_CLUSTER", "tx_b", 1, 2));
    EXPECT_EQ(checker->locate_constrained_cell(channel), f.fpp_device.get_location("tx_a"));
    EXPECT_EQ(posted_message_ids(), (std::vector<unsigned>{11690}));
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::ERROR);
}

TEST_F(CONSTRAINED, PinsInOneRegionGiveItsPlaceAndPinsInTwoRegionsAreReported) {
    FPP_CELL* channel = f.cell("HSSI_TX_CHANNEL_CLUSTER", "channel");
    // Two pins with equal boxes count as one region, so there is nothing to report.
    pin_in_box(channel, "pin_a", FPP_BBOX(3, 10, 3, 20));
    pin_in_box(channel, "pin_b", FPP_BBOX(3, 10, 3, 20));
    int32_t x = 0;
    int32_t y = 0;
    // Null here does not mean unconstrained: the region gives the middle of its box, x = 3 and y =
    // (10 + 20) / 2 = 15, but no location. A caller that looked at the return value alone would
    // miss it.
    EXPECT_EQ(checker->locate_constrained_cell(channel, nullptr, nullptr, &x, &y), nullptr);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 15);
    EXPECT_TRUE(posted_message_ids().empty());

    // The third box has the same x but spans 30 to 40 instead of 10 to 20, and this difference is
    // enough for message 11691.
    pin_in_box(channel, "pin_c", FPP_BBOX(3, 30, 3, 40));
    checker->locate_constrained_cell(channel);
    EXPECT_EQ(posted_message_ids(), (std::vector<unsigned>{11691}));
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::ERROR);
}

}  // namespace
