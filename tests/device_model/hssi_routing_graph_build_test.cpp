// Building the routing graph: node order and merging, the gid look-up, the fan-out and
// fan-in lists from the die's route elements, the wire splice and the checked accessors.
#include "device_model/hssi_routing_graph.h"

#include "foundation/hssi_load_time.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/gen/gen_profile.h"
#include "platform/gen/gen_profile_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/hssi_child_process.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

using GRAPH = HSSI_ROUTING_GRAPH;
using NODE = HSSI_NODE_ID;
constexpr NODE ILLEGAL = HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID;

// A die of `count` transceiver routing REs with gids 0 .. count-1 and no fan-outs.
struct RE_DIE {
    explicit RE_DIE(uint32_t count) {
        dev.define_re_element(synth::HSSI_ROUTE_RE, synth::RE_TYPE_PERIPH_A);
        for (uint32_t i = 0; i < count; ++i) dev.add_re(synth::HSSI_ROUTE_RE);
        dev.make_current();
    }
    SYNTH_DEVICE dev;
};

std::vector<NODE> fanouts(const GRAPH& graph, NODE node_id) {
    std::vector<NODE> result;
    for (uint32_t i = 0; i < graph.get_fanout_size(node_id); ++i) result.push_back(graph.get_fanout(node_id, i));
    return result;
}

std::vector<NODE> fanins(const GRAPH& graph, NODE node_id) {
    std::vector<NODE> result;
    for (uint32_t i = 0; i < graph.get_fanin_size(node_id); ++i) result.push_back(graph.get_fanin(node_id, i));
    return result;
}

// A graph of every given gid (section-2 flag) built on the current device.
void build_graph(GRAPH& graph, const std::vector<DEV_GLOBAL_ID>& gids, uint32_t flags = GRAPH::section_bit(2)) {
    for (const DEV_GLOBAL_ID gid : gids) graph.add_node(gid, flags);
    graph.build();
}

}  // namespace

// The graph built by the memory-statistics test, in the process the switch was loaded into.
std::string build_four_node_graph(GRAPH& graph) {
    graph.add_node(102, 0x4);
    graph.add_node(100, 0x4);
    graph.add_node(101, 0x4);
    graph.add_node(200, 0x4);
    graph.add_node(101, GRAPH::TOP_BLC_PORT_RE);
    testing::internal::CaptureStdout();
    graph.build();
    return testing::internal::GetCapturedStdout();
}

TEST(HssiRoutingGraphBuild, SortsMergesAndLooksUpGidRuns) {
    RE_DIE die(201);
    // The statistics switch is read when the library loads: setting it now changes nothing.
    const bool at_load = hssi_load_time_switches().device_memory_stats;
    cfg_set_value("hssi_device_memory_stats", at_load ? "off" : "on");
    GRAPH graph;
    const std::string stats = build_four_node_graph(graph);
    EXPECT_EQ(stats.empty(), !at_load) << stats;

    ASSERT_EQ(graph.get_node_count(), 4u);
    const uint32_t expected_gids[] = {100, 101, 102, 200};
    for (uint32_t node_id = 0; node_id < 4; ++node_id) {
        EXPECT_EQ(graph.get_gid(NODE{node_id}), expected_gids[node_id]);
        EXPECT_EQ(graph.get_node_id(expected_gids[node_id]), NODE{node_id});
    }
    // The two nodes of gid 101 became one carrying both flag words.
    EXPECT_EQ(graph.get_flags(NODE{1}), 0x4u | GRAPH::TOP_BLC_PORT_RE);
    for (uint32_t gid : {0u, 99u, 103u, 150u, 199u, 201u, 0xFFFFFFFEu, 0xFFFFFFFFu})
        EXPECT_EQ(graph.get_node_id(gid), ILLEGAL) << gid;
    EXPECT_EQ(gen_profile_bins_call_count("HSSI", "HSSI_DEVICE_INFO::ROUTING_GRAPH::build"), 1);
}

// Run by MemoryStatisticsFollowTheSwitchAtLoad in a process loaded with the switch on.
TEST(HssiRoutingGraphBuildChild, MemoryStatistics) {
    if (std::getenv("GXLINK_TEST_MEMORY_STATS_CHILD") == nullptr) GTEST_SKIP() << "run by its parent test";
    RE_DIE die(201);
    GRAPH graph;
    // Two runs, {100..102 at 0} and {200 at 3}; four nodes plus the sentinel.
    EXPECT_EQ(build_four_node_graph(graph), "\tHSSI_ROUTING_GRAPH::m_nodes size: 5, capacity: 5 memory: 80\n"
                                            "\tHSSI_ROUTING_GRAPH::m_fanouts size: 0, capacity: 0 memory: 0\n"
                                            "\tHSSI_ROUTING_GRAPH::m_fanins size: 0, capacity: 0 memory: 0\n"
                                            "\tHSSI_ROUTING_GRAPH::m_gid_intervals size: 2, capacity: 2 memory: 24\n");
}

TEST(HssiRoutingGraphBuild, MemoryStatisticsFollowTheSwitchAtLoad) {
    const std::string ini = testing::TempDir() + "hssi_routing_graph_memory_stats.ini";
    std::ofstream(ini) << "hssi_device_memory_stats=on\n";
    const CHILD_RESULT child = run_program("/proc/self/exe", {"--gtest_filter=HssiRoutingGraphBuildChild.*"},
                                           {{"GXLINK_INI", ini}, {"GXLINK_TEST_MEMORY_STATS_CHILD", "1"}}, "");
    EXPECT_TRUE(child.exited && child.exit_code == 0) << child.out << child.err;
    EXPECT_NE(child.out.find("[  PASSED  ] 1 test"), std::string::npos) << child.out;
}

TEST(HssiRoutingGraphBuild, SingleNodeAndEmptyGraph) {
    RE_DIE die(8);
    GRAPH single;
    build_graph(single, {7});
    EXPECT_EQ(single.get_node_count(), 1u);
    EXPECT_EQ(single.get_node_id(7), NODE{0});
    EXPECT_EQ(single.get_node_id(6), ILLEGAL);
    EXPECT_EQ(single.get_fanin_size(NODE{0}), 0u);
    EXPECT_EQ(single.get_fanout_size(NODE{0}), 0u);

    GRAPH empty;
    EXPECT_INTERNAL_ERROR(empty.get_node_count(), "!(m_nodes.empty())");
    EXPECT_INTERNAL_ERROR(empty.build(), "node_interval_begin != node_end");
}

TEST(HssiRoutingGraphBuild, FanoutsKeepDieOrderAndFaninsAscendSources) {
    SYNTH_DEVICE dev;
    const DEV_GLOBAL_ID a = dev.add_re(synth::HSSI_ROUTE_RE), b = dev.add_re(synth::HSSI_ROUTE_RE),
                        c = dev.add_re(synth::HSSI_ROUTE_RE), t = dev.add_re(synth::HSSI_ROUTE_RE),
                        outside = dev.add_re(synth::HSSI_ROUTE_RE);
    dev.connect(c, t).connect(a, {outside, t, b, t}).connect(b, t).make_current();
    GRAPH graph;
    build_graph(graph, {a, b, c, t});  // `outside` is no node
    const NODE na = graph.get_node_id(a), nb = graph.get_node_id(b), nc = graph.get_node_id(c),
               nt = graph.get_node_id(t);

    // a lists t twice; the fan-out that is no node is left out.
    EXPECT_EQ(fanouts(graph, na), (std::vector<NODE>{nt, nb, nt}));
    EXPECT_EQ(fanins(graph, nt), (std::vector<NODE>{na, na, nb, nc}));
    EXPECT_EQ(fanins(graph, nb), (std::vector<NODE>{na}));
    EXPECT_EQ(fanouts(graph, nc), (std::vector<NODE>{nt}));
    EXPECT_TRUE(fanouts(graph, nt).empty());
}

// The fan-out list is sized by the die's fan-outs and then holds only the kept ones: a die whose
// REs mostly lead outside the graph leaves the graph no larger than a die without those fan-outs.
TEST(HssiRoutingGraphBuild, FanoutsLeadingOutsideTheGraphKeepNoRoom) {
    struct CASE {
        const char* name;
        int outside_fanouts;
    };
    const CASE cases[] = {{"none", 0}, {"a few", 3}, {"most", 2000}};
    size_t memory_without = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        SYNTH_DEVICE dev;
        const DEV_GLOBAL_ID a = dev.add_re(synth::HSSI_ROUTE_RE), b = dev.add_re(synth::HSSI_ROUTE_RE);
        for (int i = 0; i < c.outside_fanouts; ++i) dev.connect(a, dev.add_re(synth::HSSI_ROUTE_RE));
        dev.connect(a, b).connect(b, a).make_current();
        GRAPH graph;
        build_graph(graph, {a, b});
        const NODE na = graph.get_node_id(a), nb = graph.get_node_id(b);
        EXPECT_EQ(fanouts(graph, na), (std::vector<NODE>{nb}));
        EXPECT_EQ(fanouts(graph, nb), (std::vector<NODE>{na}));
        EXPECT_EQ(fanins(graph, na), (std::vector<NODE>{nb}));
        if (c.outside_fanouts == 0) memory_without = graph.get_memory_size();
        EXPECT_EQ(graph.get_memory_size(), memory_without);
    }
}

TEST(HssiRoutingGraphBuild, NoFanoutsNodeKeepsItsFanins) {
    SYNTH_DEVICE dev;
    const DEV_GLOBAL_ID a = dev.add_re(synth::CORE_ROUTE_RE), core = dev.add_re(synth::CORE_ROUTE_RE),
                        b = dev.add_re(synth::CORE_ROUTE_RE);
    dev.chain({a, core, b}).make_current();
    GRAPH graph;
    graph.add_node(a, 2);
    graph.add_node(core, 2 | GRAPH::NO_FANOUTS);
    graph.add_node(b, 2);
    graph.build();
    EXPECT_EQ(graph.get_fanout_size(graph.get_node_id(core)), 0u);
    EXPECT_EQ(fanins(graph, graph.get_node_id(core)), (std::vector<NODE>{graph.get_node_id(a)}));
    EXPECT_EQ(graph.get_fanin_size(graph.get_node_id(b)), 0u);
}

TEST(HssiRoutingGraphBuild, RestrictedFanoutsKeepOnlyReTypesTwoThreeSeven) {
    SYNTH_DEVICE dev;
    struct TARGET {
        DEV_ELEMENT_ENUM element;
        bool kept;
    };
    const TARGET targets[] = {
        {synth::HSSI_ROUTE_RE, true},     // RE type 2
        {synth::HSSI_CLOCK_RE, true},     // 3
        {synth::HSSI_BOUNDARY_RE, true},  // 7
        {synth::HSSI_OTHER_RE, false},    // 6
        {synth::IO_RE, false},            // 8
        {synth::CORE_ROUTE_RE, false},    // 4
        {synth::CORE_UNTYPED_RE, false},  // no datum 20
    };
    dev.define_re_element(synth::HSSI_ROUTE_RE, 2);
    dev.define_re_element(synth::HSSI_CLOCK_RE, 3);
    dev.define_re_element(synth::HSSI_BOUNDARY_RE, 7);
    dev.define_re_element(synth::HSSI_OTHER_RE, 6);
    dev.define_re_element(synth::IO_RE, 8);
    dev.define_re_element(synth::CORE_ROUTE_RE, 4);
    dev.define_re_element(synth::CORE_UNTYPED_RE);
    const DEV_GLOBAL_ID restricted = dev.add_re(synth::CORE_ROUTE_RE);
    const DEV_GLOBAL_ID open = dev.add_re(synth::CORE_ROUTE_RE);
    std::vector<DEV_GLOBAL_ID> gids{restricted, open};
    for (const TARGET& target : targets) gids.push_back(dev.add_re(target.element));
    gids.push_back(dev.add_undescribed_re(synth::element(3999)));  // no element description
    for (size_t i = 2; i < gids.size(); ++i) dev.connect(restricted, gids[i]).connect(open, gids[i]);
    dev.make_current();

    GRAPH graph;
    graph.add_node(restricted, 2 | GRAPH::RESTRICTED_FANOUTS);
    for (size_t i = 1; i < gids.size(); ++i) graph.add_node(gids[i], 2);
    graph.build();

    std::vector<NODE> expected;
    for (size_t i = 0; i < std::size(targets); ++i)
        if (targets[i].kept) expected.push_back(graph.get_node_id(gids[i + 2]));
    EXPECT_EQ(fanouts(graph, graph.get_node_id(restricted)), expected);
    EXPECT_EQ(graph.get_fanout_size(graph.get_node_id(open)), gids.size() - 2);
}

TEST(HssiRoutingGraphBuild, WireSplice) {
    SYNTH_DEVICE dev;
    dev.define_re_element(synth::WIRE);
    const auto re = [&] { return dev.add_re(synth::HSSI_ROUTE_RE); };
    const auto wire = [&] { return dev.add_re(synth::WIRE); };
    // a -> w -> b;  c -> w1 -> w2 -> d;  e -> fork -> {f, g};  lonely (no fan-in) -> h
    const DEV_GLOBAL_ID a = re(), w = wire(), b = re();
    const DEV_GLOBAL_ID c = re(), w1 = wire(), w2 = wire(), d = re();
    const DEV_GLOBAL_ID e = re(), fork = wire(), f = re(), g = re();
    const DEV_GLOBAL_ID lonely = wire(), h = re();
    dev.chain({a, w, b}).chain({c, w1, w2, d}).chain({e, fork, f}).connect(fork, g).connect(lonely, h);
    dev.make_current();
    GRAPH graph;
    build_graph(graph, {a, w, b, c, w1, w2, d, e, fork, f, g, lonely, h});
    const auto id = [&](DEV_GLOBAL_ID gid) { return graph.get_node_id(gid); };

    graph.bypass_wire_elements(synth::WIRE);
    graph.bypass_wire_elements(synth::WIRE);  // a second splice changes nothing

    EXPECT_EQ(fanouts(graph, id(a)), (std::vector<NODE>{id(b)}));
    EXPECT_EQ(fanins(graph, id(b)), (std::vector<NODE>{id(a)}));
    // The spliced wire still lists its old neighbours; nobody lists it.
    EXPECT_EQ(fanins(graph, id(w)), (std::vector<NODE>{id(a)}));
    EXPECT_EQ(fanouts(graph, id(w)), (std::vector<NODE>{id(b)}));
    EXPECT_NE(graph.get_flags(id(w)) & GRAPH::BYPASSED_WIRE_RE, 0u);
    // A chain of wires collapses to one edge.
    EXPECT_EQ(fanouts(graph, id(c)), (std::vector<NODE>{id(d)}));
    EXPECT_EQ(fanins(graph, id(d)), (std::vector<NODE>{id(c)}));
    // Wires with two fan-outs or without a fan-in stay.
    EXPECT_EQ(fanouts(graph, id(e)), (std::vector<NODE>{id(fork)}));
    EXPECT_EQ(fanins(graph, id(h)), (std::vector<NODE>{id(lonely)}));
    EXPECT_EQ(graph.get_flags(id(fork)) & GRAPH::BYPASSED_WIRE_RE, 0u);
    EXPECT_EQ(graph.get_flags(id(lonely)) & GRAPH::BYPASSED_WIRE_RE, 0u);

    // An element the part does not know, or no current device: nothing happens.
    graph.bypass_wire_elements(synth::element(3998));
    dmgr_utility_set_current_device(nullptr);
    graph.bypass_wire_elements(synth::WIRE);
    EXPECT_EQ(fanouts(graph, id(e)), (std::vector<NODE>{id(fork)}));
}

TEST(HssiRoutingGraphBuild, BadNodeIdsAreInternalErrors) {
    RE_DIE die(4);
    die.dev.connect(0, 1).connect(1, 2);
    GRAPH graph;
    build_graph(graph, {0, 1, 2});
    // The sentinel's own fields may be read; ids past it may not.
    EXPECT_EQ(graph.get_flags(NODE{3}), 0u);
    EXPECT_INTERNAL_ERROR(graph.get_gid(NODE{4}), "node_id < m_nodes.size()");
    EXPECT_INTERNAL_ERROR(graph.get_flags(ILLEGAL), "node_id < m_nodes.size()");
    EXPECT_INTERNAL_ERROR(graph.add_flags(NODE{4}, 1), "node_id < m_nodes.size()");
    EXPECT_INTERNAL_ERROR(graph.get_fanin_size(NODE{3}), "node_id < get_node_count()");
    EXPECT_INTERNAL_ERROR(graph.get_fanout_size(ILLEGAL), "node_id < get_node_count()");
    EXPECT_INTERNAL_ERROR(graph.get_fanin(ILLEGAL, 0), "node_id < get_node_count()");
    EXPECT_INTERNAL_ERROR(graph.get_fanin(NODE{1}, 1), "fanin_id < get_fanin_size(node_id)");
    EXPECT_INTERNAL_ERROR(graph.get_fanout(NODE{2}, 0), "fanout_id < get_fanout_size(node_id)");
    EXPECT_INTERNAL_ERROR(graph.add_flags_by_gid(3, 1), "node_id != HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID");
    EXPECT_INTERNAL_ERROR(graph.add_node(3, 0), "m_gid_intervals.empty()");
    EXPECT_INTERNAL_ERROR(graph.build(), "m_gid_intervals.empty()");

    graph.add_flags_by_gid(2, GRAPH::BLOCK_IPORT_RE);
    graph.add_flags(NODE{2}, GRAPH::BUS_PORT_RE);
    EXPECT_EQ(graph.get_flags(NODE{2}), GRAPH::section_bit(2) | GRAPH::BLOCK_IPORT_RE | GRAPH::BUS_PORT_RE);

    // After release the graph answers nothing, but says so.
    graph.release();
    EXPECT_INTERNAL_ERROR(graph.get_node_count(), "!(m_nodes.empty())");
    EXPECT_INTERNAL_ERROR(graph.get_flags(NODE{0}), "node_id < m_nodes.size()");
    EXPECT_INTERNAL_ERROR(graph.get_fanout_size(NODE{0}), "!(m_nodes.empty())");
}

TEST(HssiRoutingGraphBuild, MissingRouteDataIsAnInternalError) {
    RE_DIE die(2);
    die.dev.add_block(synth::CORE_LAB, 0, 0);  // gid 2: a block, not an RE
    GRAPH not_an_re;
    not_an_re.add_node(2, 0);
    EXPECT_INTERNAL_ERROR(not_an_re.build(), "route_element != nullptr");

    dmgr_utility_set_current_device(nullptr);
    GRAPH no_device;
    no_device.add_node(0, 0);
    EXPECT_INTERNAL_ERROR(no_device.build(), "route_info != nullptr");
}
