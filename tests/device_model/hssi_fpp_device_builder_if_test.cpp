/*
 * Drives HSSI_FPP_DEVICE_BUILDER_IF call by call on a small hand-made device and checks the placer
 * locations and routing nodes that result. FPP_FIXTURE owns the device, the module and the
 * symbols, and make_sink builds the interface over them once a test has set its rotation, crossbar
 * and cluster records. The calls depend on order: a block's location comes before its port nodes,
 * crossbars and clusters, and both nodes come before a fanout between them. Several tests check
 * that early or repeated calls change nothing, while contradictory data ends in an internal error
 * matched by its condition text.
 */
#include "device_model/hssi_fpp_device_builder_if.h"

#include "tests/device_model/hssi_device_builder_fixture.h"
#include "tests/support/internal_error.h"

#include "foundation/hssi_fpp_common_symbols.h"
#include "foundation/hssi_module_symbol_table.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_die_info_testing.h"
#include "platform/dev/dsym_testing.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_device_testing.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/fpp/pcc_translator.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace hssi_fpp_device_builder_if_test {

namespace {

const auto DATA_IN = static_cast<DB_INPUT_PORT_TYPE>(synth::IPORT_DATA_IN);
const auto DATA_OUT = static_cast<DB_OUTPUT_PORT_TYPE>(synth::OPORT_DATA_OUT);
// Cluster type 7 is the one whose locations have the symbol HSSI_RX_CHANNEL_CLUSTER; the
// output-rotation and cluster-record tests rely on that pairing.
const auto RX_CHANNEL_CLUSTER = static_cast<HINF_CLUSTER_TYPE_ENUM>(7);

// The hand fixture with a placer device, a module that names gids by the die, and the interface.
struct FPP_FIXTURE : HSSI_BUILDER_FIXTURE {
    // The names given here come back in the results: the location of rx is called "rx" and its
    // crossbar "rx_input_crossbar_0". The module gets its device and gid information before an
    // interface uses it.
    FPP_FIXTURE() {
        dev_die_info_set_name(dev.die_info(), tile, "tile");
        dev_die_info_set_name(dev.die_info(), tx, "tx");
        dev_die_info_set_name(dev.die_info(), rx, "rx");
        pcc_module_set_fpp_device(module, &device);
        pcc_module_set_gid_info(module, &gid_info);
    }

    // Makes the device information on first use, so tests set their records in desc and add their
    // blocks before this call. A second call would destroy the first interface and leave a
    // reference to it dangling.
    HSSI_FPP_DEVICE_BUILDER_IF& make_sink() {
        if (!info) make_info();
        sink = std::make_unique<HSSI_FPP_DEVICE_BUILDER_IF>(data.get(), info.get(), &module, &symbols, &device, true,
                                                            true, true);
        return *sink;
    }

    // Locations and routing nodes are found by the gid they carry as payload. Both lookups give
    // null for a gid that has none, which the tests use to show that a call made nothing.
    FPP_LOCATION* location(DEV_GLOBAL_ID gid) const { return device.get_location_by_payload(gid); }
    FPP_RR_NODE* node(DEV_GLOBAL_ID gid) const { return device.get_rr_node_by_payload(gid); }
    // The type of the port node for one bit of the data input; an input port node is found on its
    // location by this symbol.
    static FPP_SYMBOL iport_symbol(uint16_t index) { return PCC_TRANSLATOR::get().iport_to_symbol(DATA_IN, index); }

    FPP_DEVICE device;
    PCC_MODULE module;
    PCC_DIE_GID_INFO gid_info{&dev.die_info()};
    HSSI_FPP_COMMON_SYMBOLS symbols;
    // Declared last and so destroyed first, because the interface holds pointers to the members
    // above.
    std::unique_ptr<HSSI_FPP_DEVICE_BUILDER_IF> sink;
};

// Falls back to the type for a node without a name, so that port nodes appear under their port
// symbol and crossbars under their own name in one list.
std::vector<std::string> names_of(const FPP_RR_NODE_LIST& nodes) {
    std::vector<std::string> names;
    for (const FPP_RR_NODE* n : nodes) names.push_back(n->name().empty() ? n->type().cname() : n->name());
    return names;
}

}  // namespace

TEST(HssiFppDeviceBuilderIf, BlockLocationsAreNamedPlacedAndMergeableOnlyForTheMergeElement) {
    FPP_FIXTURE f;
    // Element 1111 is given its symbol and its block type by hand before a block of it is added.
    const auto mergeable = static_cast<DEV_ELEMENT_ENUM>(1111);
    dsym_register_element(mergeable, "MERGEABLE_BLOCK");
    f.dev.define_block_type(mergeable);
    const DEV_GLOBAL_ID merge_block = f.dev.add_block(mergeable, 7, 2, 1);
    HSSI_FPP_DEVICE_BUILDER_IF& sink = f.make_sink();

    sink.create_location(f.rx);
    sink.create_location(f.rx);  // a second time: nothing new
    sink.create_location(merge_block);
    EXPECT_INTERNAL_ERROR(sink.create_location(DEV_ILLEGAL_GLOBAL_ID), "gid != DEV_ILLEGAL_GLOBAL_ID");
    // Four calls leave two locations: the repeated rx and the rejected illegal gid add nothing.
    ASSERT_EQ(f.device.get_locations().size(), 2u);

    const FPP_LOCATION* rx = f.location(f.rx);
    EXPECT_EQ(rx->name(), "rx");
    EXPECT_STREQ(rx->type().cname(), "RX_BUF_ZC");
    EXPECT_EQ((std::vector<int>{rx->x(), rx->y(), rx->z()}), (std::vector<int>{3, 4, 1}));
    EXPECT_TRUE(rx->resources().empty());

    // A routing element's node: named by the die, at the RE's grid position.
    sink.create_rr_node(f.pld_in);
    ASSERT_NE(f.node(f.pld_in), nullptr);
    EXPECT_EQ(f.node(f.pld_in)->name(), f.dev.die_info().get_name(f.pld_in));
    EXPECT_EQ((std::vector<int>{f.node(f.pld_in)->x(), f.node(f.pld_in)->y()}), (std::vector<int>{2, 4}));
    // A node made by create_rr_node stands on its own in the device, unlike a port node, which
    // belongs to a block's location.
    EXPECT_EQ(f.node(f.pld_in)->location(), nullptr);

    const FPP_LOCATION* merge = f.location(merge_block);
    ASSERT_EQ(merge->resources().size(), 1u);
    EXPECT_STREQ(merge->resources().front()->name().cname(), "MERGE_GROUP");
    EXPECT_TRUE(merge->resource_flag(merge->resources().front()));
}

// Follows two blocks through the calls. The first RE of rx makes crossbar 0, its second RE joins
// that one, and rx2 then gets crossbar 1, so the number runs on across blocks and does not restart
// at each.
TEST(HssiFppDeviceBuilderIf, RotationGroupSharesOneInputCrossbarAndCostsTheOtherPorts) {
    FPP_FIXTURE f;
    // Both bits of the RX data input rotate; bit 0 is the designated port.
    f.desc.m_iport_rotations = {{synth::RX_BUF_ZC, {{DATA_IN, 0}, {DATA_IN, 1}}, {DATA_IN, 0}}};
    const DEV_GLOBAL_ID rx2 = f.dev.add_block(synth::RX_BUF_ZC, 5, 4, 1);
    dev_die_info_set_name(f.dev.die_info(), rx2, "rx2");
    HSSI_FPP_DEVICE_BUILDER_IF& sink = f.make_sink();
    sink.create_location(f.rx);
    sink.create_location(rx2);

    sink.create_input_crossbars(f.rx, f.rx_in0, DATA_IN, 0, true);
    sink.create_input_crossbars(f.rx, f.rx_in1, DATA_IN, 1, true);
    // A repeat must leave the graph alone; a second edge would show in the exact fanout lists
    // checked below.
    sink.create_input_crossbars(f.rx, f.rx_in1, DATA_IN, 1, true);  // the RE has its node: nothing
    // This block is reached through bit 1, its non-designated port, and still gets its crossbar.
    sink.create_input_crossbars(rx2, f.dev.iport_re(rx2, synth::IPORT_DATA_IN, 1), DATA_IN, 1, true);

    // One crossbar per block; the second RE of a group does not advance the number.
    const FPP_RR_NODE* crossbar = f.device.get_rr_node("rx_input_crossbar_0");
    ASSERT_NE(crossbar, nullptr);
    EXPECT_NE(f.device.get_rr_node("rx2_input_crossbar_1"), nullptr);
    EXPECT_EQ(f.device.get_rr_node("rx_input_crossbar_1"), nullptr);
    // One unit for each of the two ports in the rotation group.
    EXPECT_EQ(crossbar->capacity(), 2);
    EXPECT_TRUE(crossbar->has_attribute(f.symbols.HSSI_NO_ROTATE_IPORT));
    EXPECT_TRUE(crossbar->has_attribute(FPP_SYMBOL::use("NO_CROSS_BAR")));
    const FPP_LOCATION* rx = f.location(f.rx);
    // The vectors are compared in order, so bit 0 has to come before bit 1.
    EXPECT_EQ(crossbar->fanout(),
              (std::vector<FPP_RR_NODE*>{rx->rr_node(f.iport_symbol(0)), rx->rr_node(f.iport_symbol(1))}));

    // Each RE drives its own port and the shared crossbar; only the non-designated port costs more.
    ASSERT_NE(f.node(f.rx_in0), nullptr);
    ASSERT_NE(f.node(f.rx_in1), nullptr);
    EXPECT_EQ(f.node(f.rx_in0)->fanout(),
              (std::vector<FPP_RR_NODE*>{rx->rr_node(f.iport_symbol(0)), f.device.get_rr_node("rx_input_crossbar_0")}));
    EXPECT_EQ(f.node(f.rx_in1)->fanout(),
              (std::vector<FPP_RR_NODE*>{rx->rr_node(f.iport_symbol(1)), f.device.get_rr_node("rx_input_crossbar_0")}));
    EXPECT_EQ(f.node(f.rx_in0)->get_base_cost(), 1);
    // Bit 0 keeps the cost 1 and bit 1 gets 5, which makes the designated port the cheaper choice
    // while the other stays usable.
    EXPECT_EQ(f.node(f.rx_in1)->get_base_cost(), 5);
}

// An element with several crossbar records gets one crossbar per record, and every RE of the group
// drives all of them. (A single crossbar used to be required, which stopped the process on such data;
// and an RE of a later member port, whose port node the crossbars do not drive, used to build a second
// set of crossbars.)
TEST(HssiFppDeviceBuilderIf, SeveralCrossbarRecordsMakeOneSetOfCrossbarsForTheGroup) {
    FPP_FIXTURE f;
    // Bit 1 is listed before bit 0, so the test can tell the first member of the group from the
    // lowest bit. The largest enum value in the last field means that no port is designated.
    f.desc.m_iport_rotations = {
        {synth::RX_BUF_ZC, {{DATA_IN, 1}, {DATA_IN, 0}}, {dsym_get_max_enum<DB_INPUT_PORT_TYPE>(), 0}}};
    // Each record gives a crossbar's capacity and the attribute it carries: crossbar 0 takes 2 and
    // HSSI_XBAR_WIDE, crossbar 1 takes 1 and HSSI_XBAR_NARROW.
    f.desc.m_crossbars[synth::RX_BUF_ZC] = {{2, "HSSI_XBAR_WIDE"}, {1, "HSSI_XBAR_NARROW"}};
    HSSI_FPP_DEVICE_BUILDER_IF& sink = f.make_sink();
    sink.create_location(f.rx);
    sink.create_input_crossbars(f.rx, f.rx_in1, DATA_IN, 1, true);
    sink.create_input_crossbars(f.rx, f.rx_in0, DATA_IN, 0, true);

    const FPP_RR_NODE* wide = f.device.get_rr_node("rx_input_crossbar_0");
    const FPP_RR_NODE* narrow = f.device.get_rr_node("rx_input_crossbar_1");
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(narrow, nullptr);
    // The call for bit 0 reused the two crossbars; a second set would have begun with number 2.
    EXPECT_EQ(f.device.get_rr_node("rx_input_crossbar_2"), nullptr);
    EXPECT_TRUE(wide->has_attribute(FPP_SYMBOL::use("HSSI_XBAR_WIDE")));
    EXPECT_TRUE(narrow->has_attribute(FPP_SYMBOL::use("HSSI_XBAR_NARROW")));
    // Every crossbar drives the group's first member port once per unit of capacity.
    FPP_RR_NODE* first_member = f.location(f.rx)->rr_node(f.iport_symbol(1));
    ASSERT_NE(first_member, nullptr);
    // Capacity 2 gives two parallel edges to the same port node, so the duplicate in the expected
    // list is intended.
    EXPECT_EQ(wide->fanout(), (std::vector<FPP_RR_NODE*>{first_member, first_member}));
    EXPECT_EQ(narrow->fanout(), (std::vector<FPP_RR_NODE*>{first_member}));
    // With crossbar records the group is entered through its first member alone, so bit 0 gets no
    // port node although its RE has a node.
    EXPECT_EQ(f.location(f.rx)->rr_node(f.iport_symbol(0)), nullptr);
    // The first member's RE drives its port and both crossbars; the other RE both crossbars.
    EXPECT_EQ(names_of(f.node(f.rx_in1)->fanout()),
              (std::vector<std::string>{f.iport_symbol(1).cname(), "rx_input_crossbar_0", "rx_input_crossbar_1"}));
    EXPECT_EQ(names_of(f.node(f.rx_in0)->fanout()),
              (std::vector<std::string>{"rx_input_crossbar_0", "rx_input_crossbar_1"}));
    EXPECT_EQ(f.node(f.rx_in0)->get_base_cost(), 1);  // no designated port
}

// For a port without rotation the interface looks among the block's location and its ancestors of
// the same type for the one that still lacks the port's node. Exactly one may lack it, otherwise
// the owner of the node would be ambiguous.
TEST(HssiFppDeviceBuilderIf, PlainPortNodeGoesToTheOneAncestorThatLacksIt) {
    FPP_FIXTURE f;
    HSSI_FPP_DEVICE_BUILDER_IF& sink = f.make_sink();
    // The tile is no transceiver block: its ports have no rotation. An outer location of the tile's
    // type makes two ancestors of the port's location type.
    sink.create_location(f.tile);
    FPP_LOCATION* tile = f.location(f.tile);
    FPP_LOCATION* outer = f.module.create_location(tile->type(), "outer");
    outer->add_child(tile);
    // Both tile and outer lack the port node here, so the choice is ambiguous and the call ends in
    // an internal error.
    EXPECT_INTERNAL_ERROR(sink.create_input_crossbars(f.tile, f.r0, DATA_IN, 0, false),
                          "!found_parent_with_missing_inclk");

    // Giving outer its port node by hand leaves the tile as the one candidate. The next call uses
    // r1, which has had no node so far, so the node found afterwards comes from that call.
    FPP_RR_NODE::create(outer, f.iport_symbol(0), false, true);
    sink.create_input_crossbars(f.tile, f.r1, DATA_IN, 0, false);
    ASSERT_NE(f.node(f.r1), nullptr);
    EXPECT_EQ(f.node(f.r1)->location(), tile);
    EXPECT_EQ(f.node(f.r1)->type(), f.iport_symbol(0));
}

// For a port outside any rotation group the port's node carries the RE's gid itself, so looking up
// the RE and looking up the port give the same node instead of two joined ones.
TEST(HssiFppDeviceBuilderIf, OutputPortNodeTakesTheReUnlessThePortRotates) {
    FPP_FIXTURE f;
    const DEV_GLOBAL_ID tx2 = f.dev.add_block(synth::TX_BUF_ZC, 5, 4, 0);
    const DEV_GLOBAL_ID tx2_out = f.dev.oport_re(tx2, synth::OPORT_DATA_OUT);
    HSSI_FPP_DEVICE_BUILDER_IF& sink = f.make_sink();
    sink.create_location(f.tx);
    sink.create_oport_rotation_fanouts(f.tx, f.tx_out, DATA_OUT, 0, false);
    const FPP_SYMBOL port = PCC_TRANSLATOR::get().oport_to_symbol(DATA_OUT, 0);
    ASSERT_NE(f.node(f.tx_out), nullptr);
    EXPECT_EQ(f.node(f.tx_out), f.location(f.tx)->rr_node(port));

    // A block without a location: nothing.
    sink.create_oport_rotation_fanouts(tx2, tx2_out, DATA_OUT, 0, false);
    EXPECT_EQ(f.node(tx2_out), nullptr);
}

// Three REs feed one input port from the core side. They share a crossbar of capacity 3, and each
// has its own node, numbered 0 to 2, on the core-interface location.
TEST(HssiFppDeviceBuilderIf, CoreInterfaceCrossbarCountsItsCoreSideNodes) {
    FPP_FIXTURE f;
    HSSI_FPP_DEVICE_BUILDER_IF& sink = f.make_sink();
    for (DEV_GLOBAL_ID gid : {f.pld_in, f.r0, f.r1, f.rx_in0}) sink.create_rr_node(gid);

    // Before the core-interface location exists nothing is made.
    sink.create_pld_to_hssi_crossbar(f.pld_in, f.rx_iport(0));
    sink.create_pld_oport_rr_node(f.pld_out, f.tx_oport());
    sink.add_fanout_to_pld(f.r0);
    // Still the four nodes made above: the three calls found no core-interface location and added
    // nothing.
    EXPECT_EQ(f.device.get_rr_nodes().size(), 4u);

    sink.create_pld_location();
    const FPP_LOCATION* pld = f.device.get_location("HSSI_PLD_INTERFACE");
    ASSERT_NE(pld, nullptr);
    EXPECT_EQ(pld->type(), f.symbols.HSSI_PLD_INTERFACE);
    ASSERT_NE(pld->rr_node(f.symbols.HSSI_TO_PLD_IN), nullptr);
    // The common input node takes any number of signals, so it never limits the placer.
    EXPECT_EQ(pld->rr_node(f.symbols.HSSI_TO_PLD_IN)->capacity(), INT_MAX);

    // Each call adds one numbered core-side node, raises the crossbar's capacity by one and
    // appends the RE's node to the crossbar's fanout, in call order.
    for (DEV_GLOBAL_ID gid : {f.pld_in, f.r0, f.r1}) sink.create_pld_to_hssi_crossbar(gid, f.rx_iport(0));
    const FPP_RR_NODE* crossbar = f.device.get_rr_node("PLD_TO_HSSI_OUT-RX_BUF_ZC-DATA_IN-0-crossbar");
    ASSERT_NE(crossbar, nullptr);
    EXPECT_EQ(crossbar->capacity(), 3);
    EXPECT_EQ(crossbar->fanout(), (std::vector<FPP_RR_NODE*>{f.node(f.pld_in), f.node(f.r0), f.node(f.r1)}));
    for (int n = 0; n < 3; ++n) {
        const std::string type = "PLD_TO_HSSI_OUT-RX_BUF_ZC-DATA_IN-0-" + std::to_string(n);
        const FPP_RR_NODE* side = pld->rr_node(FPP_SYMBOL::lookup(type.c_str()));
        ASSERT_NE(side, nullptr) << type;
        EXPECT_EQ(side->fanout(), (std::vector<FPP_RR_NODE*>{const_cast<FPP_RR_NODE*>(crossbar)}));
    }
    // Three calls use the numbers 0, 1 and 2, so number 3 must not exist.
    EXPECT_EQ(pld->rr_node(FPP_SYMBOL::use("PLD_TO_HSSI_OUT-RX_BUF_ZC-DATA_IN-0-3")), nullptr);
}

// Outputs toward the core differ from inputs: REs of the same output port drive one shared node of
// unlimited capacity instead of getting a numbered node each.
TEST(HssiFppDeviceBuilderIf, CoreInterfaceOutputsShareOneNodePerOutputPort) {
    FPP_FIXTURE f;
    HSSI_FPP_DEVICE_BUILDER_IF& sink = f.make_sink();
    FPP_RR_NODE* core_routing = FPP_RR_NODE::create(&f.device, true);
    // Set after the interface was built, so the interface has to take the core routing node from
    // the device later than in its constructor.
    fpp_device_set_core_routing_node(f.device, core_routing);
    for (DEV_GLOBAL_ID gid : {f.pld_out, f.r0}) sink.create_rr_node(gid);
    sink.create_pld_location();

    sink.create_pld_oport_rr_node(f.pld_out, f.tx_oport());
    sink.create_pld_oport_rr_node(f.r0, f.tx_oport());
    const FPP_LOCATION* pld = f.device.get_location("HSSI_PLD_INTERFACE");
    const FPP_RR_NODE* out = pld->rr_node(FPP_SYMBOL::lookup("HSSI_TO_PLD_IN-TX_BUF_ZC-DATA_OUT-0"));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->capacity(), INT_MAX);
    EXPECT_EQ(out->fanin(), (std::vector<FPP_RR_NODE*>{f.node(f.pld_out), f.node(f.r0)}));

    sink.add_fanout_to_pld(f.pld_out);
    sink.add_fanout_to_core_routing(f.pld_out);
    sink.add_fanout_to_core_routing(f.rx_in0);  // no node: nothing
    // This edge goes to the common HSSI_TO_PLD_IN node, a different one from the node of the
    // output port checked above.
    EXPECT_TRUE(f.node(f.pld_out)->has_fanout(pld->rr_node(f.symbols.HSSI_TO_PLD_IN)));
    EXPECT_EQ(core_routing->fanin(), (std::vector<FPP_RR_NODE*>{f.node(f.pld_out)}));

    // With the core routing node switched off, the interface never connects to it.
    cfg_set_value("hssi_enable_core_routing_node", "off");
    HSSI_FPP_DEVICE_BUILDER_IF without(f.data.get(), f.info.get(), &f.module, &f.symbols, &f.device, true, true, true);
    without.add_fanout_to_core_routing(f.r0);
    EXPECT_EQ(core_routing->fanin().size(), 1u);
}

TEST(HssiFppDeviceBuilderIf, FanoutsBundlesAndOutputCrossbars) {
    FPP_FIXTURE f;
    // The rotation group has one member, data output 0 of the TX buffer, and applies inside
    // clusters of this type.
    f.desc.m_oport_rotations = {{RX_CHANNEL_CLUSTER, {{synth::TX_BUF_ZC, DATA_OUT, 0}}}};
    HSSI_FPP_DEVICE_BUILDER_IF& sink = f.make_sink();
    sink.create_location(f.tx);
    sink.create_location(f.rx);
    sink.create_rr_node(f.r0);
    sink.add_fanout(f.r0, f.r1);  // r1 has no node: nothing
    EXPECT_TRUE(f.node(f.r0)->fanout().empty());
    sink.create_rr_node(f.r1);
    sink.add_fanout(f.r0, f.r1);
    EXPECT_EQ(f.node(f.r0)->fanout(), (std::vector<FPP_RR_NODE*>{f.node(f.r1)}));

    // A connection between two blocks becomes an edge from a bundle node on the source's location
    // to one on the destination's. The repeated call must find that edge and not add a second.
    sink.connect_locations(f.tx, f.rx);
    sink.connect_locations(f.tx, f.rx);  // once
    const FPP_RR_NODE* bundle_out = f.location(f.tx)->rr_node(f.symbols.HSSI_OPORT_LOGICAL_BUNDLE);
    const FPP_RR_NODE* bundle_in = f.location(f.rx)->rr_node(f.symbols.HSSI_IPORT_LOGICAL_BUNDLE);
    ASSERT_NE(bundle_out, nullptr);
    ASSERT_NE(bundle_in, nullptr);
    EXPECT_EQ(bundle_out->fanout().size(), 1u);
    EXPECT_EQ(bundle_in->capacity(), INT_MAX);

    // Output rotation within a channel cluster: one crossbar per cluster location, driven by the port
    // node and driving what the port node drives.
    FPP_LOCATION* cluster_a = f.module.create_location(FPP_SYMBOL::use("HSSI_RX_CHANNEL_CLUSTER"), "cluster_a");
    // Has no TX buffer in it and still gets an output crossbar, number 1, so the numbers follow
    // the cluster locations and not the ports found.
    f.module.create_location(FPP_SYMBOL::use("HSSI_RX_CHANNEL_CLUSTER"), "cluster_b");
    cluster_a->add_child(f.location(f.tx));
    FPP_RR_NODE* port =
        FPP_RR_NODE::create(f.location(f.tx), PCC_TRANSLATOR::get().oport_to_symbol(DATA_OUT, 0), false, true);
    // Has to come before create_output_crossbars, because the crossbar takes over what the port
    // drives at that moment.
    port->add_fanout(f.node(f.r0));
    sink.create_output_crossbars();
    const FPP_RR_NODE* crossbar = f.device.get_rr_node("cluster_a_output_crossbar_0");
    ASSERT_NE(crossbar, nullptr);
    EXPECT_NE(f.device.get_rr_node("cluster_b_output_crossbar_1"), nullptr);
    EXPECT_EQ(crossbar->capacity(), 1);
    EXPECT_TRUE(crossbar->has_attribute(f.symbols.HSSI_NO_ROTATE_OPORT));
    // The port drives the crossbar too, but the crossbar must not appear in its own fanout.
    EXPECT_EQ(crossbar->fanout(), (std::vector<FPP_RR_NODE*>{f.node(f.r0)}));
    // The port keeps its direct edge to r0 and gains the crossbar as a second way there.
    EXPECT_EQ(names_of(port->fanout()),
              (std::vector<std::string>{f.node(f.r0)->name(), "cluster_a_output_crossbar_0"}));
}

// A rotation record that names neither a cluster type nor a port gives nothing to rotate, and is
// rejected instead of skipped.
TEST(HssiFppDeviceBuilderIf, OutputRotationWithoutClusterNeedsPorts) {
    FPP_FIXTURE f;
    f.desc.m_oport_rotations = {{HINF_CLUSTER_TYPE_NONE, {}}};
    HSSI_FPP_DEVICE_BUILDER_IF& sink = f.make_sink();
    EXPECT_INTERNAL_ERROR(sink.create_output_crossbars(), "!(oport_rotation_info_iter->m_oports.empty())");
}

// The record describes a link from the TX buffer's data output to the RX buffer's data input, and
// blocks joined by such a link become children of a new cluster location. The test adds no routing
// nodes or fanouts itself, unlike the channel-cluster test below.
TEST(HssiFppDeviceBuilderIf, ClusterRecordJoinsConnectedBlocks) {
    FPP_FIXTURE f;
    HINF_CLUSTER_INFO connection;
    connection.m_src_element = synth::TX_BUF_ZC;
    connection.m_src_oport = DATA_OUT;
    connection.m_dst_element = synth::RX_BUF_ZC;
    connection.m_dst_iport = DATA_IN;
    f.desc.m_clusters = {{RX_CHANNEL_CLUSTER, {connection}}};
    HSSI_FPP_DEVICE_BUILDER_IF& sink = f.make_sink();
    sink.create_location(f.tx);
    sink.create_location(f.rx);
    sink.create_cluster_location(f.data->get_cluster_infos()[0]);

    const std::vector<FPP_LOCATION*>& clusters = f.device.get_locations(FPP_SYMBOL::use("HSSI_RX_CHANNEL_CLUSTER"));
    ASSERT_EQ(clusters.size(), 1u);
    EXPECT_EQ(clusters.front()->name(), "HSSI_RX_CHANNEL_CLUSTER_0");
    // The source block comes first and the destination second; the comparison checks that order.
    EXPECT_EQ(clusters.front()->get_children(), (std::vector<FPP_LOCATION*>{f.location(f.tx), f.location(f.rx)}));
}

// Extends an existing channel location along the placer's own routing nodes: the connection names
// the source and destination elements and ports, and the block that a child drives over it becomes
// a child too.
TEST(HssiFppDeviceBuilderIf, ChannelClusterTakesTheOneBlockItsChildDrives) {
    FPP_FIXTURE f;
    const DEV_GLOBAL_ID rx2 = f.dev.add_block(synth::RX_BUF_ZC, 5, 4, 1);
    f.desc.m_channel_cluster_connections = {
        {synth::TX_BUF_ZC, DATA_OUT, HINF_CLUSTER_TYPE_NONE, synth::RX_BUF_ZC, DATA_IN, HINF_CLUSTER_TYPE_NONE}};
    HSSI_FPP_DEVICE_BUILDER_IF& sink = f.make_sink();
    // The location of rx2 exists from the start, but nothing drives it yet, so the first run has
    // to leave it out.
    for (DEV_GLOBAL_ID gid : {f.tx, f.rx, rx2}) sink.create_location(gid);
    FPP_LOCATION* channel = f.module.create_location(FPP_SYMBOL::use("HSSI_TX_CHANNEL_CLUSTER"), "channel");
    channel->add_child(f.location(f.tx));
    // The port nodes and the edge between them are made by hand, since create_location was the
    // only builder call so far.
    FPP_RR_NODE* tx_port =
        FPP_RR_NODE::create(f.location(f.tx), PCC_TRANSLATOR::get().oport_to_symbol(DATA_OUT, 0), false, true);
    tx_port->add_fanout(FPP_RR_NODE::create(f.location(f.rx), f.iport_symbol(0), false, true));

    sink.create_channel_cluster_locations(f.data->get_channel_cluster_connections());
    EXPECT_EQ(channel->get_children(), (std::vector<FPP_LOCATION*>{f.location(f.tx), f.location(f.rx)}));

    // A child that drives two blocks of the type is an internal error.
    tx_port->add_fanout(FPP_RR_NODE::create(f.location(rx2), f.iport_symbol(0), false, true));
    // By now rx is already a child of the channel, yet it still counts as a destination. Together
    // with rx2 that makes two, and the check for exactly one fails.
    EXPECT_INTERNAL_ERROR(sink.create_channel_cluster_locations(f.data->get_channel_cluster_connections()),
                          "dst_locs.size() == 1");
}

}  // namespace hssi_fpp_device_builder_if_test
