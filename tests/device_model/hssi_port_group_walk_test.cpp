// The port-group walk against the plain walk on a small graph that has what the generated parts
// lack: a fabric node that carries the collect bit, a path that leaves the fabric and enters it
// again, fabric nodes reached from two entry sets, and seeds that are fabric nodes themselves.
#include "device_model/hssi_port_group_walk.h"

#include "device_model/hssi_routing_graph.h"
#include "device_model/hssi_routing_graph_visited_set.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using GRAPH = HSSI_ROUTING_GRAPH;
constexpr uint32_t FABRIC = GRAPH::section_bit(1);
constexpr uint32_t PERIPHERY = GRAPH::section_bit(2);
constexpr uint32_t COLLECT = GRAPH::BLOCK_IPORT_RE;

std::set<DEV_GLOBAL_ID> plain(const GRAPH& graph, const std::vector<DEV_GLOBAL_ID>& seeds, bool fanin) {
    HSSI_ROUTING_GRAPH_VISITED_SET visited(graph);
    std::vector<DEV_GLOBAL_ID> gids;
    for (DEV_GLOBAL_ID seed : seeds) {
        if (fanin) {
            graph.collect_fanin_res_with_flags(&gids, seed, COLLECT, &visited, 0);
        } else {
            graph.collect_fanout_res_with_flags(&gids, seed, COLLECT, &visited, 0);
        }
    }
    return {gids.begin(), gids.end()};
}

}  // namespace

TEST(HssiPortGroupWalk, CollectsWhatThePlainWalkCollects) {
    SYNTH_DEVICE dev;
    const auto re = [&dev] { return dev.add_re(synth::HSSI_ROUTE_RE); };
    // Periphery p0, p1 enter the fabric at f0, f1; the fabric f0..f5 leaves at exit e0 (periphery),
    // which enters the fabric again at f5; f3 is a fabric node with the collect bit; c0, c1 and c2
    // are collect nodes outside, and c2 lies behind c0.
    const DEV_GLOBAL_ID p0 = re(), p1 = re(), f0 = re(), f1 = re(), f2 = re(), f3 = re(), f4 = re(), f5 = re(),
                        e0 = re(), c0 = re(), c1 = re(), c2 = re();
    dev.connect(p0, f0).connect(p1, f1).connect(f0, {f2, f3}).connect(f1, {f2, f4}).connect(f2, {f4, e0});
    dev.connect(f3, c1).connect(f4, f2).connect(e0, f5).connect(f5, c0).connect(c0, c2).make_current();
    GRAPH graph;
    for (DEV_GLOBAL_ID gid : {p0, p1, e0}) graph.add_node(gid, PERIPHERY);
    for (DEV_GLOBAL_ID gid : {f0, f1, f2, f4, f5}) graph.add_node(gid, FABRIC);
    graph.add_node(f3, FABRIC | COLLECT);
    for (DEV_GLOBAL_ID gid : {c0, c1, c2}) graph.add_node(gid, PERIPHERY | COLLECT);
    graph.build();

    HSSI_PORT_GROUP_WALK walk(graph, FABRIC);
    std::vector<DEV_GLOBAL_ID> gids;
    const std::vector<std::vector<DEV_GLOBAL_ID>> groups = {{p0}, {p1}, {p0, p1}, {p1}, {f1}, {f2, p0}, {c0}, {}};
    for (const std::vector<DEV_GLOBAL_ID>& seeds : groups) {
        walk.collect<false>(seeds, COLLECT, &gids);
        EXPECT_EQ(std::set<DEV_GLOBAL_ID>(gids.begin(), gids.end()), plain(graph, seeds, false));
        EXPECT_EQ(gids.size(), plain(graph, seeds, false).size());
    }
    walk.collect<false>({p1}, COLLECT, &gids);
    EXPECT_EQ(std::set<DEV_GLOBAL_ID>(gids.begin(), gids.end()), (std::set<DEV_GLOBAL_ID>{c0}));
    walk.collect<false>({p0}, COLLECT, &gids);
    EXPECT_EQ(std::set<DEV_GLOBAL_ID>(gids.begin(), gids.end()), (std::set<DEV_GLOBAL_ID>{c0, f3}));

    for (const std::vector<DEV_GLOBAL_ID>& seeds : {std::vector<DEV_GLOBAL_ID>{c2}, {c1}, {c0, c1}, {f4}}) {
        walk.collect<true>(seeds, COLLECT, &gids);
        EXPECT_EQ(std::set<DEV_GLOBAL_ID>(gids.begin(), gids.end()), plain(graph, seeds, true));
    }
}
