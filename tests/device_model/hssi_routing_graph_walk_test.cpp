// Walks over the routing graph: tagging closures (plain and limited to a top block), the
// fan-in visit, the collect walks, the visited set they share, and the id-order frontier of the
// walks whose result is a set.
#include "device_model/hssi_node_frontier.h"
#include "device_model/hssi_routing_graph.h"
#include "device_model/hssi_routing_graph_visited_set.h"
#include "foundation/hssi_element_name.h"

#include "platform/cfg/cfg.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform_fixtures/synth/synth_fixtures.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

using GRAPH = HSSI_ROUTING_GRAPH;
using VISITED_SET = HSSI_ROUTING_GRAPH_VISITED_SET;
constexpr uint32_t TAG = GRAPH::REACHABLE_BY_ANY_OPORT;

// The TX/RX fixture with every RE a node: section 2 for the transceiver REs, 1 for the core RE.
class TxRxGraph : public testing::Test {
protected:
    void SetUp() override {
        for (DEV_GLOBAL_ID gid : {f->tx_out, f->rx_in, f->route[0], f->route[1], f->route[2]})
            graph.add_node(gid, GRAPH::section_bit(2));
        graph.add_node(f->core, GRAPH::section_bit(1));
        graph.build();
    }
    std::set<DEV_GLOBAL_ID> tagged(uint32_t bits) const {
        std::set<DEV_GLOBAL_ID> result;
        for (uint32_t n = 0; n < graph.get_node_count(); ++n)
            if ((graph.get_flags(HSSI_NODE_ID{n}) & bits) != 0) result.insert(graph.get_gid(HSSI_NODE_ID{n}));
        return result;
    }

    std::unique_ptr<SYNTH_TX_RX_DEVICE> f = synth_make_tx_rx_device();
    GRAPH graph;
};

}  // namespace

TEST_F(TxRxGraph, TagClosuresShareTheVisitedSet) {
    VISITED_SET visited(graph);
    graph.tag_fanout_closure(f->route[1], TAG, &visited);
    EXPECT_EQ(tagged(TAG), (std::set<DEV_GLOBAL_ID>{f->route[1], f->route[2], f->rx_in}));

    // A second walk with the same set tags only what the first did not reach.
    graph.tag_fanout_closure(f->tx_out, GRAPH::REACHABLE_BY_HSSI_OPORT, &visited);
    EXPECT_EQ(tagged(GRAPH::REACHABLE_BY_HSSI_OPORT), (std::set<DEV_GLOBAL_ID>{f->tx_out, f->route[0], f->core}));
    EXPECT_EQ(visited.get_size(), 6u);

    // A start node already marked tags nothing; an unknown gid changes nothing.
    graph.tag_fanin_closure(f->rx_in, GRAPH::REACHABLE_BY_HSSI_IPORT, &visited);
    graph.tag_fanin_closure(12345, GRAPH::REACHABLE_BY_HSSI_IPORT, &visited);
    EXPECT_TRUE(tagged(GRAPH::REACHABLE_BY_HSSI_IPORT).empty());

    visited.clear();
    graph.tag_fanin_closure(f->route[1], GRAPH::REACHABLE_BY_HSSI_IPORT, &visited);
    EXPECT_EQ(tagged(GRAPH::REACHABLE_BY_HSSI_IPORT),
              (std::set<DEV_GLOBAL_ID>{f->route[1], f->route[0], f->core, f->tx_out}));
}

TEST_F(TxRxGraph, TagTraceNamesEveryTaggedRe) {
    cfg_set_on("hssi_device_info_show_tag_routing_reachability");
    msg_set_debug_level(2);
    MSG_SINK::get().clear();
    VISITED_SET visited(graph);
    graph.tag_fanin_closure(f->route[1], 0x80000, &visited);
    // Breadth first: route[1], then its fan-ins route[0] and core, then tx_out.
    const auto name = [](unsigned element) { return hssi_element_name(static_cast<DEV_ELEMENT_ENUM>(element)); };
    const std::string element = name(synth::HSSI_ROUTE_RE);
    EXPECT_EQ(MSG_SINK::get().debug_lines(),
              (std::vector<std::string>{
                  "    Set flag 80000 to RE: " + std::to_string(f->route[1]) + " - " + element,
                  "    Set flag 80000 to RE: " + std::to_string(f->route[0]) + " - " + element,
                  "    Set flag 80000 to RE: " + std::to_string(f->core) + " - " + name(synth::CORE_ROUTE_RE),
                  "    Set flag 80000 to RE: " + std::to_string(f->tx_out) + " - " + name(synth::HSSI_OPORT_RE),
              }));
}

TEST_F(TxRxGraph, CollectWalksStopAtTheFirstCollectedRe) {
    graph.add_flags_by_gid(f->tx_out, GRAPH::BLOCK_OPORT_RE);
    graph.add_flags_by_gid(f->rx_in, GRAPH::BLOCK_IPORT_RE);
    VISITED_SET visited(graph);
    std::vector<uint32_t> gids;

    graph.collect_fanin_res_with_flags(&gids, f->rx_in, GRAPH::BLOCK_OPORT_RE, &visited, 0);
    EXPECT_EQ(gids, (std::vector<uint32_t>{f->tx_out}));

    // The core RE is collected; with the core fabric as stop bits, nothing is.
    gids.clear();
    visited.clear();
    graph.collect_fanout_res_with_flags(&gids, f->tx_out, GRAPH::section_bit(1) | GRAPH::BLOCK_IPORT_RE, &visited, 0);
    EXPECT_EQ(gids, (std::vector<uint32_t>{f->core, f->rx_in}));
    gids.clear();
    visited.clear();
    graph.collect_fanin_res_with_flags(&gids, f->route[2], GRAPH::section_bit(1), &visited, 0x3);
    EXPECT_TRUE(gids.empty());

    // A start carrying a collect bit is itself the only result; a start carrying a stop bit yields nothing.
    visited.clear();
    graph.collect_fanout_res_with_flags(&gids, f->tx_out, GRAPH::BLOCK_OPORT_RE, &visited, 0);
    EXPECT_EQ(gids, (std::vector<uint32_t>{f->tx_out}));
    gids.clear();
    visited.clear();
    graph.collect_fanout_res_with_flags(&gids, f->core, GRAPH::BLOCK_IPORT_RE, &visited, GRAPH::section_bit(1));
    EXPECT_TRUE(gids.empty());

    // Nodes marked by an earlier walk with the same set are not passed: the list keeps what it had.
    gids = {7};
    graph.collect_fanout_res_with_flags(&gids, f->route[0], GRAPH::BLOCK_IPORT_RE, &visited, 0);
    graph.collect_fanout_res_with_flags(&gids, f->route[1], GRAPH::BLOCK_IPORT_RE, &visited, 0);
    EXPECT_EQ(gids, (std::vector<uint32_t>{7, f->rx_in}));
}

TEST_F(TxRxGraph, VisitFaninClosureMarksBitsOnly) {
    std::vector<bool> bits(graph.get_node_count(), false);
    graph.visit_fanin_closure(f->route[2], &bits);
    for (uint32_t n = 0; n < graph.get_node_count(); ++n) {
        const DEV_GLOBAL_ID gid = graph.get_gid(HSSI_NODE_ID{n});
        EXPECT_EQ(bits[n], gid != f->rx_in) << gid;
        EXPECT_EQ(graph.get_flags(HSSI_NODE_ID{n}) & ~0x6u, 0u);
    }
    std::vector<bool> short_bits(2, false);
    EXPECT_INTERNAL_ERROR(graph.visit_fanin_closure(f->route[2], &short_bits),
                          "visited_set->size() >= get_node_count()");
    EXPECT_INTERNAL_ERROR(graph.visit_fanin_closure(f->route[2], nullptr), "visited_set != nullptr");
}

TEST_F(TxRxGraph, WalkMisuseIsAnInternalError) {
    VISITED_SET visited(graph);
    std::vector<uint32_t> gids;
    EXPECT_INTERNAL_ERROR(graph.tag_fanin_closure(f->rx_in, TAG, nullptr), "visited_set != nullptr");
    EXPECT_INTERNAL_ERROR(graph.tag_fanout_closure(f->rx_in, TAG, nullptr), "visited_set != nullptr");
    EXPECT_INTERNAL_ERROR(graph.tag_fanout_closure_in_top_block(f->rx_in, TAG, nullptr), "visited_set != nullptr");
    EXPECT_INTERNAL_ERROR(graph.collect_fanin_res_with_flags(nullptr, f->rx_in, 1, &visited, 0),
                          "fanin_re_gid_list != nullptr && visited_set != nullptr");
    EXPECT_INTERNAL_ERROR(graph.collect_fanout_res_with_flags(&gids, f->rx_in, 1, nullptr, 0),
                          "fanout_re_gid_list != nullptr && visited_set != nullptr");
    // The core RE has no BLC placement block to take the top block from.
    EXPECT_INTERNAL_ERROR(graph.tag_fanout_closure_in_top_block(f->core, TAG, &visited),
                          "start_block_gid != DEV_ILLEGAL_GLOBAL_ID");

    // A set made for another graph is refused instead of marking outside its bits.
    GRAPH smaller;
    smaller.add_node(f->tx_out, 0);
    smaller.build();
    VISITED_SET foreign(smaller);
    EXPECT_INTERNAL_ERROR(graph.tag_fanout_closure(f->tx_out, TAG, &foreign),
                          "visited_set->get_max_size() == get_node_count()");
    EXPECT_INTERNAL_ERROR(foreign.test_and_set(HSSI_NODE_ID{1}), "node_id < m_visited_node_id_list_max_size");

    graph.release();
    EXPECT_INTERNAL_ERROR(graph.tag_fanout_closure(f->tx_out, TAG, &visited), "!(m_nodes.empty())");
    EXPECT_INTERNAL_ERROR(graph.collect_fanin_res_with_flags(&gids, f->rx_in, 1, &visited, 0), "!(m_nodes.empty())");
    EXPECT_INTERNAL_ERROR(VISITED_SET{graph}, "!(m_nodes.empty())");
}

TEST(HssiRoutingGraphWalk, TopBlockWalkStaysInTheStartTopBlock) {
    // Two tiles; a route in tile 1 leaves it for tile 2 and passes an RE without a BLC block.
    //   a1 -> b1 -> x2 -> c1          (a1, b1, c1 in tile 1; x2 in tile 2)
    //   b1 -> free -> d1              (free has no BLC block)
    //   a2 -> x2                      (a2 in tile 2)
    SYNTH_DEVICE dev;
    dev.define_block_type(synth::HSSI_TILE, true);
    dev.define_block_type(synth::TX_BUF_ZC);
    const DEV_GLOBAL_ID tile1 = dev.add_block(synth::HSSI_TILE, 0, 0);
    const DEV_GLOBAL_ID tile2 = dev.add_block(synth::HSSI_TILE, 0, 1);
    const DEV_GLOBAL_ID leaf1 = dev.add_block(synth::TX_BUF_ZC, 0, 0, 0, tile1);
    const auto re = [&](DEV_GLOBAL_ID blc) { return dev.add_re(synth::HSSI_ROUTE_RE, 0, 0, blc); };
    const DEV_GLOBAL_ID a1 = re(leaf1), b1 = re(tile1), c1 = re(leaf1), d1 = re(tile1);
    const DEV_GLOBAL_ID x2 = re(tile2), a2 = re(tile2), free = re(DEV_ILLEGAL_GLOBAL_ID);
    dev.chain({a1, b1, x2, c1}).chain({b1, free, d1}).connect(a2, x2).make_current();
    GRAPH graph;
    for (DEV_GLOBAL_ID gid : {a1, b1, c1, d1, x2, a2, free}) graph.add_node(gid, GRAPH::TOP_BLC_PORT_RE);
    graph.build();
    const auto tag_of = [&](DEV_GLOBAL_ID gid) { return graph.get_flags(graph.get_node_id(gid)) & TAG; };

    VISITED_SET visited(graph);
    graph.tag_fanout_closure_in_top_block(a1, TAG, &visited);
    EXPECT_TRUE(tag_of(a1) && tag_of(b1));
    // x2 is marked but neither tagged nor expanded, so c1 stays untagged; `free` is skipped unmarked.
    EXPECT_FALSE(tag_of(x2) || tag_of(c1) || tag_of(free) || tag_of(d1));
    EXPECT_TRUE(visited.is_visited(graph.get_node_id(x2)));
    EXPECT_FALSE(visited.is_visited(graph.get_node_id(free)));

    // A later seed in tile 2 sharing the set does not tag x2 either.
    graph.tag_fanout_closure_in_top_block(a2, TAG, &visited);
    EXPECT_TRUE(tag_of(a2));
    EXPECT_FALSE(tag_of(x2));
}

TEST(HssiRoutingGraphVisitedSet, ClearResetsExactlyTheMarkedNodes) {
    SYNTH_DEVICE dev;
    GRAPH graph;
    for (int i = 0; i < 70; ++i) graph.add_node(dev.add_re(synth::HSSI_ROUTE_RE), 0);
    dev.make_current();
    graph.build();
    VISITED_SET visited(graph);
    EXPECT_EQ(visited.get_max_size(), 70u);
    for (uint32_t node_id : {3u, 33u, 69u}) EXPECT_FALSE(visited.test_and_set(HSSI_NODE_ID{node_id}));
    EXPECT_TRUE(visited.test_and_set(HSSI_NODE_ID{33}));
    EXPECT_EQ(visited.get_size(), 3u);
    visited.clear();
    EXPECT_EQ(visited.get_size(), 0u);
    for (uint32_t node_id = 0; node_id < 70; ++node_id)
        EXPECT_FALSE(visited.is_visited(HSSI_NODE_ID{node_id})) << node_id;
    EXPECT_FALSE(visited.test_and_set(HSSI_NODE_ID{69}));
}

// The frontier expands each pushed node once and reaches what a breadth-first walk reaches, in
// either sweep direction, on graphs whose edges point both ways (many nodes reached behind the
// cursor, chains that need one sweep per step) and with seeds anywhere; one frontier serves
// walk after walk.
TEST(HssiNodeFrontier, ReachesWhatABreadthFirstWalkReaches) {
    std::mt19937 random(11);
    for (int graph = 0; graph < 300; ++graph) {
        const uint32_t node_count = 1 + random() % 400;
        std::vector<std::vector<uint32_t>> next(node_count);
        const int edges = graph % 3 == 0 ? int(node_count) : int(random() % (3 * node_count));
        for (int e = 0; e < edges; ++e) {
            // Every third graph is one chain running downwards: each sweep upwards gains one node.
            const uint32_t from = graph % 3 == 0 ? uint32_t(e) : random() % node_count;
            const uint32_t to = graph % 3 == 0 ? (from + node_count - 1) % node_count : random() % node_count;
            next[from].push_back(to);
        }
        HSSI_NODE_FRONTIER frontier(node_count);
        for (int walk = 0; walk < 4; ++walk) {
            std::vector<uint32_t> seeds;
            for (int k = 0, n = 1 + int(random() % 3); k < n; ++k) seeds.push_back(random() % node_count);
            std::vector<char> plain(node_count, 0);
            std::vector<uint32_t> queue;
            for (uint32_t seed : seeds)
                if (!plain[seed]) plain[seed] = 1, queue.push_back(seed);
            for (size_t i = 0; i < queue.size(); ++i)
                for (uint32_t m : next[queue[i]])
                    if (!plain[m]) plain[m] = 1, queue.push_back(m);

            std::vector<char> pushed(node_count, 0);
            std::vector<int> expanded(node_count, 0);
            frontier.begin(walk % 2 == 1);
            for (uint32_t seed : seeds)
                if (!pushed[seed]) pushed[seed] = 1, frontier.push(seed);
            frontier.drain([&](uint32_t n) {
                ++expanded[n];
                for (uint32_t m : next[n])
                    if (!pushed[m]) pushed[m] = 1, frontier.push(m);
            });
            for (uint32_t n = 0; n < node_count; ++n)
                ASSERT_EQ(expanded[n], plain[n]) << "graph " << graph << " walk " << walk << " node " << n;
        }
    }
}
