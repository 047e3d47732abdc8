// The package short of the U20 and U22 refclk2 pins on a generated ZC part whose package shorts them:
// whether the short is there, the "pkg_short_" resources and requirements with the links cut between
// clusters, and the check that both tiles use the shorted pins alike.
#include "features/hssi_feature_pkg_short.h"

#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_util.h"
#include "modules/hssi_feature_context.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_pkg_info_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"
#include "platform_fixtures/synth/synth_xcvr_pkg_short.h"
#include "tests/support/case_names.h"
#include "tests/support/internal_error.h"
#include "tests/support/payload_atom_mapper.h"
#include "tests/support/symbols.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// The fixture places the package short at these pairs, and the tests place clusters, banks and
// transceiver cells at them. A location at other coordinates, such as {9, 9}, stands for one that
// the short does not concern.
const std::pair<int, int> U20_XY{5, 20};
const std::pair<int, int> U22_XY{5, 22};
// The P-side and N-side port names. Resource and requirement names are "pkg_short_" followed by
// one of them. INP + "_B" also counts as a P-side port, so the side is not decided by an exact
// match with INP.
const std::string INP = "I_REFCLK_INP_4_X0Y0";
const std::string INN = "I_REFCLK_INN_4_X0Y0";

// Declaration order matters here: `pkg` is initialised by a call that changes the part inside
// `fx`, so `fx` must come first. `feature` comes last and is therefore destroyed before the
// context and the mapper whose addresses it was given.
struct PKG_SHORT : ::testing::Test {
    XCVR_PART_FIXTURE fx{SYNTH_XCVR_FAMILY::ZC};
    SYNTH_PKG_SHORT pkg = add_package_short();
    HSSI_FEATURE_CONTEXT context;
    PAYLOAD_ATOM_MAPPER mapper;
    HSSI_FEATURE_PKG_SHORT feature;

    // The body runs after `pkg` has been initialised, so the context is filled from a part that
    // already has its pads and the short. The message sink is shared by the process and is cleared
    // last, because the tests compare the number of messages exactly.
    PKG_SHORT() {
        init_feature_context(context, *fx.part, fx.builder.netlist(), fx.fpp_device, fx.fpp_design);
        mapper.netlist = &fx.builder.netlist();
        feature.m_cell_atom_mapper = &mapper;
        feature.set_context(&context);
        MSG_SINK::get().clear();
    }
    // The part's pads, then the short.
    SYNTH_PKG_SHORT add_package_short() {
        synth_add_xcvr_pads(*fx.part);
        // The returned pin and pad ids are kept in `pkg`; the first test uses them to add a fifth
        // match and then to take matches away.
        return synth_add_pkg_short(*fx.part, U20_XY, U22_XY);
    }
    HSSI_DEVICE_INFO* info() { return hssi_get_util()->get_device_info(); }
    DEV_PAD& pad(int id) { return *fx.part->device.device().get_pad_info()->get_pad(id); }

    // sym() also brings the type's symbol into being, so a test that calls this helper can no
    // longer show what happens when that symbol is missing.
    FPP_LOCATION* location(const std::string& type, const std::string& name, std::pair<int, int> xy) {
        FPP_LOCATION* l = fx.fpp_device.create_location(sym(type), name);
        l->set_exact_coordinate(xy.first, xy.second, 0);
        return l;
    }
    // An I/O cluster location whose routing reaches the port through a wire.
    FPP_LOCATION* io_location(FPP_LOCATION* cluster, std::pair<int, int> xy, const std::string& port) {
        // The port is part of the name, so that several I/O clusters under one transceiver cluster
        // stay distinct.
        FPP_LOCATION* io = location("IO_CLUSTER", cluster->name() + "_io_" + port, xy);
        cluster->add_child(io);
        // The wire has the null symbol as its port, so the port name can be found only by
        // following the fan-out to the node behind it.
        FPP_RR_NODE* wire = FPP_RR_NODE::create(io, FPP_SYMBOL::NULL_VALUE, false, false);
        wire->add_fanout(FPP_RR_NODE::create(io, sym(port), false, false));
        return io;
    }
    // Returns a count and not a yes or no, so that a resource added twice under the same name
    // shows up as 2.
    int resources(const FPP_LOCATION* location, const std::string& port) {
        int count = 0;
        for (const FPP_RESOURCE* r : location->resources()) count += r->name() == sym("pkg_short_" + port) ? 1 : 0;
        return count;
    }
    // The payload is the one tie between a cell and its atom: the mapper is given the netlist and
    // finds the atom by the id stored here. Cells made without an atom get no payload.
    FPP_CELL* cell(const std::string& name, const std::string& type, CDB_ATOM_NODE* atom = nullptr) {
        FPP_CELL* c = FPP_CELL::create(&fx.fpp_design, nullptr);
        c->set_name(name);
        c->set_type(sym(type));
        if (atom != nullptr) c->set_payload(atom->get_id());
        return c;
    }
    // The assignment is keyed by the atom's hierarchical path and has the same pin name for
    // whichever atom is passed. DifferentPadsFail assigns both sides this same value and still
    // expects a failure, so equal values here do not make two pads alike.
    void assign_location(CDB_ATOM_NODE* atom) {
        acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path(atom->get_string_hpath()),
                                            ACF_LOCATION_VARIABLE, hdb_option_make_string("PIN_rx_serial_ch0"));
    }
    // A pin: a pad atom driving an input buffer atom.
    CDB_ATOM_NODE* pin(const std::string& name) {
        // The caller gets the buffer, which is what an I/O cell holds; the pad is reached from it
        // by going back over this connection.
        CDB_ATOM_NODE* p = fx.builder.atom(name + "_pad", 649).basic_type(205);
        CDB_ATOM_NODE* ibuf = fx.builder.atom(name + "_ibuf", 646).basic_type(203);
        CDB_NETLIST_BUILDER::connect(p, 1, ibuf, 10);
        return ibuf;
    }
    // An I/O cluster cell holding the buffer, feeding the ports of `cells`.
    FPP_CELL* io_cell(const std::string& name, CDB_ATOM_NODE* ibuf, const std::vector<FPP_CELL*>& cells,
                      const std::string& port) {
        FPP_CELL* io = cell(name, "IO_CLUSTER");
        io->add_child(cell(name + "_ibuf", "IO_INPUT_BUFFER", ibuf));
        // The links are created in the order of `cells`, which the link-cutting test relies on
        // when it takes the first link to be the one into c1.
        for (FPP_CELL* c : cells) FPP_LINK::create(io, sym("OPORT_BUFFEROUT"), c, sym(port), false);
        return io;
    }
    bool posted(unsigned id) {
        for (const MSG_RECORD& m : MSG_SINK::get().messages())
            if (m.id == id) return true;
        return false;
    }
};

}  // namespace

// The short counts as present with exactly four matching pads, neither more nor fewer. The test
// moves from four to five and then to three on the same package, so its steps depend on their
// order.
TEST_F(PKG_SHORT, TheGeneratedPartHasTheShortAndOnlyExactlyFourPadsMakeIt) {
    const DEV_PART_MANAGER parts;
    const DEV_PART_ENUM part = fx.part->device.device().get_basic_info()->get_part_enum();
    EXPECT_TRUE(parts.test_part_trait_of(part, static_cast<DEV_PART_TRAIT_ENUM>(49)));
    EXPECT_EQ(parts.get_sip_tile_of(part), 7);
    EXPECT_TRUE(HSSI_FEATURE_PKG_SHORT::is_package_short_present(info()));
    EXPECT_EQ(feature.collect_shorted_pad_coordinates(), (HSSI_FEATURE_PKG_SHORT::PAD_XY_SET{U20_XY, U22_XY}));

    // A fifth matching pad (the P pin lists one of its pads again), then three.
    DEV_PKG_INFO& package = *fx.part->device.device().get_pkg_info();
    dev_pkg_info_add_pin_pad_id(package, pkg.pin_p, pkg.u20_p);
    EXPECT_FALSE(HSSI_FEATURE_PKG_SHORT::is_package_short_present(info()));
    // The pad u20_p is listed twice by now, so changing the string of this one pad removes two
    // matches: 5 - 2 = 3.
    dev_pad_set_string_data(pad(pkg.u20_p), 7, "refclk_other");
    EXPECT_FALSE(HSSI_FEATURE_PKG_SHORT::is_package_short_present(info())) << "3 matching pads";
    // Without the short the check passes silently; it does not even post the informing message
    // that a design without transceiver cells gets when the short is there.
    EXPECT_TRUE(feature.check_refclk_shorts(&fx.fpp_design, &fx.fpp_device, info()));
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
}

TEST_F(PKG_SHORT, ShortedPortNamesComeFromTheFirstLeafWalkingFanOutsFirst) {
    FPP_LOCATION* at = location("X", "x", {0, 0});
    // An empty name stands for a wire: the node gets the null symbol and has no port name to
    // offer.
    const auto node = [&](const std::string& port) {
        return FPP_RR_NODE::create(at, port.empty() ? FPP_SYMBOL::NULL_VALUE : sym(port), false, false);
    };
    FPP_RR_NODE* a = node("A");
    FPP_RR_NODE* b = node("B");
    FPP_RR_NODE* c = node("C");
    FPP_RR_NODE* wire = node("");
    wire->add_fanout(b);
    // Two wires that feed each other have no leaf, so the walk has to remember the nodes it has
    // seen. {loop1} ends with an empty name, and {loop1, a} still goes on to find "A".
    FPP_RR_NODE* loop1 = node("");
    FPP_RR_NODE* loop2 = node("");
    loop1->add_fanout(loop2);
    loop2->add_fanout(loop1);
    const struct {
        std::vector<FPP_RR_NODE*> nodes;
        const char* name;
    } cases[] = {{{a}, "A"}, {{wire}, "B"}, {{wire, c, a}, "C"}, {{}, ""}, {{loop1}, ""}, {{loop1, a}, "A"}};
    // The case {wire, c, a} gives "C" and not "B": c is a leaf among the given nodes, while b lies
    // one fan-out behind the wire and its turn comes later.
    for (const auto& k : cases) EXPECT_EQ(HSSI_FEATURE_PKG_SHORT::shorted_port_node_name(k.nodes), k.name);
}

TEST_F(PKG_SHORT, ClustersOnShortedPadsGetOneResourcePerSide) {
    FPP_LOCATION* u20 = location("HSSI_Y4420C_CLUSTER", "u20_cluster", U20_XY);
    io_location(u20, U20_XY, INP);
    io_location(u20, U20_XY, INP + "_B");  // a second P-side port: no second resource
    io_location(u20, U20_XY, INN);
    // This cluster has an N-side port alone, so it must get no P-side resource: the position on a
    // shorted pad is not enough, a route to the port is needed as well.
    FPP_LOCATION* u22 = location("HSSI_Y4420C_CLUSTER", "u22_cluster", U22_XY);
    io_location(u22, U22_XY, INN);
    // It has the same type and port as the u20 cluster and differs in its coordinates, which alone
    // must keep it without resources.
    FPP_LOCATION* elsewhere = location("HSSI_Y4420C_CLUSTER", "other_cluster", {9, 9});
    io_location(elsewhere, {9, 9}, INP);

    EXPECT_TRUE(feature.create_device());
    EXPECT_EQ(resources(u20, INP), 1);
    EXPECT_EQ(resources(u20, INP + "_B"), 0);
    EXPECT_EQ(resources(u20, INN), 1);
    EXPECT_EQ(resources(u22, INN), 1);
    EXPECT_EQ(resources(u22, INP), 0);
    EXPECT_TRUE(elsewhere->resources().empty());
}

TEST_F(PKG_SHORT, SharedShortedPortsRequireTheResourceAndCrossClusterLinksAreCut) {
    FPP_CELL* k1 = cell("k1", "HSSI_Y4420C_CLUSTER");
    FPP_CELL* k2 = cell("k2", "HSSI_Y4420C_CLUSTER");
    FPP_CELL* k3 = cell("k3", "HSSI_Y4420C_CLUSTER");
    FPP_CELL* c1 = cell("c1", "HSSI_Y4420C");
    FPP_CELL* c2 = cell("c2", "HSSI_Y4420C");
    FPP_CELL* c3 = cell("c3", "HSSI_Y4420C");
    k1->add_child(c1);
    k2->add_child(c2);
    k3->add_child(c3);
    FPP_CELL* shared = io_cell("shared", pin("a"), {c1, c2}, INP);
    // Putting the I/O cluster inside k1 makes k1 its own transceiver cluster. The link to c1
    // therefore stays within k1, and the link to c2 crosses into k2.
    k1->add_child(shared);
    FPP_CELL* single = io_cell("single", pin("b"), {c3}, INN);
    // It feeds two cells in different clusters just as `shared` does, but at a port that is not
    // shorted, so both of its links must survive.
    FPP_CELL* plain = io_cell("plain", pin("c"), {c1, c2}, "I_REFCLK_OTHER");
    // This is a copy taken before create_design() changes the cell's links. Afterwards only the
    // first pointer is used, that of the link which stays.
    const std::vector<FPP_LINK*> shared_links = shared->links();
    ASSERT_EQ(shared_links.size(), 2u);

    EXPECT_TRUE(feature.create_design());
    // The name is put together as in resources(): the device side and the design side must keep
    // the same prefix and port name.
    const FPP_SYMBOL inp = sym("pkg_short_" + INP);
    EXPECT_TRUE(k1->has_requirement(inp, FPP_VAL()));
    EXPECT_TRUE(k2->has_requirement(inp, FPP_VAL()));
    EXPECT_EQ(k1->requirement(inp)->count(), 1);
    EXPECT_EQ(k1->requirement(inp)->datum(), 0);
    EXPECT_TRUE(k3->get_requirements().empty()) << "fed on one cell only";
    // The link into the I/O cluster's own transceiver cluster stays; the other is cut from both cells.
    EXPECT_EQ(shared->links(), std::vector<FPP_LINK*>{shared_links[0]});
    EXPECT_TRUE(c2->get_links(sym(INP)).empty());
    EXPECT_EQ(single->links().size(), 1u);
    EXPECT_EQ(plain->links().size(), 2u);
}

// This relies on the symbols not existing yet, so no helper that calls sym() runs first. Each
// failure hides the next one: the second message can appear only after the symbols tested before
// it have been created.
TEST_F(PKG_SHORT, MissingPlacerSymbolsAreInternalErrors) {
    EXPECT_INTERNAL_ERROR(feature.create_design(), "HSSI_Y4420C != FPP_NULL");
    sym("HSSI_Y4420C");
    sym("IO_CLUSTER");
    EXPECT_INTERNAL_ERROR(feature.create_design(), "OPORT_BUFFEROUT != FPP_NULL");
}

// The check: U20 and U22 cells placed at their banks, fed by pins with or without location assignments.
struct PKG_SHORT_CHECK_CASE {
    const char* name;
    bool cells;         // the design has the two transceiver cells
    bool u20_assigned;  // an atom below the U20 cell's link source has a location assignment
    bool u22_assigned;
    bool same_pad;      // both tiles' P ports are fed by the same pin
    bool u20_also_inn;  // the U20 cell also uses the shorted N port
    // False goes with message 23462, while 23463 goes with true: it informs but does not stop the
    // flow.
    bool result;
    int message;  // 0: none
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const PKG_SHORT_CHECK_CASE& c, std::ostream* os) { *os << c.name; }

struct PKG_SHORT_CHECK : PKG_SHORT, ::testing::WithParamInterface<PKG_SHORT_CHECK_CASE> {};

TEST_P(PKG_SHORT_CHECK, BothTilesMustUseTheShortedPinsAlike) {
    const PKG_SHORT_CHECK_CASE& c = GetParam();
    // The banks are made for the case without cells too, so that case differs from the others by
    // its missing cells and not by a missing bank.
    location("IO_BANK", "U20_VQT", U20_XY);
    location("IO_BANK", "U22_VQT", U22_XY);
    FPP_LOCATION* at20 = location("HSSI_Y4420C", "y20", U20_XY);
    FPP_LOCATION* at22 = location("HSSI_Y4420C", "y22", U22_XY);
    if (c.cells) {
        FPP_CELL* c20 = cell("c20", "HSSI_Y4420C", fx.builder.atom("xcvr20", 5300));
        FPP_CELL* c22 = cell("c22", "HSSI_Y4420C", fx.builder.atom("xcvr22", 5300));
        c20->place(at20);
        c22->place(at22);
        CDB_ATOM_NODE* pin20 = pin("p20");
        // With the same pad, io20 and io22 hold cells for one and the same buffer atom; otherwise
        // each side has a pad atom of its own.
        CDB_ATOM_NODE* pin22 = c.same_pad ? pin20 : pin("p22");
        if (c.u20_assigned) assign_location(pin20);
        io_cell("io20", pin20, {c20}, INP);
        if (c.u20_also_inn) io_cell("io20n", pin20, {c20}, INN);
        FPP_CELL* io22 = io_cell("io22", pin22, {c22}, INP);
        if (c.u22_assigned) {
            // The U22 assignment goes on an extra atom below io22, because pin22 may be pin20, and
            // assigning that one would count for U20 as well. U20UnassignedInforms needs this: the
            // pin is shared, yet U20 must stay unassigned.
            CDB_ATOM_NODE* marker = fx.builder.atom("marker22", 649).basic_type(205);
            assign_location(marker);
            io22->add_child(cell("marker22", "IO_PAD", marker));
        }
    }
    EXPECT_EQ(feature.pre_placement_legality_checks(), c.result);
    EXPECT_EQ(MSG_SINK::get().messages().size(), c.message == 0 ? 0u : 1u);
    if (c.message != 0) {
        EXPECT_TRUE(posted(static_cast<unsigned>(c.message)));
    }
}

// In PortUsedOnOneDieFails the P ports share a pin, which alone would pass; the failure comes from
// the N port that the U20 cell uses and the U22 cell does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PKG_SHORT_CHECK,
    ::testing::Values(PKG_SHORT_CHECK_CASE{"SamePadPasses", true, true, true, true, false, true, 0},
                      PKG_SHORT_CHECK_CASE{"DifferentPadsFail", true, true, true, false, false, false, 23462},
                      PKG_SHORT_CHECK_CASE{"PortUsedOnOneDieFails", true, true, true, true, true, false, 23462},
                      PKG_SHORT_CHECK_CASE{"U22UnassignedInforms", true, true, false, false, false, true, 23463},
                      PKG_SHORT_CHECK_CASE{"U20UnassignedInforms", true, false, true, true, false, true, 23463},
                      PKG_SHORT_CHECK_CASE{"NoTransceiverCellsInforms", false, false, false, false, false, true,
                                           23463}),
    CASE_NAME());
