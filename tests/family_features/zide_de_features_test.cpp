// The ZE family rules on a small hand-made part of quads: the bond-group clock-skew balance (delayed
// and non-delayed PLL paths, the bond-group checks) and the inserted-atom operation (dummy PLD channel
// datapaths in partly-FEC quads).
#include "family_features/zide_de_fpp_bond_group_clk_skew_balance.h"
#include "family_features/zide_de_insert_atom_op.h"

#include "platform/cdb/cdb_atom_dynamic.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_env.h"
#include "platform/fpp/pcc_env_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "tests/support/internal_error.h"
#include "tests/support/symbols.h"
#include "tests/support/ze_feature_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace ze_test;

namespace {

// Tests two features of the ZE family, each through a part struct that wraps its own
// ZE_FEATURE_FIXTURE. The struct's constructor lays out the quads, start() brings up the fixture
// and gives the feature its context, and the helpers then add atoms with placed cells before a
// phase is called. Results are read from the port restrictions of the cells, from the atoms in the
// netlist and from the message sink, which a test clears before the call it wants to judge.
// Fixture classes inherit the part structs, while tests that loop over cases make a new part for
// each.
FPP_SYMBOL pll_path_port() {
    return PCC_TRANSLATOR::get().iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(IPORT_PLL_PATH), 0);
}

int messages_with_id(unsigned id) {
    int count = 0;
    for (const MSG_RECORD& record : MSG_SINK::get().messages()) count += record.id == id;
    return count;
}

// ---------------------------------------------------------------------------------------------
// Bond-group clock-skew balance.

// Quads of four channels on one or two shorelines; XCVRIF and PLDIF cells carry the listed PLL-path
// input. A bond group is a PLL and channels placed on quads of its shoreline.
struct SKEW_PART {
    ZE_FEATURE_FIXTURE f;
    ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE feature;
    // A running number for the names of PLLs, channels and datapaths, so that repeated calls do
    // not produce the same name.
    int atoms = 0;

    explicit SKEW_PART(int shorelines = 1, int quads = 5) {
        f.add_quads(shorelines, quads);
        // The second entry has bits set above the PLDIF element number and 7 in its last field.
        // The PLDIF cells are still expected to get the same restriction as the XCVRIF cells.
        f.data.m_pll_path_ports = {{static_cast<uint32_t>(XCVRIF), IPORT_PLL_PATH, 0},
                                   {static_cast<uint32_t>(PLDIF) | 0x50000u, IPORT_PLL_PATH, 7}};
        f.data.m_pll_path_re_elements = {PLL_PATH_RE};
    }
    void start() {
        f.start();
        feature.set_context(&f.context);
    }
    CDB_ATOM_NODE* pll(int x, int y) {
        CDB_ATOM_NODE* atom = f.add_atom("pll" + std::to_string(atoms++), PLL);
        f.add_cell(atom, f.location(PLL, x, y, 0));
        return atom;
    }
    // A TX-bonded channel clocked by the PLL, with its datapath cell beside it.
    FPP_CELL* channel(CDB_ATOM_NODE* clock, int x, int y, int c, const char* bond_size = "TX_BOND_SIZE_X8") {
        CDB_ATOM_NODE* atom = f.add_atom("ch" + std::to_string(atoms++), XCVRIF);
        CDB_ATOM_DYNAMIC(atom).set_enum_parameter_value(VSYM::use("TX_BOND_SIZE", VSYM_NAMESPACE_GENERAL),
                                                        VSYM::use(bond_size, VSYM_NAMESPACE_GENERAL));
        if (clock != nullptr) CDB_NETLIST_BUILDER::connect(clock, OPORT_PLL_CLOCK, atom, IPORT_ETH_TX_CH_CLK);
        // Datapath positions are shifted by one: channel c has its datapath at position c + 1, so
        // channel 0 uses position 1 and position 0 stays free.
        f.add_cell(f.add_atom("dp" + std::to_string(atoms++), PLDIF), f.location(PLDIF, x, y, c + 1));
        return f.add_cell(atom, f.location(XCVRIF, x, y, c));
    }
    // Eight channels: four in each of two quads.
    void group_of_eight(CDB_ATOM_NODE* clock, int x, int first_quad, int second_quad) {
        for (int quad : {first_quad, second_quad})
            for (int c = 0; c < 4; ++c) channel(clock, x, quad, c);
    }
    // Returns null for a location without a cell, so that callers can scan whole quads.
    FPP_CELL* cell_at(DEV_ELEMENT_ENUM element, int x, int y, int z) {
        const std::vector<FPP_CELL*>& cells = f.location(element, x, y, z)->get_cells();
        return cells.empty() ? nullptr : cells.front();
    }
    // The whole list is compared, so a cell that kept an old restriction beside the new one does
    // not match.
    std::vector<FPP_PORT_RESTRICTION> path(const char* kind) { return {{pll_path_port(), sym(kind), 0}}; }
    // Which quads' channels (XCVRIF and PLDIF cells) took the non-delayed path; every other listed cell
    // must keep the delayed one.
    std::vector<int> non_delayed_quads(int x, int quads) {
        // Quads are entered in ascending order and once each, so the result can be compared with a
        // literal list.
        std::vector<int> found;
        for (int y = 0; y < quads; ++y) {
            for (int c = 0; c < 4; ++c) {
                for (auto [element, z] : {std::pair{XCVRIF, c}, std::pair{PLDIF, c + 1}}) {
                    FPP_CELL* cell = cell_at(element, x, y, z);
                    if (cell == nullptr) continue;
                    if (cell->port_restrictions() == path("NON_DELAYED_PLL_PATH")) {
                        if (std::find(found.begin(), found.end(), y) == found.end()) found.push_back(y);
                    } else {
                        // A cell with no restriction at all fails here too, so an empty result
                        // also proves that the listed cells found have the delayed path.
                        EXPECT_EQ(cell->port_restrictions(), path("DELAYED_PLL_PATH")) << cell->name();
                    }
                }
            }
        }
        return found;
    }
};

struct SKEW_BALANCE : ::testing::Test, SKEW_PART {};

TEST_F(SKEW_BALANCE, RoutingNodesAreMarkedDelayedOrNot) {
    struct CASE {
        const char* name;
        const char* attribute;
    };
    // The routing nodes share the same element kind, so the name decides: an ending in _DELAYED
    // gives the delayed attribute, I_BOT and I_MIDDLE the other one, and I_CORE none.
    const std::vector<CASE> cases = {{"mux.I_TOP_DELAYED", "DELAYED_PLL_PATH"},
                                     {"mux.I_BOT_DELAYED", "DELAYED_PLL_PATH"},
                                     {"mux.I_BOT", "NON_DELAYED_PLL_PATH"},
                                     {"mux.I_MIDDLE", "NON_DELAYED_PLL_PATH"},
                                     {"mux.I_CORE", nullptr}};
    std::vector<FPP_RR_NODE*> nodes;
    for (const CASE& c : cases) {
        FPP_RR_NODE* node = FPP_RR_NODE::create(&f.fpp_device, false);
        node->set_name(c.name);
        // The payload is a routing element of the kind listed in m_pll_path_re_elements.
        node->set_payload(f.dev.add_re(PLL_PATH_RE));
        nodes.push_back(node);
    }
    start();
    ASSERT_TRUE(feature.alter_device());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(nodes[i]->attributes(), cases[i].attribute != nullptr
                                              ? std::vector<FPP_SYMBOL>{sym(cases[i].attribute)}
                                              : std::vector<FPP_SYMBOL>{});
    }
}

TEST(SkewBalance, NearerQuadOfASplitGroupTakesTheNonDelayedPath) {
    struct CASE {
        int pll_quad;
        int first_quad;
        int second_quad;
        std::vector<int> switched;
    };
    // With the PLL at quad 0, quads 1 and 2 lie at distances 1 and 2 and the nearer one switches;
    // from quad 3 the distances are 2 and 1, so quad 2 switches. Distances 0 and 1, or 1 and 3,
    // leave both quads on the delayed path.
    for (const CASE& c : {CASE{0, 1, 2, {1}}, CASE{3, 1, 2, {2}}, CASE{1, 1, 2, {}}, CASE{0, 1, 3, {}}}) {
        SCOPED_TRACE("PLL at quad " + std::to_string(c.pll_quad) + ", group at quads " + std::to_string(c.first_quad) +
                     " and " + std::to_string(c.second_quad));
        SKEW_PART t;
        t.start();
        t.group_of_eight(t.pll(0, c.pll_quad), 0, c.first_quad, c.second_quad);
        MSG_SINK::get().clear();
        ASSERT_TRUE(t.feature.alter_design());
        EXPECT_EQ(t.non_delayed_quads(0, 5), c.switched);
        EXPECT_TRUE(MSG_SINK::get().messages().empty());
        // The bonded channels are recorded even when no quad switches.
        EXPECT_EQ(t.feature.tx_bond_channels().size(), 8u);
    }
}

TEST_F(SKEW_BALANCE, WithoutBondedChannelsEveryListedPortKeepsTheDelayedPath) {
    start();
    // Bonding takes both a bond size above X1 and a clock from a PLL. This channel has the clock
    // alone, the next one the bond size alone.
    FPP_CELL* unbonded = channel(pll(0, 0), 0, 1, 0, "TX_BOND_SIZE_X1");
    FPP_CELL* unclocked = channel(nullptr, 0, 1, 1);
    ASSERT_TRUE(feature.alter_design());
    EXPECT_TRUE(feature.tx_bond_channels().empty());
    EXPECT_EQ(unbonded->port_restrictions(), path("DELAYED_PLL_PATH"));
    EXPECT_EQ(unclocked->port_restrictions(), path("DELAYED_PLL_PATH"));
    // Position 1 is the datapath of channel 0. It is checked because the default path goes to
    // every listed cell, not just to the channels.
    EXPECT_EQ(cell_at(PLDIF, 0, 1, 1)->port_restrictions(), path("DELAYED_PLL_PATH"));
}

TEST(SkewBalance, BondGroupErrors) {
    struct CASE {
        const char* name;
        unsigned id;  // 0: refused without a message
        void (*build)(SKEW_PART&);
    };
    const std::vector<CASE> cases = {
        {"two PLLs in one group", 24283,
         [](SKEW_PART& t) {
             // Two clocks of four channels each in neighbouring quads: together they make the
             // eight channels of one X8 group, which then has two PLLs.
             CDB_ATOM_NODE* a = t.pll(0, 0);
             CDB_ATOM_NODE* b = t.pll(0, 3);
             for (int c = 0; c < 4; ++c) t.channel(a, 0, 1, c);
             for (int c = 0; c < 4; ++c) t.channel(b, 0, 2, c);
         }},
        {"a short tail", 24283,
         [](SKEW_PART& t) {
             // Six channels with bond size X8: the group ends two short of eight.
             CDB_ATOM_NODE* a = t.pll(0, 0);
             for (int c = 0; c < 4; ++c) t.channel(a, 0, 1, c);
             for (int c = 0; c < 2; ++c) t.channel(a, 0, 2, c);
         }},
        {"quad distance 4", 24284, [](SKEW_PART& t) { t.group_of_eight(t.pll(0, 0), 0, 3, 4); }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        SKEW_PART t;
        t.start();
        c.build(t);
        MSG_SINK::get().clear();
        EXPECT_FALSE(t.feature.alter_design());
        // One message with the expected number, and by the next check no other, so the phase
        // reports the first error and stops.
        EXPECT_EQ(messages_with_id(c.id), 1);
        EXPECT_EQ(MSG_SINK::get().messages().size(), 1u);
    }
    SKEW_PART t;
    t.start();
    // The farther quad, 4, lies at distance 4 from the PLL at quad 0, and that number must appear
    // in the text. Distance 3 passes in the test above.
    t.group_of_eight(t.pll(0, 0), 0, 3, 4);
    MSG_SINK::get().clear();
    ASSERT_FALSE(t.feature.alter_design());
    ASSERT_EQ(MSG_SINK::get().messages().size(), 1u);
    EXPECT_NE(MSG_SINK::get().messages()[0].text.find("quad is (4). There should be at most (4) quads"),
              std::string::npos);
}

struct SKEW_BALANCE_TWO_SHORELINES : ::testing::Test, SKEW_PART {
    // Two shorelines of four quads each, hence the 4 passed to non_delayed_quads in the test.
    SKEW_BALANCE_TWO_SHORELINES() : SKEW_PART(2, 4) {}
};

TEST_F(SKEW_BALANCE_TWO_SHORELINES, PllOnAnotherShorelineIsRefusedSilentlyAndEarlierGroupsStaySwitched) {
    start();
    group_of_eight(pll(0, 0), 0, 1, 2);  // balanced: quad 1 switched
    group_of_eight(pll(0, 3), 1, 1, 2);  // its PLL is on shoreline 0
    MSG_SINK::get().clear();
    EXPECT_FALSE(feature.alter_design());
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
    EXPECT_EQ(non_delayed_quads(0, 4), std::vector<int>{1});
    // This scan also requires the delayed path on the refused group's cells, so the default was
    // set on them before the groups were checked.
    EXPECT_TRUE(non_delayed_quads(1, 4).empty());
}

TEST_F(SKEW_BALANCE, SkipSwitchKeepsTheDefaultsAndChecksNothing) {
    // Set before start(), so the switch is already on when the feature gets its context.
    cfg_set_on("ze_hssi_skip_tuning_bond_group_clk_skew");
    start();
    group_of_eight(pll(0, 0), 0, 3, 4);  // would be refused
    MSG_SINK::get().clear();
    EXPECT_TRUE(feature.alter_design());
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
    // The cells must still carry the delayed path, since the scan fails for a cell without a
    // restriction: the switch skips the balancing, not the default.
    EXPECT_TRUE(non_delayed_quads(0, 5).empty());
}

TEST_F(SKEW_BALANCE, UnlocatedCellDefersEverythingToAfterPlacement) {
    start();
    group_of_eight(pll(0, 0), 0, 1, 2);
    // One listed cell without a location is enough to defer the work, although the bonded group
    // itself is fully placed.
    FPP_CELL* loose = f.add_cell(f.add_atom("loose", PLDIF));
    // The counter belongs to the shared environment, so the checks below compare against its value
    // at this point.
    const int requests = pcc_env_replacement_requests(*PCC_ENV::get());
    EXPECT_TRUE(feature.alter_design());
    EXPECT_FALSE(feature.bonded_cells_located());
    // Not even the default path may be set while a location is missing, and alter_design still
    // returns true.
    for (const FPP_CELL* cell : f.fpp_design.cells()) EXPECT_TRUE(cell->port_restrictions().empty()) << cell->name();
    EXPECT_TRUE(feature.post_process_legal_placement());
    EXPECT_TRUE(feature.post_process_legal_placement());
    // Each of the two calls asks for one more placement, so the request is repeated for as long as
    // the cells have no location.
    EXPECT_EQ(pcc_env_replacement_requests(*PCC_ENV::get()), requests + 2);

    // Position 0 is not taken by a channel's datapath. With this cell placed, the next
    // alter_design does its work, and post-processing asks for no further placement: the count
    // stays at plus 2.
    loose->place(f.location(PLDIF, 0, 3, 0));
    EXPECT_TRUE(feature.alter_design());
    EXPECT_TRUE(feature.bonded_cells_located());
    EXPECT_TRUE(feature.post_process_legal_placement());
    EXPECT_EQ(pcc_env_replacement_requests(*PCC_ENV::get()), requests + 2);
}

// ---------------------------------------------------------------------------------------------
// Inserted-atom operation.

// Two quads of one shoreline. Channels use their FEC block when a cell stands on its location; a used
// channel's datapath has an atom whose reset clock a driver feeds.
struct INSERT_ATOM_PART {
    ZE_FEATURE_FIXTURE f;
    ZIDE_DE_INSERT_ATOM_OP feature;
    // Null until start() makes the atom, so start() has to run before datapath() connects a reset
    // clock.
    CDB_ATOM_NODE* driver = nullptr;

    INSERT_ATOM_PART() { f.add_quads(1, 2); }
    void start() {
        f.start();
        feature.set_context(&f.context);
        driver = f.add_atom("reset_clock", synth::DCM);
    }
    // The FEC cell stands at position c, while the datapath of the same channel stands at c + 1.
    void use_fec(int y, int c) { f.add_cell(f.add_atom("fec_" + tag(y, c), FEC), f.location(FEC, 0, y, c)); }
    // With driven false the atom gets no connection on its reset clock input; the error cases and
    // the user's own datapath use this.
    CDB_ATOM_NODE* datapath(int y, int c, bool driven = true) {
        CDB_ATOM_NODE* atom = f.add_atom("dp_" + tag(y, c), PLDIF);
        if (driven) CDB_NETLIST_BUILDER::connect(driver, OPORT_DATA, atom, IPORT_RESET_CLK_ROW);
        f.add_cell(atom, f.location(PLDIF, 0, y, c + 1));
        return atom;
    }
    // Quad first, then channel: fec_0_1 is channel 1 of quad 0. The error texts are matched
    // against these names.
    static std::string tag(int y, int c) { return std::to_string(y) + "_" + std::to_string(c); }
    std::vector<CDB_ATOM_NODE*> dummies() const {
        std::vector<CDB_ATOM_NODE*> found;
        // Inserted atoms are told from the test's own by the fixed part of their instance name.
        for (CDB_ATOM_NODE* atom : f.builder.netlist().nodes())
            if (atom->get_instance_name().find("_DUMMY_PLDIF_TO_RELEASE_FEC_RESET") != std::string::npos)
                found.push_back(atom);
        return found;
    }
};

struct INSERT_ATOM : ::testing::Test, INSERT_ATOM_PART {};

TEST_F(INSERT_ATOM, UnusedChannelsOfAPartlyUsedQuadGetADummyDatapath) {
    start();
    use_fec(0, 0);
    use_fec(0, 1);
    datapath(0, 0);
    datapath(0, 1);
    for (int c = 0; c < 4; ++c) use_fec(1, c);  // quad 1 wholly used: nothing to add
    // One datapath is enough in this quad, as the FEC of all four channels is in use and no dummy
    // is due.
    datapath(1, 0);
    ASSERT_TRUE(feature.post_process_legal_placement());
    const std::vector<CDB_ATOM_NODE*> added = dummies();
    ASSERT_EQ(added.size(), 2u);
    std::vector<int> locations;
    for (CDB_ATOM_NODE* dummy : added) {
        locations.push_back(dummy->get_location_index());
        EXPECT_EQ(dummy->get_location_element(), PLDIF);
        const CDB_ATOM_ITERM* reset =
            dummy->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(IPORT_RESET_CLK_ROW));
        ASSERT_NE(reset, nullptr);
        // A dummy must share the reset clock of the used datapaths, so its input has to come from
        // the driver's own output terminal.
        EXPECT_EQ(reset->get_source(), driver->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_DATA)));
    }
    // Sorted because the order of insertion is not part of the rule.
    std::sort(locations.begin(), locations.end());
    // Channels 2 and 3 of quad 0 are unused, which gives the datapath positions 3 and 4.
    EXPECT_EQ(locations,
              (std::vector<int>{static_cast<int>(f.block(PLDIF, 0, 0, 3)), static_cast<int>(f.block(PLDIF, 0, 0, 4))}));
}

TEST_F(INSERT_ATOM, AnOccupiedDatapathLocationGetsNoDummy) {
    // The note about an occupied location is a debug line, so the switch and the debug level are
    // both raised before the run.
    cfg_set_on("hssi_debug_msg");
    msg_set_debug_level(2);
    start();
    use_fec(0, 0);
    datapath(0, 0);
    datapath(0, 2, false);  // a channel without FEC whose datapath is the user's
    ASSERT_TRUE(feature.post_process_legal_placement());
    std::vector<int> locations;
    for (CDB_ATOM_NODE* dummy : dummies()) locations.push_back(dummy->get_location_index());
    std::sort(locations.begin(), locations.end());
    // Of the channels without FEC, 1 and 3 get dummies at positions 2 and 4. Channel 2 already has
    // a datapath at position 3 and is left out.
    EXPECT_EQ(locations,
              (std::vector<int>{static_cast<int>(f.block(PLDIF, 0, 0, 2)), static_cast<int>(f.block(PLDIF, 0, 0, 4))}));
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "There is already an ZE_HSSI_PLD_CHNL_DP atom placed on shoreline: 0, quad: 0, channel: 3 "
                        "(starting from 0)"),
              lines.end());
}

TEST(InsertAtom, ErrorsStopTheRunAndASecondCallDoesNothing) {
    struct CASE {
        const char* name;
        unsigned id;
        const char* text;
        void (*build)(INSERT_ATOM_PART&);
    };
    const std::vector<CASE> cases = {
        {"FEC without datapath", 24374, "ZE_HSSI_FEC_INGRESS atom: (fec_0_0) without",
         [](INSERT_ATOM_PART& t) {
             t.use_fec(0, 0);
             t.use_fec(1, 0);  // a later quad that would get dummies
             t.datapath(1, 0);
         }},
        {"reset clock tied to ground", 24375, "atom: (dp_0_0) input port: (DB_IPORT_HIO_PLD_RESET_CLK_ROW)",
         [](INSERT_ATOM_PART& t) {
             t.use_fec(0, 0);
             // The input is first created without a driver and then tied to ground, so the
             // terminal exists but gives no clock to copy. The next case has no terminal at all,
             // and both end in the same message.
             CDB_ATOM_NODE* dp = t.datapath(0, 0, false);
             CDB_NETLIST_BUILDER::edit(dp).in(IPORT_RESET_CLK_ROW);
             cdb_atom_iterm_tie_to_gnd(
                 *dp->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(IPORT_RESET_CLK_ROW)));
         }},
        {"reset clock missing", 24375, "input port: (DB_IPORT_HIO_PLD_RESET_CLK_ROW)",
         [](INSERT_ATOM_PART& t) {
             t.use_fec(0, 1);
             t.datapath(0, 1, false);
         }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        INSERT_ATOM_PART t;
        t.start();
        c.build(t);
        MSG_SINK::get().clear();
        EXPECT_FALSE(t.feature.post_process_legal_placement());
        // The feature counts as done after a failure as well, which is why the second call below
        // returns true without new messages or dummies.
        EXPECT_TRUE(t.feature.done());
        ASSERT_EQ(MSG_SINK::get().messages().size(), 1u);
        EXPECT_EQ(MSG_SINK::get().messages()[0].id, c.id);
        EXPECT_NE(MSG_SINK::get().messages()[0].text.find(c.text), std::string::npos)
            << MSG_SINK::get().messages()[0].text;
        // In the first case quad 1 would get dummies if the run went on, so an empty list shows
        // that the error in quad 0 ended it.
        EXPECT_TRUE(t.dummies().empty());
        EXPECT_TRUE(t.feature.post_process_legal_placement());
        EXPECT_EQ(MSG_SINK::get().messages().size(), 1u);
        EXPECT_TRUE(t.dummies().empty());
    }
}

TEST_F(INSERT_ATOM, DatapathWithoutTheResetClockPortIsAnInternalError) {
    start();
    use_fec(0, 0);
    // The third argument gives the atom a type without the reset clock input. That is treated as
    // an internal error and not as the user message for an unconnected input.
    CDB_ATOM_NODE* atom = f.builder.atom("typed_dp", static_cast<uint16_t>(PLDIF), 777);
    f.add_cell(atom, f.location(PLDIF, 0, 0, 1));
    EXPECT_INTERNAL_ERROR(feature.post_process_legal_placement(), "Atom doesn't implement the input port type.");
}

}  // namespace
