/*
 * Runs HSSI_DEVICE_BUILDER over the small hand-made transceiver corner of HSSI_BUILDER_FIXTURE and
 * checks which callbacks it makes, with which arguments and in which order. A test adjusts the
 * fixture's description and node flags, lets make_info turn them into device data and device
 * information, and may then overwrite parts of that information through ACCESS. build_and_record
 * runs the builder against a sink that turns each callback into a line of text, so expectations
 * are string comparisons. Description and flags must be settled before make_info, which builds
 * from them; ACCESS changes need its result and come after it.
 */
#include "device_model/hssi_device_builder.h"

#include "tests/device_model/hssi_device_builder_fixture.h"
#include "tests/support/internal_error.h"

#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "tests/support/hssi_device_info_test_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using ACCESS = HSSI_DEVICE_INFO_TEST_ACCESS;

namespace {

// The sink and the expected lists both format ports through this helper and its output
// counterpart, so the spelling is free as long as element, port type and index all show in it.
std::string iport_text(const HINF_ELEMENT_IPORT_INFO& p) {
    return std::to_string(p.m_element) + "/" + std::to_string(p.m_port_type) + "/" + std::to_string(p.m_port_index);
}
std::string oport_text(const HINF_ELEMENT_OPORT_INFO& p) {
    return std::to_string(p.m_element) + "/" + std::to_string(p.m_port_type) + "/" + std::to_string(p.m_port_index);
}

// Writes down every callback with its arguments.
class RECORDING_SINK : public HSSI_DEVICE_BUILDER_IF {
public:
    // One line per callback in order of arrival: the name, then the arguments, each after one
    // blank. The fixed-order test depends on nothing being sorted or merged here.
    std::vector<std::string> calls;

    void create_location(uint32_t gid) override { add("create_location", gid); }
    void create_rr_node(uint32_t gid) override { add("create_rr_node", gid); }
    void create_input_crossbars(uint32_t block, uint32_t re, DB_INPUT_PORT_TYPE type, uint16_t index,
                                bool bus) override {
        add("create_input_crossbars", block, re, type, index, bus);
    }
    void create_oport_rotation_fanouts(uint32_t block, uint32_t re, DB_OUTPUT_PORT_TYPE type, uint16_t index,
                                       bool bus) override {
        add("create_oport_rotation_fanouts", block, re, type, index, bus);
    }
    void add_fanout(uint32_t from, uint32_t to) override { add("add_fanout", from, to); }
    void create_pld_location() override { add("create_pld_location"); }
    void create_pld_to_hssi_crossbar(uint32_t gid, const HINF_ELEMENT_IPORT_INFO& iport) override {
        calls.push_back("create_pld_to_hssi_crossbar " + std::to_string(gid) + " " + iport_text(iport));
    }
    void create_pld_oport_rr_node(uint32_t gid, const HINF_ELEMENT_OPORT_INFO& oport) override {
        calls.push_back("create_pld_oport_rr_node " + std::to_string(gid) + " " + oport_text(oport));
    }
    void add_fanout_to_pld(uint32_t gid) override { add("add_fanout_to_pld", gid); }
    void add_fanout_to_core_routing(uint32_t gid) override { add("add_fanout_to_core_routing", gid); }
    void connect_locations(uint32_t from, uint32_t to) override { add("connect_locations", from, to); }
    void create_output_crossbars() override { add("create_output_crossbars"); }
    // Only the cluster type goes into the line, so the connections inside a record are not
    // compared.
    void create_cluster_location(const HINF_CLUSTER_RECORD& record) override {
        add("create_cluster_location", record.m_cluster_type);
    }
    void create_channel_cluster_locations(const HINF_CONST_ARRAY<HINF_CLUSTER_INFO>& connections) override {
        add("create_channel_cluster_locations", connections.size());
    }
    void create_io_cluster_locations() override { add("create_io_cluster_locations"); }

private:
    // Each argument is converted to long long first, so gids, enums and bools all print as decimal
    // numbers; a true bus flag becomes " 1". The comma fold keeps the argument order, and without
    // arguments the line is the bare name. Port descriptions are structs and cannot be converted
    // this way, which is why the two callbacks that take one build their text themselves.
    template <typename... ARGS> void add(const char* name, ARGS... args) {
        std::string text = name;
        ((text += " " + std::to_string(static_cast<long long>(args))), ...);
        calls.push_back(text);
    }
};

// Must stay in step with RECORDING_SINK::add, blank for blank: call("add_fanout", 5, 6) gives
// "add_fanout 5 6". Leaving out trailing arguments yields a prefix for with_prefix.
template <typename... ARGS> std::string call(const char* name, ARGS... args) {
    std::string text = name;
    ((text += " " + std::to_string(static_cast<long long>(args))), ...);
    return text;
}

// Makes the device information only if the test has not done so. If it exists it is used as it
// stands, which keeps changes made through ACCESS, and with_pld_routing then has no effect. A
// failed build is recorded as a test failure, but the calls made up to then are still returned.
std::vector<std::string> build_and_record(HSSI_BUILDER_FIXTURE& f, bool common_hssi_to_pld_in = true,
                                          bool with_pld_routing = true) {
    HSSI_DEVICE_INFO& info = f.info ? *f.info : f.make_info(with_pld_routing);
    RECORDING_SINK sink;
    HSSI_DEVICE_BUILDER builder(f.data.get(), &info, &sink, common_hssi_to_pld_in);
    EXPECT_TRUE(builder.build());
    return sink.calls;
}

// rfind starting at position 0 can match only at the very beginning, which makes this a
// starts-with test. The order of the calls is kept. A part of a name gathers several callbacks:
// "create_pld" covers the location, the crossbar and the output node.
std::vector<std::string> with_prefix(const std::vector<std::string>& calls, const std::string& prefix) {
    std::vector<std::string> result;
    for (const std::string& c : calls)
        if (c.rfind(prefix, 0) == 0) result.push_back(c);
    return result;
}

}  // namespace

TEST(HssiDeviceBuilder, AnnouncesEveryDecisionInTheFixedOrder) {
    HSSI_BUILDER_FIXTURE f;
    // The records carry no connections and the three channel connections stay at their defaults,
    // because the sink writes down only types and a count. The values 7, 8 and 3 come back in the
    // expected lines.
    f.desc.m_clusters = {{static_cast<HINF_CLUSTER_TYPE_ENUM>(7), {}}, {static_cast<HINF_CLUSTER_TYPE_ENUM>(8), {}}};
    f.desc.m_channel_cluster_connections.resize(3);
    HSSI_DEVICE_INFO& info = f.make_info();
    // With the switch on, one output port of TX and one input port of RX in the bundle lists lead
    // to the single connect_locations from tx to rx expected below.
    ACCESS::enable_logical_port_bundles(info) = true;
    ACCESS::logical_bundle_oports(info) = {f.tx_oport()};
    ACCESS::logical_bundle_iports(info) = {f.rx_iport(1)};
    // The TX output feeds the core clock input, so the core-side output node reaches core routing.
    ACCESS::iport_src_oport_set_map(
        info)[{static_cast<DEV_ELEMENT_ENUM>(559), static_cast<DB_INPUT_PORT_TYPE>(71), 0}] = {f.tx_oport()};

    const uint32_t in = synth::IPORT_DATA_IN;
    const uint32_t out = synth::OPORT_DATA_OUT;
    const std::vector<std::string> calls = build_and_record(f);
    // An ASSERT, because the slices below use fixed offsets that would run past the end of a
    // shorter list. The 12 are 2 block locations, 2 clusters, 5 routing nodes and 3 port
    // callbacks; 9 fan-outs and 8 closing calls follow.
    ASSERT_EQ(calls.size(), 12u + 9u + 8u);

    const std::vector<std::string> head(calls.begin(), calls.begin() + 12);
    // The last number of a port callback is the bus flag: 1 for both RX inputs, whose default
    // flags contain BUS_PORT_RE, and 0 for the TX output, whose flags do not.
    EXPECT_EQ(head, (std::vector<std::string>{
                        // Blocks in ascending element order (RX before TX); the tile is no transceiver block.
                        call("create_location", f.rx), call("create_location", f.tx),
                        call("create_cluster_location", 7), call("create_cluster_location", 8),
                        // Relevant nodes that are no port REs, in gid order; the section-4 node r2 gets none.
                        call("create_rr_node", f.r0), call("create_rr_node", f.r1), call("create_rr_node", f.pld_in),
                        call("create_rr_node", f.pld_out), call("create_rr_node", f.core),
                        call("create_input_crossbars", f.rx, f.rx_in0, in, 0, 1),
                        call("create_input_crossbars", f.rx, f.rx_in1, in, 1, 1),
                        call("create_oport_rotation_fanouts", f.tx, f.tx_out, out, 0, 0)}));

    // Every fan-out of a relevant node, in node order then fan-out order; the section-4 node's too.
    const std::vector<std::string> fanouts(calls.begin() + 12, calls.begin() + 21);
    // The three fan-outs of r0 come in the order in which the fixture connected them: r1 in the
    // first chain, then pld_out, then core in the last chain.
    EXPECT_EQ(fanouts, (std::vector<std::string>{call("add_fanout", f.tx_out, f.r0), call("add_fanout", f.r0, f.r1),
                                                 call("add_fanout", f.r0, f.pld_out), call("add_fanout", f.r0, f.core),
                                                 call("add_fanout", f.r1, f.rx_in0), call("add_fanout", f.r1, f.rx_in1),
                                                 call("add_fanout", f.r2, f.rx_in1), call("add_fanout", f.pld_in, f.r1),
                                                 call("add_fanout", f.core, f.r2)}));

    // Then the core interface, the bundles and the clusters.
    const std::vector<std::string> tail(calls.begin() + 21, calls.end());
    // pld_in reaches both RX inputs through r1, yet only one crossbar is expected, for index 0.
    // The call for core routing follows from the map entry set above.
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "create_pld_location",
                        "create_pld_to_hssi_crossbar " + std::to_string(f.pld_in) + " " + iport_text(f.rx_iport(0)),
                        call("add_fanout_to_pld", f.pld_out),
                        call("add_fanout_to_core_routing", f.pld_out),
                        call("connect_locations", f.tx, f.rx),
                        "create_output_crossbars",
                        call("create_channel_cluster_locations", 3),
                        "create_io_cluster_locations",
                    }));
}

TEST(HssiDeviceBuilder, RoutingNodesFollowTheRelevanceConditions) {
    using F = HSSI_BUILDER_FIXTURE;
    struct CASE {
        uint32_t flags;
        bool rr_node;        // for a plain RE
        bool port_callback;  // for an input-port RE
    };
    // The flags count in pairs. REACHABLE_BY_HSSI_IPORT is enough together with
    // REACHABLE_BY_ANY_OPORT (row 1) but not with REACHABLE_BY_ANY_IPORT (row 5). The top-BLC flag
    // with either "any" flag makes a plain node relevant but not a port RE, and alone it does
    // neither. The last row is the first one plus SECTION_4, which is enough to turn both answers
    // to false.
    const CASE cases[] = {
        {F::TO_HSSI_IPORT, true, true},
        {F::FROM_HSSI_OPORT, true, true},
        {F::GRAPH::REACHABLE_BY_TOP_BLC_PORT | F::GRAPH::REACHABLE_BY_ANY_OPORT, true, false},
        {F::GRAPH::REACHABLE_BY_TOP_BLC_PORT | F::GRAPH::REACHABLE_BY_ANY_IPORT, true, false},
        {F::GRAPH::REACHABLE_BY_HSSI_IPORT | F::GRAPH::REACHABLE_BY_ANY_IPORT, false, false},
        {F::GRAPH::REACHABLE_BY_TOP_BLC_PORT, false, false},
        {F::SECTION_4 | F::TO_HSSI_IPORT, false, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.flags);
        HSSI_BUILDER_FIXTURE f;
        // Filled in by hand because the loop needs entries to overwrite, and make_info supplies
        // the defaults only when the list is empty.
        f.set_default_flags();
        for (auto& [gid, bits] : f.flags) {
            if (gid == f.r1) bits = c.flags;
            // BLOCK_IPORT_RE stays, so the node is still treated as a port. The section and bus
            // bits of the defaults are gone, so the prefix checked below stops before the bus
            // flag.
            if (gid == f.rx_in0) bits = F::GRAPH::BLOCK_IPORT_RE | c.flags;
        }
        const std::vector<std::string> calls = build_and_record(f);
        EXPECT_EQ(with_prefix(calls, call("create_rr_node", f.r1)).size(), c.rr_node ? 1u : 0u);
        EXPECT_EQ(with_prefix(calls, call("create_input_crossbars", f.rx, f.rx_in0)).size(), c.port_callback ? 1u : 0u);
    }
}

TEST(HssiDeviceBuilder, SwitchesAndOptionsNarrowWhatIsAnnounced) {
    {
        SCOPED_TRACE("without core-interface routing");
        HSSI_BUILDER_FIXTURE f;
        // The fixture has no device information yet, so the false does reach make_info.
        const std::vector<std::string> calls = build_and_record(f, true, /*with_pld_routing=*/false);
        for (const char* absent : {"create_pld", "add_fanout_to", "connect_locations"})
            EXPECT_TRUE(with_prefix(calls, absent).empty()) << absent;
        EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
                  (std::vector<std::string>{"create_output_crossbars", "create_channel_cluster_locations 0",
                                            "create_io_cluster_locations"}));
    }
    {
        SCOPED_TRACE("core clock routes skipped");
        cfg_set_on("hssi_skip_core_clk_route");
        HSSI_BUILDER_FIXTURE f;
        const std::vector<std::string> calls = build_and_record(f);
        EXPECT_TRUE(with_prefix(calls, call("create_rr_node", f.core)).empty());
        EXPECT_EQ(with_prefix(calls, call("add_fanout", f.core)).size(), 1u);  // its fan-outs still are
        // Switched off again because the scopes below belong to the same test and expect the
        // default behaviour.
        cfg_set_value("hssi_skip_core_clk_route", "off");
    }
    {
        SCOPED_TRACE("excluded core-side element");
        HSSI_BUILDER_FIXTURE f;
        // pld_in and pld_out are both of this element, but only pld_in has a crossbar to lose.
        f.desc.m_excluded_pld_node_elements = {synth::HSSI_BOUNDARY_RE};
        EXPECT_TRUE(with_prefix(build_and_record(f), "create_pld_to_hssi_crossbar").empty());
    }
    {
        SCOPED_TRACE("a uniquely mapped input passes the crossbar on to the next one reached");
        HSSI_BUILDER_FIXTURE f;
        // pld_in reaches rx_in0 and rx_in1 through r1, and by default index 0 gets the crossbar.
        // With index 0 listed as uniquely mapped, the one crossbar goes to index 1. The
        // information is made here so that build_and_record finds it and keeps the entry.
        ACCESS::unique_iport_mappings(f.make_info()) = {f.rx_iport(0)};
        EXPECT_EQ(with_prefix(build_and_record(f), "create_pld_to_hssi_crossbar"),
                  (std::vector<std::string>{"create_pld_to_hssi_crossbar " + std::to_string(f.pld_in) + " " +
                                            iport_text(f.rx_iport(1))}));
    }
}

TEST(HssiDeviceBuilder, SeparateCoreInterfaceOutputsAnnounceEachOutputPortOnce) {
    HSSI_BUILDER_FIXTURE f;
    // A second TX block drives the same routing: the core-side output node sees the TX data output
    // twice, through two REs.
    const DEV_GLOBAL_ID tx2 = f.dev.add_block(synth::TX_BUF_ZC, 5, 4, 0);
    // tx2 has the same element type as tx, so its output RE stands for the same element, port type
    // and index. Two REs upstream of pld_out therefore describe one port, which must be announced
    // once.
    const DEV_GLOBAL_ID tx2_out = f.dev.oport_re(tx2, synth::OPORT_DATA_OUT);
    f.dev.connect(tx2_out, f.r0);
    // Has to come before the push_back: with an entry already in the list, make_info would leave
    // out the defaults for all the other nodes.
    f.set_default_flags();
    f.flags.push_back({tx2_out, HSSI_BUILDER_FIXTURE::SECTION_2 | HSSI_BUILDER_FIXTURE::GRAPH::BLOCK_OPORT_RE |
                                    HSSI_BUILDER_FIXTURE::FROM_HSSI_OPORT});
    HSSI_DEVICE_INFO& info = f.make_info();
    // make_info assigns this array anew, so the second output RE can only be appended afterwards.
    ACCESS::oport_re_info_array(info).push_back({tx2_out, tx2, f.oport_symbol(synth::OPORT_DATA_OUT), 0});
    ACCESS::iport_src_oport_set_map(
        info)[{static_cast<DEV_ELEMENT_ENUM>(559), static_cast<DB_INPUT_PORT_TYPE>(71), 0}] = {f.tx_oport()};

    const std::vector<std::string> calls = build_and_record(f, /*common_hssi_to_pld_in=*/false);
    EXPECT_EQ(with_prefix(calls, "create_pld_oport_rr_node"),
              (std::vector<std::string>{"create_pld_oport_rr_node " + std::to_string(f.pld_out) + " " +
                                        oport_text(f.tx_oport())}));
    // The prefix covers add_fanout_to_pld as well. In this mode that call is absent, while the
    // core routing call stays.
    EXPECT_EQ(with_prefix(calls, "add_fanout_to"),
              (std::vector<std::string>{call("add_fanout_to_core_routing", f.pld_out)}));
}

TEST(HssiDeviceBuilder, PoweredDownBlocksGetNoLocation) {
    cfg_set_on("hssi_debug_msg");
    msg_set_debug_level(2);
    MSG_SINK::get().set_echo(false);
    HSSI_BUILDER_FIXTURE f;
    // The tile is disabled, not the blocks: rx and tx lose their locations because they were added
    // with the tile as parent.
    ACCESS::disabled_top_blc_gids(f.make_info()).insert(f.tile);
    // Drops the lines written while the information was made, so that the counts below cover the
    // build alone.
    MSG_SINK::get().clear();
    const std::vector<std::string> calls = build_and_record(f);
    EXPECT_TRUE(with_prefix(calls, "create_location").empty());
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    for (const auto& [name, gid] : {std::pair<std::string, DEV_GLOBAL_ID>{"RX_BUF_ZC", f.rx}, {"TX_BUF_ZC", f.tx}}) {
        const std::string line =
            "Skipping create fpp location for block of type " + name + " with gid:" + std::to_string(gid);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    }
}

// The graph's build refuses an empty node list, so a graph without nodes is one that was released.
TEST(HssiDeviceBuilder, GraphWithoutNodesIsAnInternalError) {
    HSSI_BUILDER_FIXTURE f;
    ACCESS::routing_graph(f.make_info()).release();
    RECORDING_SINK sink;
    // Built by hand because build_and_record expects build() to return true. make_info has to run
    // first, since the graph is filled and built there before it can be released.
    HSSI_DEVICE_BUILDER builder(f.data.get(), f.info.get(), &sink, true);
    EXPECT_INTERNAL_ERROR(builder.build(), "!(m_nodes.empty())");
}
