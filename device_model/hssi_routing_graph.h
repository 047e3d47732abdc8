// The transceiver routing graph: the device's routing elements (REs) that the periphery
// cares about, each known by its 32-bit global id (gid) and given a dense node id, a flag
// word, and fan-in and fan-out lists restricted to REs that are nodes themselves.
//
// Layout: 16-byte nodes in one vector sorted by gid plus a sentinel, a table of runs of
// consecutive gids for the gid look-up, and the adjacency in two compressed-sparse-row
// arrays of 32-bit node ids. Nodes are added first, then `build` turns them into the graph
// once; walks share the graph's one breadth-first queue, so the graph serves one walk at a time.
// The build places the nodes through a table over the gid range when the gids are dense in it
// (no sort, one-step gid look-ups while the fan-outs are read), and sorts them otherwise; every
// array is allocated once at its final size.
#pragma once

#include "device_model/hssi_large_array_allocator.h"
#include "foundation/hssi_assert.h"
#include "platform/dev/dev_enums.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class HSSI_NODE_FRONTIER;
class HSSI_ROUTING_GRAPH_VISITED_SET;

// The dense id of a routing-graph node (0 .. node count - 1). A type of its own, so that a gid
// (DEV_GLOBAL_ID) is never taken for a node id, nor a node id for a gid.
struct HSSI_NODE_ID {
    uint32_t value;
    friend constexpr auto operator<=>(HSSI_NODE_ID, HSSI_NODE_ID) = default;
};
static_assert(sizeof(HSSI_NODE_ID) == 4);

inline constexpr HSSI_NODE_ID HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID{0xFFFFFFFFu};

struct HSSI_ROUTING_GRAPH_NODE {
    DEV_GLOBAL_ID gid;
    uint32_t flags;
    uint32_t fanin_begin;
    uint32_t fanout_begin;
};
static_assert(sizeof(HSSI_ROUTING_GRAPH_NODE) == 16);

// A maximal run of consecutive node gids, inclusive, and the node id of its first gid.
struct HSSI_GID_INTERVAL {
    DEV_GLOBAL_ID first_gid;
    DEV_GLOBAL_ID last_gid;
    HSSI_NODE_ID first_node_id;
};
static_assert(sizeof(HSSI_GID_INTERVAL) == 12);

class HSSI_ROUTING_GRAPH {
public:
    // Node flags. Bits 0..6 are the device sections (section_bit); bits 7..14 and 31 are unused.
    static constexpr uint32_t TOP_BLC_PORT_RE = 0x8000;
    static constexpr uint32_t BLOCK_IPORT_RE = 0x10000;
    static constexpr uint32_t BLOCK_OPORT_RE = 0x20000;
    static constexpr uint32_t BUS_PORT_RE = 0x40000;
    static constexpr uint32_t REACHABLE_BY_HSSI_IPORT = 0x80000;
    static constexpr uint32_t REACHABLE_BY_HSSI_OPORT = 0x100000;
    static constexpr uint32_t REACHABLE_BY_ANY_IPORT = 0x200000;
    static constexpr uint32_t REACHABLE_BY_ANY_OPORT = 0x400000;
    static constexpr uint32_t NO_FANOUTS = 0x800000;
    static constexpr uint32_t PLD_TO_PERIPH_IPORT = 0x1000000;
    static constexpr uint32_t PERIPH_TO_PLD_OPORT = 0x2000000;
    static constexpr uint32_t PLD_BOUNDARY = 0x4000000;
    static constexpr uint32_t BYPASSED_WIRE_RE = 0x8000000;
    static constexpr uint32_t IO_RE = 0x10000000;
    static constexpr uint32_t RESTRICTED_FANOUTS = 0x20000000;
    static constexpr uint32_t REACHABLE_BY_TOP_BLC_PORT = 0x40000000;
    // The flag of device section s (0..6); HSSI_SECTION_CORE_FABRIC is the core fabric, HSSI_SECTION_TRANSCEIVER the
    // transceivers.
    static constexpr uint32_t section_bit(int section) { return 1u << section; }

    HSSI_ROUTING_GRAPH();
    virtual ~HSSI_ROUTING_GRAPH();
    HSSI_ROUTING_GRAPH(const HSSI_ROUTING_GRAPH&) = delete;
    HSSI_ROUTING_GRAPH& operator=(const HSSI_ROUTING_GRAPH&) = delete;

    // --- life cycle ---
    // Before `build` only; a gid may be added more than once (its flags are merged).
    void add_node(DEV_GLOBAL_ID gid, uint32_t flags);
    // Sorts and merges the nodes, builds the gid look-up and the fan-out and fan-in lists
    // from the current device's route elements. Once per graph.
    void build();
    // Splices single-input, single-output REs of one element type out of the graph.
    void bypass_wire_elements(DEV_ELEMENT_ENUM element);
    // Frees the nodes, adjacency and queue; afterwards the graph answers no query.
    void release();
    // Gives back the spare capacity of the walk queue (its storage when it is empty) and the
    // closure tags' frontier.
    void shrink_bfs_queue();

    // --- queries (after build) ---
    uint32_t get_node_count() const;
    // HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID when the gid is no node.
    HSSI_NODE_ID get_node_id(DEV_GLOBAL_ID gid) const;
    DEV_GLOBAL_ID get_gid(HSSI_NODE_ID node_id) const;
    uint32_t get_flags(HSSI_NODE_ID node_id) const;
    uint32_t get_fanin_size(HSSI_NODE_ID node_id) const;
    uint32_t get_fanout_size(HSSI_NODE_ID node_id) const;
    HSSI_NODE_ID get_fanin(HSSI_NODE_ID node_id, uint32_t fanin_id) const;
    HSSI_NODE_ID get_fanout(HSSI_NODE_ID node_id, uint32_t fanout_id) const;
    // Whether most fan-outs lead to a higher node id; the walks that may take their nodes in any
    // order take them in the order the edges of their direction mostly point.
    bool fanouts_mostly_ascend() const { return m_fanouts_ascend; }
    // Bytes held by the graph's arrays and queue (capacity, not size).
    size_t get_memory_size() const;

    // --- flag updates ---
    void add_flags(HSSI_NODE_ID node_id, uint32_t bits);
    void add_flags_by_gid(DEV_GLOBAL_ID gid, uint32_t bits);

    // --- walks (breadth-first; an unknown gid changes nothing) ---
    // The walks share the graph's one queue, so even those that change no flag serve one
    // caller at a time. FANIN selects the direction: fan-ins when true, fan-outs when false.
    //
    // OR `bits` into every node of the fan-in (fan-out) closure not yet in the visited set.
    template <bool FANIN>
    void tag_closure(DEV_GLOBAL_ID gid, uint32_t bits, HSSI_ROUTING_GRAPH_VISITED_SET* visited_set);
    void tag_fanin_closure(DEV_GLOBAL_ID gid, uint32_t bits, HSSI_ROUTING_GRAPH_VISITED_SET* visited_set);
    void tag_fanout_closure(DEV_GLOBAL_ID gid, uint32_t bits, HSSI_ROUTING_GRAPH_VISITED_SET* visited_set);
    // The fan-out closure limited to nodes whose BLC placement block lies in the start RE's top block.
    void tag_fanout_closure_in_top_block(DEV_GLOBAL_ID gid, uint32_t bits, HSSI_ROUTING_GRAPH_VISITED_SET* visited_set);
    // Marks the fan-in closure in a bit vector of at least get_node_count() bits, by node id.
    void visit_fanin_closure(DEV_GLOBAL_ID gid, std::vector<bool>* visited_set) const;
    // Appends the gids of the first nodes carrying any collect bit on the paths from the gid,
    // not passing nodes with a stop bit or marked by an earlier walk with the same set.
    template <bool FANIN>
    void collect_res_with_flags(std::vector<DEV_GLOBAL_ID>* gid_list, DEV_GLOBAL_ID gid, uint32_t collect_bits,
                                HSSI_ROUTING_GRAPH_VISITED_SET* visited_set, uint32_t stop_bits) const;
    void collect_fanin_res_with_flags(std::vector<DEV_GLOBAL_ID>* fanin_re_gid_list, DEV_GLOBAL_ID gid,
                                      uint32_t collect_bits, HSSI_ROUTING_GRAPH_VISITED_SET* visited_set,
                                      uint32_t stop_bits) const;
    void collect_fanout_res_with_flags(std::vector<DEV_GLOBAL_ID>* fanout_re_gid_list, DEV_GLOBAL_ID gid,
                                       uint32_t collect_bits, HSSI_ROUTING_GRAPH_VISITED_SET* visited_set,
                                       uint32_t stop_bits) const;

private:
    // A gid and flags as added, before the build merges them into nodes.
    struct ADDED_NODE {
        DEV_GLOBAL_ID gid;
        uint32_t flags;
    };
    static constexpr size_t ADDED_NODE_CHUNK = size_t{1} << 16;
    // The gid table is used when the gid range is at most this many times the additions.
    static constexpr uint64_t DENSE_RANGE_FACTOR = 4;
    // Marks a present gid in the table; bit 31 is no node flag.
    static constexpr uint32_t PRESENT_IN_TABLE = 0x80000000u;

    bool place_nodes_by_gid_table(HSSI_LARGE_ARRAY<uint32_t>* gid_table, DEV_GLOBAL_ID* first_gid);
    void sort_and_merge_nodes();
    void build_gid_intervals();
    template <typename NODE_OF_GID> void build_fanouts(NODE_OF_GID node_of_gid);
    void build_fanins();
    void print_memory_stats() const;
    void check_visited_set(const HSSI_ROUTING_GRAPH_VISITED_SET* visited_set) const;
    // The node of a checked node id.
    const HSSI_ROUTING_GRAPH_NODE& node_of(HSSI_NODE_ID node_id) const;
    // The begin of the node's fan-in (fan-out) list and of the next node's, and the list itself.
    template <bool FANIN> uint32_t adjacency_begin(uint32_t node_index) const;
    template <bool FANIN> const HSSI_LARGE_ARRAY<HSSI_NODE_ID>& adjacency() const;
    void trace_tag(uint32_t bits, DEV_GLOBAL_ID gid) const;

    std::vector<std::vector<ADDED_NODE>> m_added_nodes;
    // How many were added and their gid range, for the choice of the gid table.
    size_t m_added_count = 0;
    DEV_GLOBAL_ID m_added_low = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID m_added_high = 0;
    HSSI_LARGE_ARRAY<HSSI_ROUTING_GRAPH_NODE> m_nodes;
    std::vector<HSSI_GID_INTERVAL> m_gid_intervals;
    HSSI_LARGE_ARRAY<HSSI_NODE_ID> m_fanins;
    HSSI_LARGE_ARRAY<HSSI_NODE_ID> m_fanouts;
    std::unique_ptr<std::vector<HSSI_NODE_ID>> m_bfs_queue;
    bool m_fanouts_ascend = true;
    std::unique_ptr<HSSI_NODE_FRONTIER> m_frontier;  // of the closure tags, made by the first
};

// The queries the walks and passes make per node and per edge, inline.
inline uint32_t HSSI_ROUTING_GRAPH::get_node_count() const {
    HSSI_ASSERT(!(m_nodes.empty()));
    return static_cast<uint32_t>(m_nodes.size() - 1);
}

inline const HSSI_ROUTING_GRAPH_NODE& HSSI_ROUTING_GRAPH::node_of(HSSI_NODE_ID id) const {
    const uint32_t node_id = id.value;
    HSSI_ASSERT(node_id < m_nodes.size());
    return m_nodes[node_id];
}

inline DEV_GLOBAL_ID HSSI_ROUTING_GRAPH::get_gid(HSSI_NODE_ID node_id) const { return node_of(node_id).gid; }

inline uint32_t HSSI_ROUTING_GRAPH::get_flags(HSSI_NODE_ID node_id) const { return node_of(node_id).flags; }

inline uint32_t HSSI_ROUTING_GRAPH::get_fanin_size(HSSI_NODE_ID id) const {
    const uint32_t node_id = id.value;
    HSSI_ASSERT(node_id < get_node_count());
    return m_nodes[node_id + 1].fanin_begin - m_nodes[node_id].fanin_begin;
}

inline uint32_t HSSI_ROUTING_GRAPH::get_fanout_size(HSSI_NODE_ID id) const {
    const uint32_t node_id = id.value;
    HSSI_ASSERT(node_id < get_node_count());
    return m_nodes[node_id + 1].fanout_begin - m_nodes[node_id].fanout_begin;
}

inline HSSI_NODE_ID HSSI_ROUTING_GRAPH::get_fanin(HSSI_NODE_ID node_id, uint32_t fanin_id) const {
    HSSI_ASSERT(fanin_id < get_fanin_size(node_id));
    return m_fanins[m_nodes[node_id.value].fanin_begin + fanin_id];
}

inline HSSI_NODE_ID HSSI_ROUTING_GRAPH::get_fanout(HSSI_NODE_ID node_id, uint32_t fanout_id) const {
    HSSI_ASSERT(fanout_id < get_fanout_size(node_id));
    return m_fanouts[m_nodes[node_id.value].fanout_begin + fanout_id];
}
