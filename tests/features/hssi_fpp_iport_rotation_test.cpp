// Input-port rotation after placement, and the crossbar disable that keeps read-only atoms from needing it:
// completing the rotation map into a permutation, moving connections, rewriting the selecting parameters,
// and a placed run on the generated part whose router brought a connection to the other port of a group.
#include "entry/hssi_module_factory.h"
#include "family_modules/zide_de_fpp_module.h"
#include "features/hssi_fpp_disable_iport_rotate.h"
#include "features/hssi_fpp_iport_rotation.h"
#include "features/hssi_fpp_symbol_based_iport_rotation.h"
#include "modules/hssi_module_base.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_dynamic.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_route_testing.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/fpp/pcc_translator_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform/vsym/vsym.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"
#include "tests/support/feature_fixture.h"
#include "tests/support/internal_error.h"
#include "tests/support/pcc_phase_driver.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A, B and C are input-port types and SRC_OUT is an output-port type. The map and rewiring tests
// use them as bare numbers, without a device model behind them.
constexpr uint32_t A = 4845, B = 4846, C = 4847, SRC_OUT = 15237;
// These two element types are not free to change. The placed runs look up the generated CGB's
// ports under BLOCK, and the adapter test renames BLOCK and SOURCE so that the CGB and its PLL
// pass for other blocks.
constexpr uint16_t BLOCK = 3377, SOURCE = 3540;

// A map key is a port type plus a bit index. With the default index, key(A) is A[0], and key(A, 1)
// is the second bit of the same port.
HSSI_IPORT_KEY key(uint32_t type, uint16_t index = 0) { return {static_cast<int32_t>(type), index}; }

// Substring search over every line the sink holds. A check that a line is absent only means
// something if the sink was cleared beforehand, which both fixtures do at the end of their
// constructors.
bool has_debug_line_with(const std::string& text) {
    for (const std::string& line : MSG_SINK::get().debug_lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// An atom with inputs A, B and C, each driven by an output bit of its own of one source atom.
struct WIRED_ATOM {
    // Must stay the first member: the initializers of source, atom and utility below use it, and
    // members are built in declaration order.
    CDB_NETLIST_BUILDER netlist;
    CDB_ATOM_NODE* source = netlist.atom("src", SOURCE).out(SRC_OUT, 0).out(SRC_OUT, 1).out(SRC_OUT, 2);
    CDB_ATOM_NODE* atom = netlist.atom("blk", BLOCK);
    AMM_ATOM_MOD_UTILITY utility{&netlist.netlist()};

    WIRED_ATOM() {
        // Bit n of the source feeds the n-th input, so A starts with 0, B with 1 and C with 2.
        // After a rewiring, the number that driver() returns tells which original connection now
        // sits on a port.
        CDB_NETLIST_BUILDER::connect(source, SRC_OUT, 0, atom, A, 0);
        CDB_NETLIST_BUILDER::connect(source, SRC_OUT, 1, atom, B, 0);
        CDB_NETLIST_BUILDER::connect(source, SRC_OUT, 2, atom, C, 0);
        // The rewiring reports a dropped connection only as a debug line, so debug output is
        // turned up before the call under test, and lines logged so far are discarded.
        msg_set_debug_level(2);
        MSG_SINK::get().clear();
    }
    // The source bit that drives the input; -1 when undriven.
    int driver(uint32_t port) const {
        // An input without a terminal and one whose terminal has no source both give -1, so a test
        // need not know whether rewiring removed the terminal or only detached it.
        CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(port), 0);
        if (iterm == nullptr || iterm->get_source() == nullptr) return -1;
        return iterm->get_source()->get_literal_index();
    }
};

}  // namespace

// A map entry leads from the port the netlist uses to the port the route uses. Completion works on
// the ends that do not match up: a target that is no source gets an entry of its own, either to
// itself if it is listed as unrotated, or to a source that nothing targets.
TEST(IportRotationMap, CompletionPairsFreeTargetsWithFreeSourcesAndLeavesSurplusUnpaired) {
    struct CASE {
        const char* what;
        HSSI_IPORT_ROTATION_MAP map;
        // Ports reported as staying where they are. They matter only when a rotation also targets
        // them; otherwise they add no entry to the map.
        std::vector<HSSI_IPORT_KEY> unrotated;
        HSSI_IPORT_ROTATION_MAP expected;
    };
    // The three-cycle, traced: the sources are A and B, the targets B and C. C is the only target
    // that is no source and A the only source that is no target, so C->A is added. With A->C and
    // B->C, both A and B are free but C is the only open target; it takes A, the first in key
    // order, and B stays without a counterpart.
    const std::vector<CASE> cases = {
        {"A->B becomes a swap", {{key(A), key(B)}}, {}, {{key(A), key(B)}, {key(B), key(A)}}},
        {"an unrotated target keeps its port", {{key(A), key(B)}}, {key(B)}, {{key(A), key(B)}, {key(B), key(B)}}},
        {"a three-cycle is closed",
         {{key(A), key(B)}, {key(B), key(C)}},
         {},
         {{key(A), key(B)}, {key(B), key(C)}, {key(C), key(A)}}},
        {"two sources onto one target: one source is left over",
         {{key(A), key(C)}, {key(B), key(C)}},
         {},
         {{key(A), key(C)}, {key(B), key(C)}, {key(C), key(A)}}},
        {"an unrotated port that is no target stays out",
         {{key(A), key(B)}},
         {key(C)},
         {{key(A), key(B)}, {key(B), key(A)}}},
    };
    for (const CASE& c : cases) {
        // Completion edits the map in place, so each case works on a copy of its constant input.
        HSSI_IPORT_ROTATION_MAP map = c.map;
        HSSI_IPORT_ROTATION_ENGINE::complete_rotation_map(map, c.unrotated);
        EXPECT_EQ(map, c.expected) << c.what;
    }
}

TEST(IportRotationRewire, ASwapExchangesTheConnections) {
    WIRED_ATOM w;
    // Each port is the other's target, so neither connection can be put in place until both have
    // been detached. Bit 0 ends on B and bit 1 on A, while C, which the map does not mention,
    // keeps bit 2.
    HSSI_IPORT_ROTATION_ENGINE::rewire_input_ports(w.atom, {{key(A), key(B)}, {key(B), key(A)}}, &w.utility);
    EXPECT_EQ(w.driver(A), 1);
    EXPECT_EQ(w.driver(B), 0);
    EXPECT_EQ(w.driver(C), 2);
}

TEST(IportRotationRewire, AMoveOntoAPortThatMapsToItselfDropsItsOldConnectionWithATrace) {
    // A->B with B->B: both are detached, A's connection moves to B, and then B->B finds B driven again,
    // so B's own old connection is dropped.
    WIRED_ATOM w;
    HSSI_IPORT_ROTATION_ENGINE::rewire_input_ports(w.atom, {{key(A), key(B)}, {key(B), key(B)}}, &w.utility);
    // No entry of this map targets A, so nothing refills it once its connection has moved away.
    EXPECT_EQ(w.driver(A), -1);
    EXPECT_EQ(w.driver(B), 0) << "A's connection moved to B; B's old one is not restored";
    EXPECT_EQ(w.driver(C), 2);
    EXPECT_TRUE(has_debug_line_with("drops the connection")) << "the lost connection is traced";
}

TEST(IportRotationRewire, ASurplusSourceOfACompletedMapLosesItsConnectionWithATrace) {
    // A and B both routed to C: completion pairs C with A only, so B's connection has nowhere to go.
    WIRED_ATOM w;
    HSSI_IPORT_ROTATION_MAP map = {{key(A), key(C)}, {key(B), key(C)}};
    // Completion turns the map into A->C, B->C, C->A. C is then the target of two entries: A's
    // connection takes it, B's finds it driven and is dropped, and C's own connection goes to A.
    HSSI_IPORT_ROTATION_ENGINE::complete_rotation_map(map, {});
    HSSI_IPORT_ROTATION_ENGINE::rewire_input_ports(w.atom, map, &w.utility);
    EXPECT_EQ(w.driver(C), 0) << "A's connection";
    EXPECT_EQ(w.driver(A), 2) << "C's connection";
    EXPECT_EQ(w.driver(B), -1);
    EXPECT_TRUE(has_debug_line_with("drops the connection of"));
}

TEST(IportRotationRewire, AMoveOntoAnUndrivenPortCreatesItsTerminal) {
    CDB_NETLIST_BUILDER netlist;
    CDB_ATOM_NODE* source = netlist.atom("src", SOURCE).out(SRC_OUT, 0);
    CDB_ATOM_NODE* atom = netlist.atom("blk", BLOCK);
    CDB_NETLIST_BUILDER::connect(source, SRC_OUT, 0, atom, A, 0);
    AMM_ATOM_MOD_UTILITY utility(&netlist.netlist());
    // Only A[0] was connected when the atom was built. The entry A[1]->A[0] is there to make the
    // map a permutation, but it has no connection to carry, so A[0] must end up empty.
    HSSI_IPORT_ROTATION_ENGINE::rewire_input_ports(atom, {{key(A), key(A, 1)}, {key(A, 1), key(A)}}, &utility);
    ASSERT_NE(atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(A), 1), nullptr);
    EXPECT_EQ(atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(A), 1)->get_source()->get_atom(), source);
    // The terminal is used without a null check on purpose: moving a connection away leaves the
    // old terminal in place, merely unconnected.
    EXPECT_FALSE(atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(A), 0)->is_connected(false));
}

TEST(IportRotationParameters, EachParameterFollowsItsSelectedPort) {
    // Ports and values are parallel lists: the value at a position selects the port at the same
    // position, so 10 stands for A, 20 for B and 30 for C.
    const std::vector<HINF_IPORT_TYPE_INDEX> ports = {{static_cast<DB_INPUT_PORT_TYPE>(A), 0},
                                                      {static_cast<DB_INPUT_PORT_TYPE>(B), 0},
                                                      {static_cast<DB_INPUT_PORT_TYPE>(C), 0}};
    const std::vector<int> values = {10, 20, 30};
    const std::vector<uint32_t> parameters = {1, 2, 3, 4};
    HINF_IPORT_ROTATION_INFO group;
    // The group is filled by hand, so the parameter update is tested on its own, without device
    // data, placement or any connection in the netlist.
    group.m_element = static_cast<DEV_ELEMENT_ENUM>(BLOCK);
    group.m_iports = HINF_CONST_ARRAY<HINF_IPORT_TYPE_INDEX>(3, ports.data());
    group.m_enum_values = HINF_CONST_ARRAY<int>(3, values.data());
    group.m_parameters = HINF_CONST_ARRAY<uint32_t>(4, parameters.data());
    CDB_NETLIST_BUILDER netlist;
    // 1 selects A, 2 selects B, 3 selects C (not rotated), 4 holds a value of no port; 5 is absent.
    CDB_ATOM_NODE* atom =
        netlist.atom("blk", BLOCK).enum_param(1, 10).enum_param(2, 20).enum_param(3, 30).enum_param(4, 99);
    // Each parameter is translated from value to port, through the map, and back to a value.
    // Parameter 1 holds 10, which is A; A maps to B, whose value is 20. Parameter 2 goes from 20
    // to 10 the same way. These results must come from the old values: applying one swap after the
    // other to a single parameter would bring it back to where it began.
    HSSI_FPP_IPORT_ROTATION::update_rotated_enum_parameters(atom, group, {{key(A), key(B)}, {key(B), key(A)}});
    int value = 0;
    CGA_INTERFACE* cga = cga_current_interface();
    ASSERT_TRUE(cga->get_enum_data(atom, 1, &value));
    EXPECT_EQ(value, 20);
    ASSERT_TRUE(cga->get_enum_data(atom, 2, &value));
    EXPECT_EQ(value, 10);
    ASSERT_TRUE(cga->get_enum_data(atom, 3, &value));
    // C has no entry in the map, so its value is kept.
    EXPECT_EQ(value, 30);
    ASSERT_TRUE(cga->get_enum_data(atom, 4, &value));
    // 99 is not in the value list, so no port can be found for it and the parameter is left alone.
    EXPECT_EQ(value, 99);
}

// --- placed runs on the generated part: one TX CGB whose rotated clock input the LC PLL drives

namespace {

// Scaffolding for one placed run. The constructor builds the models, move_pll_clock_to may then
// change which input the netlist uses, and route_pll_clock fakes the router's result; only after
// that should the placement phase run. The accessors at the end read the netlist back for
// comparison.
struct PLACED_CGB {
    FEATURE_FIXTURE f{3, {.channels = 1}};
    CDB_ATOM_NODE* cgb = nullptr;
    FPP_CELL* cell = nullptr;

    explicit PLACED_CGB(HSSI_FPP_FEATURE* feature) {
        f.add(feature);
        // An fPLL in the design, so that the device model has the fPLL's clock line into the CGB's input [1].
        f.xcvr_design().builder.atom("fpll", f.part().table.fpll);
        // gtest's ASSERT macros return from the function and so cannot be used in a constructor. A
        // failed build is only recorded here, which is why several tests first check that cell is
        // not null.
        EXPECT_TRUE(f.build_models());
        cgb = f.xcvr_design().channels[0].tx_cgb;
        // Cells carry the atom's id as their payload. The lookup therefore has to follow the model
        // build that creates the cells.
        cell = f.design().cell_with_payload(static_cast<FPP_PAYLOAD>(cgb->get_id()));
        // The value of this parameter is the index of the clock input in use. It starts at 0
        // because the generated netlist brings the PLL clock in at [0].
        CDB_NETLIST_BUILDER::edit(cgb).enum_param(synth_xcvr::CGA_TX_CGB_CLOCK_SELECT, 0);
        msg_set_debug_level(2);
        // Cleared last, so that lines logged while the models were built cannot satisfy or spoil a
        // later check on the trace.
        MSG_SINK::get().clear();
    }
    // The netlist's PLL clock enters the CGB at its clock input [`index`] instead of [0].
    void move_pll_clock_to(uint16_t index) {
        // The old connection goes first; otherwise the PLL would drive both clock inputs, and the
        // test could not tell where the clock entered.
        ASSERT_TRUE(f.atom_mod_utility().disconnect(clock_input(0)));
        CDB_NETLIST_BUILDER::connect(f.xcvr_design().lc_pll, synth_xcvr::OPORT_PLL_CLOCK, 0, cgb,
                                     synth_xcvr::IPORT_TX_CGB_CLOCK, index);
        // The select moves along with the connection, so netlist and parameter still agree when
        // the feature starts.
        CDB_NETLIST_BUILDER::edit(cgb).enum_param(synth_xcvr::CGA_TX_CGB_CLOCK_SELECT, index);
    }
    // Places every cell on the first location of its type and has the router bring the PLL clock, which
    // the netlist has at the CGB's clock input [`netlist_index`], to the input [`routed_index`]: through that
    // input's routing element and the crossbar into the group's first port (which alone has a node) when
    // `through_element`, else straight from the PLL's port.
    void route_pll_clock(uint16_t netlist_index, uint16_t routed_index, bool through_element = true) {
        // Cells that already have a location keep it, and cells of a type without locations on
        // this device stay unplaced.
        for (FPP_CELL* c : f.design().cells())
            if (c->location() == nullptr && !f.device().get_locations(c->type()).empty())
                c->place(f.device().get_locations(c->type()).front());
        // The lookup yields a pair: the symbol of the enclosing cell that owns the port, and the
        // symbol of the port on that cell. Links hang on that enclosing cell, hence the step from
        // the CGB's cell to its ancestor.
        const auto port = f.module().iport_symbol_of(
            BLOCK, static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_TX_CGB_CLOCK), netlist_index);
        FPP_CELL* cluster = cell->ancestor(port.first);
        ASSERT_NE(cluster, nullptr);
        FPP_LINK* link = pll_link(cluster, port.second);
        FPP_RR_NODE* from = link->src()->location()->rr_node(link->src_port());
        // The index here is 0 whatever routed_index says, so every route ends at the same node.
        // Only the routing element passed on the way shows which input the router really used.
        FPP_RR_NODE* to = cluster->location()->rr_node(
            PCC_TRANSLATOR::get().iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_TX_CGB_CLOCK), 0));
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        if (!through_element) {
            fpp_link_set_route(*link, {from, to});
            return;
        }
        // The location's payload is the device id of the placed block. Together with port type and
        // index it gives the routing element of that one input, and the element's id in turn is
        // the payload of its node.
        FPP_RR_NODE* element = f.device().get_rr_node_by_payload(static_cast<FPP_PAYLOAD>(f.part().device.iport_re(
            static_cast<DEV_GLOBAL_ID>(cell->location()->payload()), synth_xcvr::IPORT_TX_CGB_CLOCK, routed_index)));
        ASSERT_NE(element, nullptr);
        FPP_RR_NODE* crossbar = nullptr;
        // An element can fan out to several nodes, so the crossbar is recognized by its name.
        // Without it the route would not follow the device's own wiring from the element to the
        // port.
        for (FPP_RR_NODE* next : element->fanout())
            if (next->name().find("_input_crossbar_") != std::string::npos) crossbar = next;
        ASSERT_NE(crossbar, nullptr);
        fpp_link_set_route(*link, {from, element, crossbar, to});
    }
    // The placer's link of the PLL clock into the CGB's clock input (the generated design links no clocks).
    FPP_LINK* pll_link(FPP_CELL* cluster, FPP_SYMBOL port) {
        // A link that already enters the port is reused, so that the faked route belongs to the
        // link the feature will look at and not to a second one beside it.
        if (!cluster->get_links(port).empty()) return cluster->get_links(port).front();
        CDB_ATOM_NODE* pll = f.xcvr_design().lc_pll;
        FPP_CELL* pll_cell = f.design().cell_with_payload(static_cast<FPP_PAYLOAD>(pll->get_id()));
        EXPECT_NE(pll_cell, nullptr);
        // The source side is resolved like the sink side: the pair names the enclosing cell to
        // climb to and the port on it.
        const auto src_port = f.module().oport_symbol_of(
            pll->get_element_enum(), static_cast<DB_OUTPUT_PORT_TYPE>(synth_xcvr::OPORT_PLL_CLOCK), 0);
        return FPP_LINK::create(pll_cell->ancestor(src_port.first), src_port.second, cluster, port, false);
    }
    // Null when the CGB has no terminal at this index, which is a normal state for an input that
    // nothing was ever connected to.
    CDB_ATOM_ITERM* clock_input(uint16_t index) const {
        return cgb->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_TX_CGB_CLOCK), index);
    }
    // Null covers both a missing terminal and one without a driver, so a test can compare against
    // nullptr in either case.
    const CDB_ATOM_NODE* clock_source(uint16_t index) const {
        const CDB_ATOM_ITERM* iterm = clock_input(index);
        return iterm != nullptr && iterm->get_source() != nullptr ? iterm->get_source()->get_atom() : nullptr;
    }
    int clock_select() const {
        // Preset to a value that is no input index, so a parameter that was not read cannot pass
        // for input [0].
        int value = -1;
        cga_current_interface()->get_enum_data(cgb, synth_xcvr::CGA_TX_CGB_CLOCK_SELECT, &value);
        return value;
    }
};

}  // namespace

TEST(IportRotation, ARouteArrivingAtTheOtherPortOfTheGroupMovesTheConnectionAndItsSelect) {
    PLACED_CGB p(new HSSI_FPP_IPORT_ROTATION());
    ASSERT_NE(p.cell, nullptr);
    // The netlist has the clock at [0] and the route passes the element of [1]. That gives
    // [0]->[1], completed with [1]->[0]: the connection moves to [1], [0] is left empty, and the
    // select goes from 0 to 1.
    p.route_pll_clock(0, 1);
    ASSERT_TRUE(p.f.run("post_process_legal_placement"));
    EXPECT_EQ(p.clock_source(1), p.f.xcvr_design().lc_pll);
    EXPECT_EQ(p.clock_source(0), nullptr);
    EXPECT_EQ(p.clock_select(), 1);
    EXPECT_TRUE(has_debug_line_with("Iport rotation: Atom id"));
    // The latch is static state of the class, shared by all its instances. Rotating a modifiable
    // atom leaves it unset.
    EXPECT_FALSE(HSSI_FPP_IPORT_ROTATION::latch());
}

TEST(IportRotation, ARouteArrivingAtTheNamedPortChangesNothing) {
    PLACED_CGB p(new HSSI_FPP_IPORT_ROTATION());
    // Netlist and route name the same input, so there is nothing to map, and not even a trace line
    // is expected.
    p.route_pll_clock(0, 0);
    ASSERT_TRUE(p.f.run("post_process_legal_placement"));
    EXPECT_EQ(p.clock_source(0), p.f.xcvr_design().lc_pll);
    EXPECT_EQ(p.clock_select(), 0);
    EXPECT_FALSE(has_debug_line_with("Iport rotation"));
}

TEST(IportRotation, AReadOnlyAtomThatNeedsARotationPrintsItsMapAndStops) {
    PLACED_CGB p(new HSSI_FPP_IPORT_ROTATION());
    // Made read-only only after the fixture is built, because its constructor still edits the
    // CGB's select parameter.
    cdb_atom_node_set_modifiable(*p.cgb, false);
    p.route_pll_clock(0, 1);
    EXPECT_INTERNAL_ERROR(p.f.run("post_process_legal_placement"),
                          "Input Port Rotation is required and cannot be performed inside a read-only partition.");
    // The map is printed before the error is raised, so the rotation that was needed can be read
    // from the trace even though the pass stops.
    EXPECT_TRUE(has_debug_line_with("Iport rotation map: Atom id"));
    EXPECT_TRUE(has_debug_line_with("====End of input port Map ====="));
    EXPECT_EQ(p.clock_source(0), p.f.xcvr_design().lc_pll) << "nothing was moved";
}

TEST(IportRotation, AReadOnlyAtomThatNeedsNoRotationPassesAndSetsTheLatch) {
    PLACED_CGB p(new HSSI_FPP_IPORT_ROTATION());
    cdb_atom_node_set_modifiable(*p.cgb, false);
    p.route_pll_clock(0, 0);
    ASSERT_TRUE(p.f.run("post_process_legal_placement"));
    // A read-only atom sets the latch even when its ports already match the route, unlike the
    // modifiable atom in the tests above.
    EXPECT_TRUE(HSSI_FPP_IPORT_ROTATION::latch());
    EXPECT_FALSE(HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION::latch());
}

TEST(IportRotation, TheAdapterCaseSelectsTheFirstPortOncePerClassWithoutRewiring) {
    // The block behind a reference-clock select adapter: named so, the CGB and its PLL source stand in.
    pcc_translator_set_element_symbol(PCC_TRANSLATOR::get(), static_cast<DEV_ELEMENT_ENUM>(BLOCK),
                                      FPP_SYMBOL::use("HSSI_CMU_FPLL_REFCLK_SELECT"));
    pcc_translator_set_element_symbol(PCC_TRANSLATOR::get(), static_cast<DEV_ELEMENT_ENUM>(SOURCE),
                                      FPP_SYMBOL::use("CMU_FPLL_REFCLK_SELECT_PLD_ADAPT"));
    // The pointer is kept because this test calls rotate_input_ports directly, one cell and one
    // group at a time, instead of running the whole phase.
    HSSI_FPP_IPORT_ROTATION* feature = new HSSI_FPP_IPORT_ROTATION();
    PLACED_CGB p(feature);
    ASSERT_NE(p.cell, nullptr);
    p.move_pll_clock_to(1);
    // Netlist and route both use [1], so the ordinary comparison would find nothing to rotate.
    // Whatever changes below is therefore the work of the adapter case alone.
    p.route_pll_clock(1, 1);
    // Looking up input [0] gives the whole group, which holds [1] as well.
    const HINF_IPORT_ROTATION_INFO* group = feature->device_data()->find_iport_rotation_info(
        static_cast<DEV_ELEMENT_ENUM>(BLOCK), static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_TX_CGB_CLOCK), 0);
    ASSERT_NE(group, nullptr);

    // The first adapter case of the process maps the group's first port onto the routed one: the select
    // swaps as for [0] <-> [1], and the netlist stays as it is.
    ASSERT_TRUE(feature->rotate_input_ports(p.cell, *group));
    // The map is [0]->[1] plus the completing [1]->[0], so the select, which was 1, becomes 0. The
    // clock itself stays at [1]: select and connection differ on purpose here.
    EXPECT_EQ(p.clock_select(), 0);
    EXPECT_EQ(p.clock_source(1), p.f.xcvr_design().lc_pll) << "no rewiring in the adapter case";
    EXPECT_EQ(p.clock_source(0), nullptr);
    EXPECT_TRUE(HSSI_FPP_IPORT_ROTATION::latch());
    EXPECT_FALSE(HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION::latch()) << "each class has its own latch";

    // A later one adds no map entry: nothing changes.
    CDB_NETLIST_BUILDER::edit(p.cgb).enum_param(synth_xcvr::CGA_TX_CGB_CLOCK_SELECT, 1);
    // The select is back at 1, so the call below starts from the same netlist and route as the
    // first one. The trace is cleared as well, since the first call's lines would otherwise be
    // found by the last check.
    MSG_SINK::get().clear();
    ASSERT_TRUE(feature->rotate_input_ports(p.cell, *group));
    EXPECT_EQ(p.clock_select(), 1);
    EXPECT_EQ(p.clock_source(1), p.f.xcvr_design().lc_pll);
    EXPECT_FALSE(has_debug_line_with("Iport rotation: Atom id"));
}

TEST(IportRotation, ARouteEndingAtAnElementWithoutAPortRecordIsAnInternalError) {
    // Straight from the PLL's port, whose element is an output's: no input-port record.
    PLACED_CGB p(new HSSI_FPP_IPORT_ROTATION());
    ASSERT_NE(p.cell, nullptr);
    // Without the input's element, the node before the CGB's port is the PLL's output. Looking
    // that up as an input port finds no record, and with the default configuration the pass must
    // not go on.
    p.route_pll_clock(0, 1, false);
    EXPECT_INTERNAL_ERROR(p.f.run("post_process_legal_placement"), "iport_re_info != NULL");
}

TEST(IportRotation, WithoutFpllPayloadsSuchARouteIsPassedOverAndNothingChanges) {
    // Set before the feature and the models are created. The route is the same as in the test
    // above; this setting alone turns the error into a route that is skipped.
    cfg_set_value("fpll_from_core_set_payload", "off");
    PLACED_CGB p(new HSSI_FPP_IPORT_ROTATION());
    p.route_pll_clock(0, 1, false);
    ASSERT_TRUE(p.f.run("post_process_legal_placement"));
    EXPECT_EQ(p.clock_source(0), p.f.xcvr_design().lc_pll);
    EXPECT_EQ(p.clock_select(), 0);
    EXPECT_FALSE(has_debug_line_with("Iport rotation"));
}

TEST(DisableIportRotate, AReadOnlyTransceiverAtomKeepsItsRotatablePortsOffTheCrossbar) {
    HSSI_FPP_DISABLE_IPORT_ROTATE* feature = new HSSI_FPP_DISABLE_IPORT_ROTATE();
    FEATURE_FIXTURE f(3, {.channels = 2});
    f.add(feature);
    // Both CGBs have the same rotatable clock input. One is made read-only and the other not, so
    // the two can be compared after a single build.
    CDB_ATOM_NODE* read_only = f.xcvr_design().channels[0].tx_cgb;
    CDB_ATOM_NODE* modifiable = f.xcvr_design().channels[1].tx_cgb;
    // The restrictions are made while the models are built, so the flag and the extra terminal
    // have to be in place before build_models.
    cdb_atom_node_set_modifiable(*read_only, false);
    // A second terminal of the rotatable type restricts the same links once more.
    CDB_NETLIST_BUILDER::edit(read_only).in(synth_xcvr::IPORT_TX_CGB_CLOCK, 1);
    cdb_atom_node_set_modifiable(*f.xcvr_design().lc_pll, false);  // not rotatable: no restriction
    // The design build links the PLL's clock into the CGB, as the netlist connects them.
    ASSERT_TRUE(f.build_models());
    const FPP_SYMBOL no_cross_bar = FPP_SYMBOL::use("NO_CROSS_BAR");
    auto restrictions = [&](const CDB_ATOM_NODE* atom) {
        // A missing cell also gives an empty list, which looks the same as a cell without
        // restrictions. The read-only CGB's cell is therefore checked on its own further down.
        std::vector<FPP_PORT_RESTRICTION> found;
        const FPP_CELL* cell = f.design().cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id()));
        if (cell == nullptr) return found;
        for (const FPP_PORT_RESTRICTION& r : cell->port_restrictions())
            if (r.m_attribute == no_cross_bar) found.push_back(r);
        return found;
    };
    const FPP_CELL* cell = f.design().cell_with_payload(static_cast<FPP_PAYLOAD>(read_only->get_id()));
    ASSERT_NE(cell, nullptr);
    const std::string clock_name =
        dsym_enum_to_string(static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_TX_CGB_CLOCK), DSYM_STRING_NAME);
    // The expected number is taken from the cell's own links, by looking for the port type's name
    // in the destination port, so the test does not depend on how many links the build makes.
    size_t matching_links = 0;
    for (const FPP_LINK* link : cell->links())
        if (std::string(link->dst_port().cname()).find(clock_name) != std::string::npos) ++matching_links;
    // With no matching link the comparison below would be 0 against 0 and would pass without
    // testing anything.
    ASSERT_GT(matching_links, 0u);
    const std::vector<FPP_PORT_RESTRICTION> found = restrictions(read_only);
    // The CGB has two terminals of the type, [0] from the generated design and [1] added above.
    // Each terminal restricts each matching link, so one link gives two restrictions.
    EXPECT_EQ(found.size(), 2 * matching_links) << "once per matching link and terminal of the rotatable type";
    for (const FPP_PORT_RESTRICTION& r : found) EXPECT_EQ(r.m_mode, 0);
    EXPECT_TRUE(restrictions(modifiable).empty());
    EXPECT_TRUE(restrictions(f.xcvr_design().lc_pll).empty());
}

TEST(SymbolBasedIportRotation, ParametersFollowTheirPortsByValueName) {
    // In a symbolic group each port carries a name instead of a number. A parameter selects the
    // port when its value is the parameter's own name, an underscore and the port's name.
    const std::vector<HINF_SYMBOLIC_IPORT> ports = {{static_cast<DB_INPUT_PORT_TYPE>(A), 0, "CLK0"},
                                                    {static_cast<DB_INPUT_PORT_TYPE>(B), 0, "CLK1"}};
    const std::vector<std::string> parameters = {"clk_sel", "other_sel", "absent_sel"};
    HINF_SYMBOLIC_IPORT_ROTATION_INFO group;
    group.m_element = static_cast<DEV_ELEMENT_ENUM>(BLOCK);
    group.m_iports = HINF_CONST_ARRAY<HINF_SYMBOLIC_IPORT>(2, ports.data());
    group.m_parameters = HINF_CONST_ARRAY<std::string>(3, parameters.data());
    CDB_NETLIST_BUILDER netlist;
    CDB_ATOM_NODE* atom = netlist.atom("blk", BLOCK);
    CDB_ATOM_DYNAMIC dynamic(atom);
    auto sym = [](const char* name) { return VSYM::use(name, VSYM_NAMESPACE_GENERAL); };
    ASSERT_TRUE(dynamic.set_enum_parameter_value(sym("clk_sel"), sym("clk_sel_CLK0")));
    ASSERT_TRUE(dynamic.set_enum_parameter_value(sym("other_sel"), sym("UNRELATED")));
    msg_set_debug_level(2);
    MSG_SINK::get().clear();
    // clk_sel holds clk_sel_CLK0, which is A; A maps to B, so the value becomes clk_sel_CLK1.
    HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION::update_rotated_enum_parameters(atom, group,
                                                                         {{key(A), key(B)}, {key(B), key(A)}});
    EXPECT_STREQ(dynamic.get_enum_parameter_value(sym("clk_sel")).cname(), "clk_sel_CLK1");
    EXPECT_STREQ(dynamic.get_enum_parameter_value(sym("other_sel")).cname(), "UNRELATED")
        << "a value of no port of the group stays";
    // A parameter that the group lists but the atom lacks is only traced; the update must not
    // create it.
    EXPECT_TRUE(dynamic.get_enum_parameter_value(sym("absent_sel")).is_null());
    EXPECT_TRUE(has_debug_line_with("has no parameter absent_sel"));
}

TEST(SymbolBasedIportRotation, KeepsALatchOfItsOwn) {
    // latch() returns a reference to static storage. Different addresses prove that the two
    // classes do not share one flag, and the write below shows the same through its effect.
    EXPECT_NE(&HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION::latch(), &HSSI_FPP_IPORT_ROTATION::latch());
    HSSI_FPP_IPORT_ROTATION::latch() = true;
    EXPECT_FALSE(HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION::latch());
}

TEST(SymbolBasedIportRotation, AZeRunWritesTheValueNameOfThePortTheRouterUsed) {
    // A ZE part whose TX buffer may take its data at its clock input as well (a symbolic group of the two).
    XCVR_PART_FIXTURE fx(SYNTH_XCVR_FAMILY::ZE);
    const synth_xcvr::FAMILY_TABLE& t = fx.part->table;
    const auto data_in = static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_TX_DATA_IN);
    const auto clock_in = static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_TX_CGB_CLOCK_IN);
    // One group of two ports with the parameter that selects between them. It is added to the
    // part's device data before the part is made current and before the module is created.
    fx.part->device_data.m_symbolic_iport_rotations = {
        {t.tx_buf, {{data_in, 0, "DATA"}, {clock_in, 0, "CLOCK"}}, {"tx_in_sel"}}};
    fx.part->make_current();
    CDB_ATOM_NODE* adapter = fx.add_atom("pld_tx0", t.pld_adapt_tx);
    CDB_ATOM_NODE* tx = fx.add_atom("tx0", t.tx_buf);
    CDB_NETLIST_BUILDER::connect(adapter, synth_xcvr::OPORT_PLD_ADAPT_MUX, tx, synth_xcvr::IPORT_TX_DATA_IN);
    auto sym = [](const char* name) { return VSYM::use(name, VSYM_NAMESPACE_GENERAL); };
    // The starting value matches the netlist, where the adapter drives the data input.
    ASSERT_TRUE(CDB_ATOM_DYNAMIC(tx).set_enum_parameter_value(sym("tx_in_sel"), sym("tx_in_sel_DATA")));
    AMM_ATOM_MOD_UTILITY utility(&fx.builder.netlist());
    // The environment holds a plain pointer to this local object, so the last line of the test
    // sets it back to null before the object is destroyed.
    pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), &utility);

    // No feature is added by hand: the module made for the family brings its own. The cast checks
    // that the factory chose the expected class, whose symbol lookups are needed below.
    std::unique_ptr<PCC_MODULE> module(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(t.family)));
    auto* ze = dynamic_cast<ZIDE_DE_FPP_MODULE*>(module.get());
    ASSERT_NE(ze, nullptr);
    PCC_PHASE_DRIVER run(module.get(), &fx.fpp_device, &fx.fpp_design, &fx.part->device.device(), &fx.chip_db_entry);
    // The device phases come before the design phases, and the cells looked up below exist only
    // once these have run. Each phase must succeed, since the next one builds on it.
    for (const char* phase : {"netlist_read_assignments", "netlist_legalize_without_design", "create_device",
                              "alter_device", "create_design", "alter_design"})
        ASSERT_TRUE(run.run(phase)) << phase;
    // The placer: every cell on the first location of its type, and the adapter's data routed into the
    // buffer's clock input.
    for (FPP_CELL* cell : fx.fpp_design.cells())
        if (cell->location() == nullptr && !fx.fpp_device.get_locations(cell->type()).empty())
            cell->place(fx.fpp_device.get_locations(cell->type()).front());
    // Looked up for the data input, because that is where the netlist has the connection. The
    // clock input comes in only through the route.
    const auto in_pair = ze->iport_symbol_of(t.tx_buf, data_in, 0);
    const auto out_pair =
        ze->oport_symbol_of(t.pld_adapt_tx, static_cast<DB_OUTPUT_PORT_TYPE>(synth_xcvr::OPORT_PLD_ADAPT_MUX), 0);
    FPP_CELL* tx_cell = fx.fpp_design.cell_with_payload(static_cast<FPP_PAYLOAD>(tx->get_id()));
    FPP_CELL* adapter_cell = fx.fpp_design.cell_with_payload(static_cast<FPP_PAYLOAD>(adapter->get_id()));
    ASSERT_NE(tx_cell, nullptr);
    ASSERT_NE(adapter_cell, nullptr);
    FPP_CELL* cluster = tx_cell->ancestor(in_pair.first);
    FPP_CELL* src_cluster = adapter_cell->ancestor(out_pair.first);
    ASSERT_NE(cluster, nullptr);
    ASSERT_NE(src_cluster, nullptr);
    // As in the CGB runs, a link the design build already made is reused, and one is created only
    // if there is none.
    FPP_LINK* link = cluster->get_links(in_pair.second).empty()
                         ? FPP_LINK::create(src_cluster, out_pair.second, cluster, in_pair.second, false)
                         : cluster->get_links(in_pair.second).front();
    // The buffer's inputs meet in one logical bundle node; the routing element before it tells which input
    // the route takes (the generated part models no node of the clock input's element: the router's is made).
    FPP_RR_NODE* from = src_cluster->location()->rr_node(out_pair.second);
    FPP_RR_NODE* bundle = cluster->location()->rr_node(in_pair.second);
    // What identifies the input is the payload: the id of the clock input's routing element at the
    // place where the buffer sits. The node needs nothing else for this test.
    FPP_RR_NODE* clock_element = FPP_RR_NODE::create(&fx.fpp_device, false);
    clock_element->set_payload(static_cast<FPP_PAYLOAD>(fx.part->device.iport_re(
        static_cast<DEV_GLOBAL_ID>(cluster->location()->payload()), synth_xcvr::IPORT_TX_CGB_CLOCK_IN)));
    ASSERT_NE(from, nullptr);
    ASSERT_NE(bundle, nullptr);
    // The link was made for the data input, but the element before the shared bundle node belongs
    // to the clock input. That mismatch is what calls for the rotation.
    fpp_link_set_route(*link, {from, clock_element, bundle});

    // EXPECT rather than ASSERT, so that a failed phase does not keep the checks on parameter and
    // connection from reporting as well.
    EXPECT_TRUE(run.run("post_process_legal_placement"));
    // DATA names the data input, which maps to the clock input, whose name is CLOCK. The parameter
    // keeps its prefix and changes only the port's part.
    EXPECT_STREQ(CDB_ATOM_DYNAMIC(tx).get_enum_parameter_value(sym("tx_in_sel")).cname(), "tx_in_sel_CLOCK");
    const CDB_ATOM_ITERM* moved = tx->get_input_term_by_type(clock_in, 0);
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(moved->get_source(), nullptr);
    // The connection has to move together with the parameter; a changed value alone would select
    // an input that nothing drives.
    EXPECT_EQ(moved->get_source()->get_atom(), adapter);
    pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), nullptr);
}
