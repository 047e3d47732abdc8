// What the placement rules ask of the placer framework and the netlist beyond building the models:
// port restrictions and routing-node attributes recorded as set, location chains, merge groups, links
// taken out, routes and sources, the placed-or-constrained location, named atom parameters, and a
// connection moved to another port through the atom-modification utility.
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_dynamic.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_route.h"
#include "platform/fpp/fpp_route_testing.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_fpp_util.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/fpp/pcc_port_rotation_util.h"
#include "platform/fpp/pcc_port_rotation_util_testing.h"
#include "platform/fpp/pcc_simple_re_paths.h"
#include "platform/fpp/pcc_simple_re_paths_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform/pflow/pflow_location_constraints_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <memory>

namespace fpp_feature_operations_test {

namespace {

// Cells are found by type and payload later on, so the type goes through the setter here too,
// after creation.
FPP_CELL* make_cell(FPP_DESIGN& design, const char* type, const char* name) {
    FPP_CELL* cell = FPP_CELL::create(&design, nullptr);
    cell->set_type(sym(type));
    cell->set_name(name);
    return cell;
}

}  // namespace

TEST(FppFeatureOperations, PortRestrictionsAreKeptPerCallAndRemovedOneAtATime) {
    FPP_DESIGN design;
    FPP_CELL* cgb = make_cell(design, "TX_CGB", "cgb");
    const FPP_SYMBOL port = sym("I_BOND_X6"), delayed = sym("DELAYED_PLL_PATH");

    EXPECT_FALSE(cgb->has_port_restriction(port, delayed, 0));
    cgb->add_port_restriction(port, delayed, 0);
    // Restrictions form a list with repeats, not a set. Together with the null attribute below
    // this makes three entries.
    cgb->add_port_restriction(port, delayed, 0);   // a rule that does not look first adds it again
    cgb->add_port_restriction(port, FPP_NULL, 0);  // the default symbol is an attribute like any other
    EXPECT_TRUE(cgb->has_port_restriction(port, delayed, 0));
    EXPECT_FALSE(cgb->has_port_restriction(port, delayed, 1)) << "the mode is part of the restriction";
    EXPECT_TRUE(cgb->has_port_restriction(port, FPP_NULL, 0));
    EXPECT_EQ(cgb->port_restrictions().size(), 3u);

    // Of the two equal entries one goes per call, so the third such removal is the first to return
    // false.
    EXPECT_TRUE(cgb->remove_port_restriction(port, delayed, 0));
    EXPECT_TRUE(cgb->has_port_restriction(port, delayed, 0)) << "one entry per removal";
    EXPECT_TRUE(cgb->remove_port_restriction(port, delayed, 0));
    EXPECT_FALSE(cgb->remove_port_restriction(port, delayed, 0));
    // What remains is compared as a whole: port, attribute and mode. The removals must not have
    // taken the null attribute for a wildcard.
    EXPECT_EQ(cgb->port_restrictions(), (std::vector<FPP_PORT_RESTRICTION>{{port, FPP_NULL, 0}}));
}

TEST(FppFeatureOperations, RequirementOfAnyValueAndExactRemoval) {
    FPP_DESIGN design;
    FPP_CELL* cell = make_cell(design, "IO_CLUSTER", "c");
    const FPP_SYMBOL merge = sym("MERGE_GROUP"), group = sym("group_a");
    cell->add_requirement(FPP_REQUIREMENT(merge, FPP_VAL(group), 1, 0));
    EXPECT_TRUE(cell->has_requirement(merge, FPP_VAL(FPP_NULL)));
    EXPECT_FALSE(cell->has_requirement(merge, FPP_VAL(sym("group_b"))));
    // A null value matches whatever is stored when asked for, but not when removing: here it would
    // have to be the stored value itself.
    EXPECT_FALSE(cell->remove_requirement(FPP_REQUIREMENT(merge, FPP_VAL(FPP_NULL), 1, 0)));
    EXPECT_TRUE(cell->remove_requirement(FPP_REQUIREMENT(merge, FPP_VAL(group), 1, 0)));
    EXPECT_FALSE(cell->has_requirement(merge, FPP_VAL(FPP_NULL)));
}

TEST(FppFeatureOperations, AttributesCountEveryVisitAndAWipedNodeLeavesRouting) {
    FPP_DEVICE device;
    FPP_RR_NODE* a = FPP_RR_NODE::create(&device, false);
    FPP_RR_NODE* mux = FPP_RR_NODE::create(&device, false);
    FPP_RR_NODE* b = FPP_RR_NODE::create(&device, false);
    a->add_fanout(mux);
    mux->add_fanout(b);
    // This puts mux into its own fan-in and fan-out, so while the wipe takes mux out of its
    // neighbours' lists it also changes the lists it is working through.
    mux->add_fanout(mux);  // a loop on itself must not confuse the wipe
    const FPP_SYMBOL hq = sym("HSSI_HQ_REFCLK");
    mux->add_attribute(hq);
    mux->add_attribute(hq);
    EXPECT_EQ(mux->attribute_count(hq), 2);
    EXPECT_EQ(mux->attribute_count(sym("HSSI_LQ_REFCLK")), 0);

    // The payload is set before the wipe, so that the last check can show that the wipe cuts edges
    // but leaves the node findable.
    mux->set_payload(77);
    mux->wipe();
    EXPECT_TRUE(mux->is_wiped());
    EXPECT_TRUE(mux->fanout().empty());
    EXPECT_TRUE(mux->fanin().empty());
    EXPECT_TRUE(a->fanout().empty());
    EXPECT_TRUE(b->fanin().empty());
    EXPECT_EQ(device.get_rr_node_by_payload(77), mux) << "the node itself stays";
}

TEST(FppFeatureOperations, NextChainsMergeGroupsAndRemovedLinks) {
    FPP_DEVICE device;
    FPP_LOCATION* c0 = device.create_location(sym("DUPLEX"), "c0");
    FPP_LOCATION* c1 = device.create_location(sym("DUPLEX"), "c1");
    EXPECT_EQ(c0->next_chain(), nullptr);
    // The chain is one-way: c1 learns nothing of c0.
    c0->set_next_chain(c1);
    EXPECT_EQ(c0->next_chain(), c1);
    EXPECT_EQ(c1->next_chain(), nullptr);

    FPP_DESIGN design;
    FPP_CELL* x = make_cell(design, "PMA_AUX", "x");
    FPP_CELL* y = make_cell(design, "PMA_AUX", "y");
    // A negative group number is refused, and x is then free to join group 3.
    EXPECT_FALSE(design.add_cell_to_merge_group(-1, x));
    EXPECT_TRUE(design.add_cell_to_merge_group(3, x));
    EXPECT_TRUE(design.add_cell_to_merge_group(3, y));
    EXPECT_EQ(design.merge_group_cells(3), (std::vector<FPP_CELL*>{x, y}));
    // A cell belongs to one group at a time, so joining group 4 must also take x off the list of
    // group 3, where y remains.
    EXPECT_TRUE(design.add_cell_to_merge_group(4, x));
    EXPECT_EQ(x->get_merge_group(), 4);
    EXPECT_EQ(design.merge_group_cells(3), (std::vector<FPP_CELL*>{y}));

    const FPP_SYMBOL out = sym("O"), in = sym("I");
    FPP_LINK* kept = FPP_LINK::create(x, out, y, in, false);
    // Both links have the same cells and ports, so a removal must go by the link itself. Matching
    // on ends and ports could take out the wrong one.
    FPP_LINK* gone = FPP_LINK::create(x, out, y, in, false);
    // Removal may start from either end. Called on the destination, it must clear the source's
    // list and the per-port lists too, so the same request on x finds nothing.
    EXPECT_TRUE(y->remove_link(gone));
    EXPECT_FALSE(x->remove_link(gone)) << "both ends lost it";
    EXPECT_EQ(x->links(), (std::vector<FPP_LINK*>{kept}));
    EXPECT_EQ(y->get_links(in), (std::vector<FPP_LINK*>{kept}));
    EXPECT_FALSE(x->remove_link(nullptr));
}

// Two blocks joined through a crossbar and a longer detour.
struct ROUTE_FIXTURE : ::testing::Test {
    // Members are initialised in this order, and the later ones need the earlier: nodes need the
    // device, the locations and the port symbols, and the link needs both cells.
    FPP_DEVICE device;
    FPP_DESIGN design;
    FPP_SYMBOL out = sym("O_CLK"), in = sym("I_CLK");
    FPP_LOCATION* src_loc = device.create_location(sym("SRC"), "src");
    FPP_LOCATION* dst_loc = device.create_location(sym("DST"), "dst");
    FPP_RR_NODE* src_port = FPP_RR_NODE::create(src_loc, out, false, false);
    FPP_RR_NODE* dst_port = FPP_RR_NODE::create(dst_loc, in, false, false);
    FPP_RR_NODE* xbar = FPP_RR_NODE::create(&device, false);
    FPP_RR_NODE* detour1 = FPP_RR_NODE::create(&device, false);
    FPP_RR_NODE* detour2 = FPP_RR_NODE::create(&device, false);
    FPP_CELL* src = make_cell(design, "SRC", "s");
    FPP_CELL* dst = make_cell(design, "DST", "d");
    FPP_LINK* link = FPP_LINK::create(src, out, dst, in, false);

    ROUTE_FIXTURE() {
        // The detour is wired first on purpose for the tests below: a search that followed the
        // first edge to its end would return the four-node detour, while the way through xbar has
        // three nodes.
        src_port->add_fanout(detour1);
        detour1->add_fanout(detour2);
        detour2->add_fanout(dst_port);
        src_port->add_fanout(xbar);
        xbar->add_fanout(dst_port);
    }
};

TEST_F(ROUTE_FIXTURE, TheRouteIsAShortestPathBetweenThePlacedEndsUnlessTheRouterSetOne) {
    // Without placed cells the link's ports stand for no routing nodes, so the route is empty
    // rather than an error.
    EXPECT_TRUE(fpp_get_route(link).empty()) << "unplaced";
    src->place(src_loc);
    dst->place(dst_loc);
    // The placement turns each end into a node: the cell's location and the link's port symbol
    // give src_port and dst_port, and the search joins them.
    EXPECT_EQ(fpp_get_route(link), (std::vector<FPP_RR_NODE*>{src_port, xbar, dst_port}));

    // A route that was set wins over the search although it is longer.
    fpp_link_set_route(*link, {src_port, detour1, detour2, dst_port});
    EXPECT_EQ(fpp_get_route(link).size(), 4u);
    // An empty route counts as none set, so the search takes over again and the length goes from
    // four back to three.
    fpp_link_set_route(*link, {});
    EXPECT_EQ(fpp_get_route(link).size(), 3u);

    // Both wipes are needed: with only xbar gone the route would go through the detour, and with
    // only detour1 gone through xbar.
    xbar->wipe();
    detour1->wipe();
    EXPECT_TRUE(fpp_get_route(link).empty()) << "unreachable";
    EXPECT_TRUE(fpp_get_route(nullptr).empty());
}

// An input that an input crossbar serves has no node of its own: the route ends where it first
// enters the destination's location.
TEST_F(ROUTE_FIXTURE, AnInputWithoutANodeOfItsOwnIsReachedAtItsLocation) {
    src->place(src_loc);
    dst->place(dst_loc);
    // No node at dst_loc carries this port symbol. The search therefore accepts the first node it
    // meets in that location, which is dst_port, and returns the same three nodes as for the link
    // with a node of its own.
    FPP_LINK* served = FPP_LINK::create(src, out, dst, sym("SERVED_IN"), false);
    EXPECT_EQ(fpp_get_route(served), (std::vector<FPP_RR_NODE*>{src_port, xbar, dst_port}));
    xbar->wipe();
    detour1->wipe();
    EXPECT_TRUE(fpp_get_route(served).empty()) << "unreachable";
}

TEST_F(ROUTE_FIXTURE, SourcesAreNearestFirstWithinTheLimits) {
    // The walk goes backwards level by level in fan-in order. One step away are detour2 and xbar,
    // as they were wired to dst_port in that order. Two steps away are detour1, found through
    // detour2, and src_port, found through xbar. src_port is met again behind detour1 but listed
    // once.
    EXPECT_EQ(fpp_get_sources(dst_port, 2147483647, 2147483647, false),
              (std::vector<FPP_RR_NODE*>{detour2, xbar, detour1, src_port}));
    // The second argument limits the distance: one step back reaches only the direct drivers.
    EXPECT_EQ(fpp_get_sources(dst_port, 1, 2147483647, false), (std::vector<FPP_RR_NODE*>{detour2, xbar}));
    // The third argument limits the number of nodes and may cut a level short: src_port is as near
    // as detour1 but comes after it.
    EXPECT_EQ(fpp_get_sources(dst_port, 2147483647, 3, false), (std::vector<FPP_RR_NODE*>{detour2, xbar, detour1}));
    // Stopping at located nodes: src_port is listed but nothing behind it is walked.
    FPP_RR_NODE* behind = FPP_RR_NODE::create(&device, false);
    // The new node lies three steps from dst_port, behind a node that has a location. The last
    // argument decides whether it is reached; xbar and the detour nodes have no location and never
    // stop the walk.
    behind->add_fanout(src_port);
    EXPECT_EQ(fpp_get_sources(dst_port, 2147483647, 2147483647, true).back(), src_port);
    EXPECT_EQ(fpp_get_sources(dst_port, 2147483647, 2147483647, false).back(), behind);
    EXPECT_TRUE(fpp_get_sources(nullptr, 1, 1, false).empty());
}

TEST(FppFeatureOperations, PlacedOrConstrainedLocationAndNodesByGid) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* atom = b.atom("pll", 3540).out(114);
    FPP_DEVICE device;
    FPP_DESIGN design;
    PCC_MODULE module;
    // The module answers from the device and the design, so both are handed to it before the first
    // question.
    pcc_module_set_fpp_device(module, &device);
    pcc_module_set_fpp_design(module, &design);
    FPP_LOCATION* placed = device.create_location(sym("PLL"), "p0");
    FPP_LOCATION* constrained = device.create_location(sym("PLL"), "p1");
    FPP_CELL* cell = make_cell(design, "PLL", "pll");
    // The payload links the cell to its atom: the module finds the cell of an atom by the atom's
    // id, which is how the query by atom below gets its answer.
    cell->set_payload(atom->get_id());

    EXPECT_EQ(module.placed_or_constrained_location(cell), nullptr);
    // A constraint alone is enough for an answer while the cell is unplaced. Once it is placed,
    // the placement comes first.
    cell->set_region_constraint(FPP_REGION_CONSTRAINT(constrained));
    EXPECT_EQ(module.placed_or_constrained_location(atom), constrained);
    cell->place(placed);
    EXPECT_EQ(module.placed_or_constrained_location(cell), placed) << "the placement wins";
    // The cast picks the overload for atoms; a bare nullptr would fit the one for cells just as
    // well and not compile.
    EXPECT_EQ(module.placed_or_constrained_location(static_cast<const CDB_ATOM_NODE*>(nullptr)), nullptr);

    // An atom without a cell in the design (a pin before the I/O module built its cells) answers by the flow's
    // location constraint: the location of the constrained block, when the device has one.
    CDB_ATOM_NODE* pin = b.atom("pin", 649);
    CDB_ATOM_NODE* elsewhere = b.atom("elsewhere", 649);
    FPP_LOCATION* pin_location = device.create_location(sym("IO_PAD"), "E649_700");
    // The flow's constraint names a block by number, and the payload is what ties that number to a
    // location. 700 therefore leads to this one, while 701 leads nowhere.
    pin_location->set_payload(700);
    PFLOW_LOCATION_CONSTRAINTS constraints;
    pflow_location_constraints_set_region_constraint(constraints, pin, PFLOW_REGION_CONSTRAINT::location(700));
    pflow_location_constraints_set_region_constraint(constraints, elsewhere, PFLOW_REGION_CONSTRAINT::location(701));
    // The constraints are already filled in but the environment does not know of them yet, so they
    // must have no effect.
    EXPECT_EQ(module.placed_or_constrained_location(pin), nullptr) << "no flow constraints";
    pflow_env_set_location_constraints(*PFLOW_ENV::get(), &constraints);
    EXPECT_EQ(module.placed_or_constrained_location(pin), pin_location);
    EXPECT_EQ(module.placed_or_constrained_location(elsewhere), nullptr) << "a block without a location";
    EXPECT_EQ(module.placed_or_constrained_location(atom), placed) << "the cell answers first";
    // The environment outlives this test and the constraints object is a local, so the pointer has
    // to be taken back before it goes out of scope. The checks in between are EXPECTs, which do
    // not return early, so this line is reached when one fails.
    pflow_env_set_location_constraints(*PFLOW_ENV::get(), nullptr);

    FPP_RR_NODE* made = PCC_FPP_UTIL::create_or_get_rr_node(nullptr, &device, 900, nullptr, FPP_NULL);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->payload(), 900);
    // The global id alone decides: 900 already has a node, so the same one comes back even though
    // this call names a location and a port.
    EXPECT_EQ(PCC_FPP_UTIL::create_or_get_rr_node(nullptr, &device, 900, placed, sym("I")), made);
    EXPECT_EQ(PCC_FPP_UTIL::create_or_get_rr_node(nullptr, &device, DEV_ILLEGAL_GLOBAL_ID, nullptr, FPP_NULL), nullptr);
}

TEST(CdbAtomDynamic, NamedParametersReadBackAndPreservedAtomsRefuseWrites) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* atom = b.atom("tx", 3377).out(114);
    CDB_ATOM_DYNAMIC view(atom);
    const VSYM bond_size = VSYM::use("TX_BOND_SIZE", VSYM_NAMESPACE_GENERAL);
    const VSYM x6 = VSYM::use("TX_BOND_SIZE_X6", VSYM_NAMESPACE_GENERAL);
    const VSYM rate = VSYM::use("DATA_RATE", VSYM_NAMESPACE_GENERAL);

    EXPECT_TRUE(view.get_enum_parameter_value(bond_size).is_null());
    ASSERT_TRUE(view.set_enum_parameter_value(bond_size, x6));
    EXPECT_EQ(view.get_enum_parameter_value(bond_size), x6);
    uint64_t value = 0;
    // A parameter that was never set is reported by the return value, not by a special number.
    EXPECT_FALSE(view.get_uint_parameter_value(rate, &value));
    // The value is above 4294967295, so it would come back changed if it passed through 32 bits on
    // the way.
    ASSERT_TRUE(view.set_uint_parameter_value(rate, 10312500000ull));
    EXPECT_TRUE(view.get_uint_parameter_value(rate, &value));
    EXPECT_EQ(value, 10312500000ull);

    // The view was made while the atom could still be changed. Its writes must fail all the same,
    // so the state has to be looked at on each write, while reads go on working.
    cdb_atom_node_set_modifiable(*atom, false);
    EXPECT_FALSE(view.set_enum_parameter_value(bond_size, VSYM::use("TX_BOND_SIZE_X8", VSYM_NAMESPACE_GENERAL)));
    EXPECT_FALSE(view.set_uint_parameter_value(rate, 1));
    EXPECT_EQ(view.get_enum_parameter_value(bond_size), x6);
    EXPECT_FALSE(CDB_ATOM_DYNAMIC(nullptr).set_uint_parameter_value(rate, 1));
}

TEST(AmmConnection, ADisconnectedRecordReconnectsAtAnotherPort) {
    // What a port rotation does: take the connection off one input and make it at another.
    constexpr auto OUT = static_cast<DB_OUTPUT_PORT_TYPE>(114);
    constexpr auto IN = static_cast<DB_INPUT_PORT_TYPE>(12);
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* src = b.atom("src", 646).out(114);
    CDB_ATOM_NODE* dst = b.atom("dst", 3810).in(12);
    CDB_NETLIST_BUILDER::connect(src, 114, dst, 12);
    AMM_ATOM_MOD_UTILITY utility(&b.netlist());

    AMM_CONNECTION defaults;
    // A fresh record names no atom, and its port type is the enum's maximum value.
    EXPECT_EQ(defaults.m_src_atom, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(defaults.m_dst_port_type), static_cast<uint32_t>(DB_INPUT_PORT_TYPE_MAX_VALUE));
    EXPECT_EQ(defaults.m_src_reserved, -1);

    AMM_CONNECTION record;
    // disconnect() fills the record with both ends of the connection it removes, so one changed
    // field is enough to describe the new connection.
    ASSERT_TRUE(utility.disconnect(dst->get_input_term_by_type(IN, 0), &record));
    // Only the input index moves, from 0 to 3; the source stays as recorded.
    record.m_dst_index = 3;
    ASSERT_TRUE(utility.connect(record));
    ASSERT_NE(dst->get_input_term_by_type(IN, 3), nullptr);
    EXPECT_EQ(dst->get_input_term_by_type(IN, 3)->get_source(), src->get_output_term_by_type(OUT));
    // The old input may either be gone or be left without a source. Both count as disconnected.
    const CDB_ATOM_ITERM* old_port = dst->get_input_term_by_type(IN, 0);
    EXPECT_TRUE(old_port == nullptr || old_port->get_source() == nullptr);
}

namespace {

// This lives outside the tests because the callback below is a free function with no object of its
// own, so a test has to clear it before it counts on the contents.
std::vector<std::pair<int, uint16_t>> rotated;  // what the module was told: atom id and new source index

// Stands in for a module's rotation callback. It notes the move, then passes each parameter on
// with the old and the new source index, which is what fills the list read through
// pcc_port_rotation_parameter_updates().
void note_rotation(const AMM_CONNECTION& old_connection, const AMM_CONNECTION& new_connection,
                   const PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO* parameters, int count) {
    rotated.emplace_back(static_cast<int>(old_connection.m_src_atom->get_id()), new_connection.m_src_index);
    for (int i = 0; i < count; ++i)
        PCC_PORT_ROTATION_UTIL::on_set_atom_cga_enum_data(old_connection.m_src_atom, parameters[i].m_first,
                                                          parameters[i].m_second, old_connection.m_src_index,
                                                          new_connection.m_src_index);
}

}  // namespace

TEST(PccPortRotationUtil, ARotatorMovesTheRoutersConnectionsAndTellsTheModule) {
    constexpr auto OUT = static_cast<DB_OUTPUT_PORT_TYPE>(114);
    constexpr auto IN = static_cast<DB_INPUT_PORT_TYPE>(12);
    CDB_NETLIST_BUILDER b;
    // The atom gets outputs 0 and 1 of the same port type, and the load starts on output 0, so
    // there is a free output to rotate to.
    CDB_ATOM_NODE* pll = b.atom("pll", 646).out(114).out(114, 1);
    CDB_ATOM_NODE* load = b.atom("load", 3810).in(12);
    CDB_NETLIST_BUILDER::connect(pll, 114, load, 12);
    AMM_ATOM_MOD_UTILITY utility(&b.netlist());
    FPP_DEVICE device;
    FPP_LOCATION* block = device.create_location(sym("PLL"), "pll0");
    FPP_RR_NODE* port0 = FPP_RR_NODE::create(block, sym("O_CLK0"), false, false);
    // The count of 1 passed with this array has to match its length, as the callback loops over
    // that many entries.
    const PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO parameters[] = {{3, "clk_sel", "clk%d"}};

    EXPECT_EQ(PCC_PORT_ROTATION_UTIL::create_output_ports_rotator(nullptr, {port0}, {block}, {{OUT, 0}}, parameters, 1,
                                                                  note_rotation),
              nullptr);
    std::unique_ptr<PCC_OUTPUT_PORTS_ROTATOR> rotator(PCC_PORT_ROTATION_UTIL::create_output_ports_rotator(
        &utility, {port0}, {block}, {{OUT, 0}, {OUT, 1}}, parameters, 1, note_rotation));
    ASSERT_NE(rotator, nullptr);
    // A rotation with no moves to make counts as a success.
    EXPECT_TRUE(rotator->rotate(false)) << "nothing routed elsewhere";

    // Only the atoms and the port types are filled in; the indexes keep the defaults of the
    // record.
    AMM_CONNECTION as_is;
    as_is.m_src_atom = pll;
    as_is.m_src_port_type = OUT;
    as_is.m_dst_atom = load;
    as_is.m_dst_port_type = IN;
    // Both lists outlive a single rotation, so they are emptied for the exact counts below to
    // hold.
    pcc_clear_port_rotation_parameter_updates();
    rotated.clear();
    pcc_output_ports_rotator_add_move(*rotator, as_is, {OUT, 1});
    ASSERT_TRUE(rotator->rotate(false));
    EXPECT_EQ(load->get_input_term_by_type(IN)->get_source(), pll->get_output_term_by_type(OUT, 1));
    // One move gives one call, carrying the atom's id and the new index 1. The single parameter
    // then gives one update, whose kind is the 3 from the parameter entry.
    EXPECT_EQ(rotated, (std::vector<std::pair<int, uint16_t>>{{static_cast<int>(pll->get_id()), 1}}));
    ASSERT_EQ(pcc_port_rotation_parameter_updates().size(), 1u);
    EXPECT_EQ(pcc_port_rotation_parameter_updates()[0].m_kind, 3);
    EXPECT_EQ(pcc_port_rotation_parameter_updates()[0].m_new_index, 1);
    EXPECT_FALSE(PCC_PORT_ROTATION_UTIL::on_set_atom_cga_int_data(nullptr, "a", "b", 0, 1));

    // The load is the destination, not the atom whose outputs rotate, yet protecting it is enough
    // to make the move back to output 0 fail.
    cdb_atom_node_set_modifiable(*load, false);
    pcc_output_ports_rotator_add_move(*rotator, as_is, {OUT, 0});
    EXPECT_FALSE(rotator->rotate(false)) << "the utility refuses a preserved atom";
    EXPECT_FALSE(PCC_PORT_ROTATION_UTIL::source_rotator().is_null());
}

TEST(PccSimpleRePaths, EveryHandOverIsKept) {
    // The hand-overs are kept in a list shared by the whole program, so it is cleared before
    // counting.
    pcc_clear_simple_re_path_handovers();
    PCC::extract_simple_re_paths({{10, 20}, {30, 40}}, nullptr);
    // An empty hand-over is recorded too and not skipped, which makes two entries, the second with
    // no paths.
    PCC::extract_simple_re_paths({}, nullptr);
    ASSERT_EQ(pcc_simple_re_path_handovers().size(), 2u);
    EXPECT_EQ(pcc_simple_re_path_handovers()[0].m_paths, (std::vector<PCC_SIMPLE_RE_PATH>{{10, 20}, {30, 40}}));
    EXPECT_TRUE(pcc_simple_re_path_handovers()[1].m_paths.empty());
}

}  // namespace fpp_feature_operations_test
