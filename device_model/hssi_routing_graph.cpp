/*
 * Turns routing elements added by gid into a compact graph and walks that graph to tag or collect
 * nodes. The build merges the additions into gid-sorted nodes, derives the gid intervals, reads
 * the fan-outs from the current device, and transposes them into fan-ins; each step needs the
 * result of the one before. A node's list ends where the next node's begins, so a sentinel after
 * the last node closes the last list. Walks start from a gid, look up its node id and follow one
 * direction, with the caller's visited set carrying marks from one walk to the next. They share
 * one queue or one frontier, which is why walks must not overlap.
 */
#include "device_model/hssi_routing_graph.h"

#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_node_frontier.h"
#include "device_model/hssi_routing_graph_visited_set.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_element_name.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_load_time.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/fpp/pcc_dygr_cache.h"
#include "platform/gen/gen_profile.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The setting is read at the first call and kept for the life of the process, so changing it later
// has no effect on the trace.
bool show_tag_routing_reachability() {
    static const bool on = cfg_is_on("hssi_device_info_show_tag_routing_reachability");
    return on;
}

// Null when there is no current device; callers have to handle that themselves.
DEV_DIE_INFO* current_die_info() {
    DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    return device != nullptr ? device->get_die_info() : nullptr;
}

// The element name printed by the tag trace.
std::string element_name_of_gid(uint32_t gid) {
    const DEV_DIE_INFO* die = current_die_info();
    const DEV_ELEMENT_DESC* desc = die != nullptr ? die->get_element_desc(gid) : nullptr;
    // A missing die or an unknown gid is named as DEV_ELEMENT_NONE, so tracing does not depend on
    // the descriptor being found.
    return hssi_element_name(desc != nullptr ? desc->get_element_enum() : DEV_ELEMENT_NONE);
}

// Whether a restricted node keeps a fan-out to an RE: only REs of the three periphery RE types.
// The answer depends on the element only, so it is remembered per element.
class RESTRICTED_TARGET_TEST {
public:
    // The die is dereferenced without a test in keeps. build_fanouts constructs this after
    // asserting the route info, which can be non-null only if the die was.
    explicit RESTRICTED_TARGET_TEST(const DEV_DIE_INFO* die) : m_die(die) {}

    bool keeps(uint32_t gid) {
        const DEV_ELEMENT_DESC* desc = m_die->get_element_desc(gid);
        if (desc == nullptr) return false;
        const size_t element = desc->get_element_enum();
        // The element enum is the index, so the table grows to the highest element seen: element
        // 40 on a table of 10 entries makes it 41 long, with the new entries UNKNOWN.
        if (element >= m_answers.size()) m_answers.resize(element + 1, UNKNOWN);
        if (m_answers[element] == UNKNOWN) {
            // The validity test has to come first, because the type is read only for elements that
            // have one. An element without an RE type counts as dropped.
            const bool kept = desc->is_valid_int_enum(HSSI_ELEMENT_INT_RE_TYPE) &&
                              is_kept_re_type(desc->get_int_data(HSSI_ELEMENT_INT_RE_TYPE));
            m_answers[element] = kept ? KEPT : DROPPED;
        }
        return m_answers[element] == KEPT;
    }

private:
    static bool is_kept_re_type(int re_type) {
        return re_type == HSSI_RE_TYPE_PERIPHERY_A || re_type == HSSI_RE_TYPE_PERIPHERY_B ||
               re_type == HSSI_RE_TYPE_PERIPHERY_C;
    }
    // UNKNOWN is kept apart from DROPPED so that a negative answer is remembered too and not
    // worked out again.
    enum ANSWER : uint8_t { UNKNOWN, KEPT, DROPPED };
    const DEV_DIE_INFO* m_die;
    std::vector<uint8_t> m_answers;
};

}  // namespace

// The queue sits behind a pointer so that the const walks can fill it: constness of the graph does
// not reach the vector pointed to. It is created here because the walks dereference it without a
// test.
HSSI_ROUTING_GRAPH::HSSI_ROUTING_GRAPH() : m_bfs_queue(std::make_unique<std::vector<HSSI_NODE_ID>>()) {}

// Defined here because the header only forward-declares HSSI_NODE_FRONTIER, and destroying the
// unique_ptr to it needs the complete type.
HSSI_ROUTING_GRAPH::~HSSI_ROUTING_GRAPH() = default;

// ----------------------------------------------------------------------------------------
// Life cycle
// ----------------------------------------------------------------------------------------

void HSSI_ROUTING_GRAPH::add_node(DEV_GLOBAL_ID gid, uint32_t flags) {
    // Nodes go in before the graph is built; afterwards the node list is final.
    HSSI_ASSERT(m_gid_intervals.empty());
    // Bit 31 is the presence mark of the gid table and is stripped when the nodes are made, so a
    // caller's flag there would be lost.
    HSSI_ASSERT((flags & PRESENT_IN_TABLE) == 0);
    // Fixed-size chunks: a million additions never copy what is already stored. The first chunk
    // grows as it fills, so that a small graph does not hold a whole chunk.
    if (m_added_nodes.empty() || m_added_nodes.back().size() == ADDED_NODE_CHUNK) {
        m_added_nodes.emplace_back();
        // From the second chunk on the graph is known to be large, so the full chunk is reserved
        // at once.
        if (m_added_nodes.size() > 1) m_added_nodes.back().reserve(ADDED_NODE_CHUNK);
    }
    m_added_nodes.back().push_back({gid, flags});
    ++m_added_count;
    // The range is tracked as nodes arrive so that place_nodes_by_gid_table can decide without
    // passing over the chunks.
    m_added_low = std::min(m_added_low, gid);
    m_added_high = std::max(m_added_high, gid);
}

void HSSI_ROUTING_GRAPH::build() {
    GEN_PROFILER profiler(HSSI_COMPONENT, "HSSI_DEVICE_INFO::ROUTING_GRAPH::build");
    // The interval table is empty until a build has filled it, and a build leaves at least one
    // interval in it, so it doubles as the mark of a built graph.
    HSSI_ASSERT(m_gid_intervals.empty());
    HSSI_LARGE_ARRAY<uint32_t> gid_table;
    DEV_GLOBAL_ID first_gid = 0;
    // A refusal leaves gid_table empty, and the test further down uses that to choose the look-up
    // for the fan-outs.
    if (!place_nodes_by_gid_table(&gid_table, &first_gid)) sort_and_merge_nodes();
    build_gid_intervals();
    if (!gid_table.empty()) {
        // The table now holds node ids, with the illegal id in the holes. A gid below first_gid
        // wraps to a huge 64-bit offset and fails the same size test as one above the range: with
        // first_gid 100 and 50 entries, both gid 90 and gid 150 give the illegal id.
        build_fanouts([&gid_table, first_gid](DEV_GLOBAL_ID gid) {
            const uint64_t offset = uint64_t(gid) - first_gid;
            return offset < gid_table.size() ? HSSI_NODE_ID{gid_table[offset]} : HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID;
        });
    } else {
        // Works only because build_gid_intervals has already run; get_node_id searches those
        // intervals.
        build_fanouts([this](DEV_GLOBAL_ID gid) { return get_node_id(gid); });
    }
    // The table is no longer needed once the fan-outs are read, and freeing it here keeps it from
    // adding to the memory the fan-ins are about to take.
    HSSI_LARGE_ARRAY<uint32_t>().swap(gid_table);
    build_fanins();
    if (hssi_load_time_switches().device_memory_stats) print_memory_stats();
}

// One table entry per gid of the range serves first as merged flags, then as node id. Adding gids
// 100, 103 and 100 gives a range of 4, within the limit of 4 * 3 = 12; offsets 0 and 3 are filled,
// become nodes 0 and 1, and the table ends as 0, illegal, illegal, 1. Returns false with nothing
// changed when there are no additions or the gids are too sparse.
bool HSSI_ROUTING_GRAPH::place_nodes_by_gid_table(HSSI_LARGE_ARRAY<uint32_t>* gid_table, DEV_GLOBAL_ID* first_gid) {
    // When the added gids fill their range densely enough, a table over the range places the
    // nodes in gid order without a sort and answers the build's gid look-ups in one step.
    if (m_added_count == 0) return false;
    const DEV_GLOBAL_ID low = m_added_low;
    // Computed in 64 bits, since the + 1 would wrap to 0 for a range covering all 32-bit gids.
    const uint64_t range = uint64_t(m_added_high) - low + 1;
    // Repeated additions of a gid count too: 1000 additions allow a range of up to 4000 entries,
    // however many distinct gids they hold.
    if (range > DENSE_RANGE_FACTOR * uint64_t(m_added_count)) return false;

    HSSI_LARGE_ARRAY<uint32_t>& table = *gid_table;
    table.assign(range, 0);
    // The OR merges the flags of repeated gids, and the presence bit keeps a node added with no
    // flags distinguishable from a hole.
    for (const std::vector<ADDED_NODE>& chunk : m_added_nodes)
        for (const ADDED_NODE& a : chunk) table[a.gid - low] |= a.flags | PRESENT_IN_TABLE;
    // The additions are now fully contained in the table, so their storage is returned before the
    // node array is allocated.
    std::vector<std::vector<ADDED_NODE>>().swap(m_added_nodes);

    size_t kept = 0;
    // Counting first lets the node array be reserved at its exact size, sentinel included.
    for (const uint32_t entry : table) kept += entry != 0;
    // Node ids and the sentinel must fit 32 bits, with the illegal id left over.
    HSSI_ASSERT(kept < HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID.value);
    m_nodes.clear();
    m_nodes.reserve(kept + 1);
    for (uint64_t offset = 0; offset < range; ++offset) {
        // A reference, because the entry is rewritten in place; its flags must be copied into the
        // node before the node id replaces them.
        uint32_t& entry = table[offset];
        if (entry == 0) {
            entry = HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID.value;
            continue;
        }
        // Offsets are visited in rising order, so node ids rise with the gids. build_gid_intervals
        // and get_node_id depend on that order.
        const uint32_t node_id = static_cast<uint32_t>(m_nodes.size());
        m_nodes.push_back({static_cast<DEV_GLOBAL_ID>(low + offset), entry & ~PRESENT_IN_TABLE, 0, 0});
        entry = node_id;
    }
    // The sentinel is no real node; its begin positions are set later and close the lists of the
    // last node.
    m_nodes.push_back({DEV_ILLEGAL_GLOBAL_ID, 0, 0, 0});
    *first_gid = low;
    return true;
}

// The fallback for sparse gids, giving the same node array as the table: ascending distinct gids,
// merged flags and a sentinel. With no additions it leaves the sentinel alone, which
// build_gid_intervals then rejects.
void HSSI_ROUTING_GRAPH::sort_and_merge_nodes() {
    // Nodes added for one gid become one node carrying all their flags; the merge ORs the
    // flags, so the order among equal gids does not matter.
    size_t added = 0;
    for (const std::vector<ADDED_NODE>& chunk : m_added_nodes) added += chunk.size();
    std::vector<ADDED_NODE> all;
    all.reserve(added);
    for (std::vector<ADDED_NODE>& chunk : m_added_nodes) {
        all.insert(all.end(), chunk.begin(), chunk.end());
        // Each chunk is freed as soon as it is copied, so the additions are not held twice in
        // full.
        std::vector<ADDED_NODE>().swap(chunk);
    }
    std::vector<std::vector<ADDED_NODE>>().swap(m_added_nodes);
    const auto by_gid = [](const ADDED_NODE& a, const ADDED_NODE& b) { return a.gid < b.gid; };
    // Additions that already came in gid order need one linear check and no sort.
    if (!std::is_sorted(all.begin(), all.end(), by_gid)) std::sort(all.begin(), all.end(), by_gid);

    // Compacts in place: kept is the write position and cannot pass the read position i, so no
    // unread entry is overwritten. Gids 5, 5, 7 become 5, 7 with kept = 2, and the flags of both
    // 5s are joined in the first.
    size_t kept = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (kept > 0 && all[kept - 1].gid == all[i].gid) {
            all[kept - 1].flags |= all[i].flags;
            continue;
        }
        all[kept++] = all[i];
    }
    // Node ids and the sentinel must fit 32 bits, with the illegal id left over.
    HSSI_ASSERT(kept < HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID.value);
    m_nodes.clear();
    m_nodes.reserve(kept + 1);
    for (size_t i = 0; i < kept; ++i) m_nodes.push_back({all[i].gid, all[i].flags, 0, 0});
    m_nodes.push_back({DEV_ILLEGAL_GLOBAL_ID, 0, 0, 0});
}

// Cuts the gid-sorted nodes wherever a gid is not its predecessor plus one. Gids 10, 11, 12, 20
// give the interval 10..12 starting at node 0 and the interval 20..20 starting at node 3.
void HSSI_ROUTING_GRAPH::build_gid_intervals() {
    m_gid_intervals.clear();
    // Leaves out the sentinel, whose gid must not join or start a run.
    const uint32_t node_end = static_cast<uint32_t>(m_nodes.size() - 1);
    uint32_t node_interval_begin = 0;
    // A graph without nodes is a caller's mistake.
    HSSI_ASSERT(node_interval_begin != node_end);
    // The runs are counted in a pass of their own so that the table is allocated once at its final
    // size.
    size_t runs = 1;
    for (uint32_t node_id = 1; node_id < node_end; ++node_id)
        runs += m_nodes[node_id].gid != m_nodes[node_id - 1].gid + 1;
    m_gid_intervals.reserve(runs);
    for (uint32_t node_id = 1; node_id < node_end; ++node_id) {
        if (m_nodes[node_id].gid == m_nodes[node_id - 1].gid + 1) continue;
        m_gid_intervals.push_back(
            {m_nodes[node_interval_begin].gid, m_nodes[node_id - 1].gid, HSSI_NODE_ID{node_interval_begin}});
        node_interval_begin = node_id;
    }
    // The loop closes a run on meeting the start of the next one, so the last run is still open
    // here.
    m_gid_intervals.push_back(
        {m_nodes[node_interval_begin].gid, m_nodes[node_end - 1].gid, HSSI_NODE_ID{node_interval_begin}});
}

// Fills m_fanouts and the fanout_begin positions through the given gid look-up. On return
// fanin_begin does not yet hold a position but each node's number of fan-ins, which build_fanins
// must convert before anyone reads a fan-in list.
template <typename NODE_OF_GID> void HSSI_ROUTING_GRAPH::build_fanouts(NODE_OF_GID node_of_gid) {
    m_fanouts.clear();
    DEV_DIE_INFO* die = current_die_info();
    DYGR_DIE_INFO* dygr_die = die != nullptr ? die->get_dygr_die_info() : nullptr;
    const DYGR_ROUTE_INFO* route_info = dygr_die != nullptr ? dygr_die->get_route_info() : nullptr;
    // Also covers a missing device, die or dynamic die information, since each of these ends in a
    // null route info.
    HSSI_ASSERT(route_info != nullptr);
    RESTRICTED_TARGET_TEST restricted_target(die);

    const uint32_t node_count = static_cast<uint32_t>(m_nodes.size() - 1);
    // Each kept fan-out of a node, in the order the die lists them.
    const auto for_each_kept_fanout = [&](uint32_t node_id, auto&& use) {
        const uint32_t flags = m_nodes[node_id].flags;
        // Nodes flagged NO_FANOUTS are left before the route element is fetched, so they need not
        // have one; for the others a missing route element is an error. The bound computed below
        // skips the same nodes.
        if ((flags & NO_FANOUTS) != 0) return;
        const DYGR_ROUTE_ELEMENT* route_element = route_info->get_route_element(m_nodes[node_id].gid);
        HSSI_ASSERT(route_element != nullptr);
        const bool restricted = (flags & RESTRICTED_FANOUTS) != 0;
        const uint32_t fanout_size = route_element->get_fanout_size();
        for (uint32_t i = 0; i < fanout_size; ++i) {
            const DEV_GLOBAL_ID fanout_gid = route_element->get_fanout(i);
            // The node look-up goes first, so the element test of restricted nodes is spent only
            // on targets that are in the graph.
            const HSSI_NODE_ID target = node_of_gid(fanout_gid);
            if (target == HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID) continue;
            if (restricted && !restricted_target.keeps(fanout_gid)) continue;
            use(target);
        }
    };
    // The die's fan-out counts bound the kept fan-outs, so the list is allocated once and filled in
    // one pass, which also counts each target's fan-ins for the transpose. The few fan-outs dropped
    // (to REs that are no nodes, or from restricted nodes) leave room at the end, given back when
    // it is more than a little.
    for (HSSI_ROUTING_GRAPH_NODE& node : m_nodes) node.fanin_begin = node.fanout_begin = 0;
    // Summed in 64 bits so that an excessive total reaches the assertion below and does not wrap
    // past it; the positions stored in the nodes have 32 bits.
    uint64_t fanout_bound = 0;
    for (uint32_t node_id = 0; node_id < node_count; ++node_id) {
        if ((m_nodes[node_id].flags & NO_FANOUTS) != 0) continue;
        const DYGR_ROUTE_ELEMENT* route_element = route_info->get_route_element(m_nodes[node_id].gid);
        HSSI_ASSERT(route_element != nullptr);
        fanout_bound += route_element->get_fanout_size();
    }
    HSSI_ASSERT(fanout_bound < HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID.value);
    m_fanouts.resize(fanout_bound);
    uint32_t fanout_total = 0;
    for (uint32_t node_id = 0; node_id < node_count; ++node_id) {
        // Set for nodes without fan-outs as well: their begin equals the next node's, which is how
        // an empty list is expressed.
        m_nodes[node_id].fanout_begin = fanout_total;
        for_each_kept_fanout(node_id, [&](HSSI_NODE_ID target) {
            m_fanouts[fanout_total++] = target;
            ++m_nodes[target.value].fanin_begin;
        });
    }
    m_fanouts.resize(fanout_total);
    // The reallocation is done only when the spare room exceeds 1/64 of the list: with 6400
    // fan-outs kept, 100 spare entries stay and 101 are given back.
    if (m_fanouts.capacity() - fanout_total > fanout_total / 64) m_fanouts.shrink_to_fit();
    m_nodes.back().fanout_begin = static_cast<uint32_t>(m_fanouts.size());
}
// For edges 0->1, 0->2 and 1->2 the counts 0, 1, 2 become the starts 0, 0, 1 with 3 in the
// sentinel. The fill writes the sources 0, 0, 1 and moves the starts to 0, 1, 3; the shift brings
// them back to 0, 0, 1.
void HSSI_ROUTING_GRAPH::build_fanins() {
    // The transpose of the fan-out lists: counts to start positions, one fill pass that
    // leaves each start at the next node's start, and one shift pass that restores them.
    uint32_t total = 0;
    // The sentinel takes part with a count of zero and so receives the total, the end of the last
    // node's list.
    for (HSSI_ROUTING_GRAPH_NODE& node : m_nodes) {
        const uint32_t count = node.fanin_begin;
        node.fanin_begin = total;
        total += count;
    }
    m_fanins.clear();
    m_fanins.resize(total);  // every entry is written below

    const uint32_t node_count = static_cast<uint32_t>(m_nodes.size() - 1);
    uint64_t ascending = 0;
    for (uint32_t source = 0; source < node_count; ++source) {
        const uint32_t end = m_nodes[source + 1].fanout_begin;
        for (uint32_t i = m_nodes[source].fanout_begin; i < end; ++i) {
            // Sources are visited in rising order, so each fan-in list is ascending by node id as
            // built; bypass_wire_elements may later break that order by replacing entries.
            m_fanins[m_nodes[m_fanouts[i].value].fanin_begin++] = HSSI_NODE_ID{source};
            ascending += m_fanouts[i].value > source;
        }
    }
    // At least half of the edges is enough, so a tie and a graph without edges both count as
    // ascending. An edge from a node to itself counts as not ascending.
    m_fanouts_ascend = 2 * ascending >= total;
    uint32_t previous_end = 0;
    // The sentinel is left out because the fill never moved it: no fan-out targets it, and it
    // still holds the total.
    for (uint32_t node_id = 0; node_id < node_count; ++node_id) {
        const uint32_t end = m_nodes[node_id].fanin_begin;
        m_nodes[node_id].fanin_begin = previous_end;
        previous_end = end;
    }
}

// The memory figures use capacity, so they include room that is allocated but not in use.
void HSSI_ROUTING_GRAPH::print_memory_stats() const {
    printf("\tHSSI_ROUTING_GRAPH::m_nodes size: %lu, capacity: %lu memory: %lu\n", m_nodes.size(), m_nodes.capacity(),
           m_nodes.capacity() * sizeof(HSSI_ROUTING_GRAPH_NODE));
    printf("\tHSSI_ROUTING_GRAPH::m_fanouts size: %lu, capacity: %lu memory: %lu\n", m_fanouts.size(),
           m_fanouts.capacity(), m_fanouts.capacity() * sizeof(HSSI_NODE_ID));
    printf("\tHSSI_ROUTING_GRAPH::m_fanins size: %lu, capacity: %lu memory: %lu\n", m_fanins.size(),
           m_fanins.capacity(), m_fanins.capacity() * sizeof(HSSI_NODE_ID));
    printf("\tHSSI_ROUTING_GRAPH::m_gid_intervals size: %lu, capacity: %lu memory: %lu\n", m_gid_intervals.size(),
           m_gid_intervals.capacity(), m_gid_intervals.capacity() * sizeof(HSSI_GID_INTERVAL));
}

// Rewrites entries in place and changes no list length, so the begin positions stay valid. A->W->B
// becomes A->B, while W still lists A and B. Chains work in either order: in A->W1->W2->B,
// splicing W1 makes A the driver of W2, and splicing W2 then joins A to B.
void HSSI_ROUTING_GRAPH::bypass_wire_elements(DEV_ELEMENT_ENUM element) {
    DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    if (device == nullptr || device->get_basic_info() == nullptr || device->get_die_info() == nullptr) return;
    const DEV_ELEMENT_DESC* element_desc = device->get_basic_info()->get_element_by_enum(element);
    if (element_desc == nullptr) return;

    for (const DEV_GLOBAL_ID gid : device->get_die_info()->get_global_ids(element_desc)) {
        const HSSI_NODE_ID wire = get_node_id(gid);
        if (wire == HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID) continue;
        HSSI_ROUTING_GRAPH_NODE& wire_node = m_nodes[wire.value];
        // With more than one driver or load, a single replacement entry could not stand for the
        // connections. The flag keeps a wire that is already spliced out from being handled again.
        if (get_fanin_size(wire) != 1 || get_fanout_size(wire) != 1 || (wire_node.flags & BYPASSED_WIRE_RE) != 0)
            continue;
        const HSSI_NODE_ID driver = m_fanins[wire_node.fanin_begin];
        const HSSI_NODE_ID load = m_fanouts[wire_node.fanout_begin];
        // The driver now reaches the load directly; the wire keeps its own two entries.
        for (uint32_t i = m_nodes[driver.value].fanout_begin; i < m_nodes[driver.value + 1].fanout_begin; ++i)
            if (m_fanouts[i] == wire) m_fanouts[i] = load;
        // The mirror of the driver's update; both directions must agree, or a fan-in walk would
        // still pass through the wire.
        for (uint32_t i = m_nodes[load.value].fanin_begin; i < m_nodes[load.value + 1].fanin_begin; ++i)
            if (m_fanins[i] == wire) m_fanins[i] = driver;
        wire_node.flags |= BYPASSED_WIRE_RE;
    }
}

// Swaps with empty containers because clear would keep the storage. The queue object itself stays,
// since get_memory_size and the walks dereference it.
void HSSI_ROUTING_GRAPH::release() {
    std::vector<std::vector<ADDED_NODE>>().swap(m_added_nodes);
    HSSI_LARGE_ARRAY<HSSI_ROUTING_GRAPH_NODE>().swap(m_nodes);
    HSSI_LARGE_ARRAY<HSSI_NODE_ID>().swap(m_fanins);
    HSSI_LARGE_ARRAY<HSSI_NODE_ID>().swap(m_fanouts);
    std::vector<HSSI_NODE_ID>().swap(*m_bfs_queue);
    m_frontier.reset();
}

// Meant for after a series of walks and harmless between them: the queue grows again as needed,
// and tag_closure makes a new frontier when it finds none.
void HSSI_ROUTING_GRAPH::shrink_bfs_queue() {
    m_bfs_queue->clear();
    m_bfs_queue->shrink_to_fit();
    m_frontier.reset();
}

// ----------------------------------------------------------------------------------------
// Queries and flag updates. Node ids from callers are checked: a bad id is a broken
// assumption of the caller and is reported as such.
// ----------------------------------------------------------------------------------------

HSSI_NODE_ID HSSI_ROUTING_GRAPH::get_node_id(DEV_GLOBAL_ID gid) const {
    // Binary search over the disjoint, ascending intervals. With 10..12 at node 0 and 20..20 at
    // node 3, gid 12 goes left of 20 and yields 0 + (12 - 10) = 2; gid 15 goes left of 20, then
    // right of 12, and ends with nothing left to search.
    size_t lo = 0;
    size_t count = m_gid_intervals.size();
    while (count > 0) {
        const size_t half = count / 2;
        const HSSI_GID_INTERVAL& middle = m_gid_intervals[lo + half];
        if (gid < middle.first_gid) {
            count = half;
        } else if (gid <= middle.last_gid) {
            return HSSI_NODE_ID{middle.first_node_id.value + (gid - middle.first_gid)};
        } else {
            lo += half + 1;
            count -= half + 1;
        }
    }
    return HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID;
}

// Nodes still waiting for the build and the closure tags' frontier are not part of this sum.
size_t HSSI_ROUTING_GRAPH::get_memory_size() const {
    return m_nodes.capacity() * sizeof(HSSI_ROUTING_GRAPH_NODE) +
           m_gid_intervals.capacity() * sizeof(HSSI_GID_INTERVAL) + m_fanins.capacity() * sizeof(HSSI_NODE_ID) +
           m_fanouts.capacity() * sizeof(HSSI_NODE_ID) + m_bfs_queue->capacity() * sizeof(HSSI_NODE_ID);
}

void HSSI_ROUTING_GRAPH::add_flags(HSSI_NODE_ID id, uint32_t bits) {
    const uint32_t node_id = id.value;
    HSSI_ASSERT(node_id < m_nodes.size());
    m_nodes[node_id].flags |= bits;
}

void HSSI_ROUTING_GRAPH::add_flags_by_gid(DEV_GLOBAL_ID gid, uint32_t bits) {
    const HSSI_NODE_ID node_id = get_node_id(gid);
    // Stricter than the walks, which ignore a gid that is no node: here the caller must know that
    // the gid is in the graph.
    HSSI_ASSERT(node_id != HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID);
    add_flags(node_id, bits);
}

// ----------------------------------------------------------------------------------------
// Walks. Each is breadth-first over m_bfs_queue with a read position. A node is marked when
// it enters the queue, so it enters once and the queue never outgrows the node count; the
// nodes are expanded in the same order as when marking on leaving the queue.
// ----------------------------------------------------------------------------------------

void HSSI_ROUTING_GRAPH::check_visited_set(const HSSI_ROUTING_GRAPH_VISITED_SET* visited_set) const {
    // A set sized for another graph would mark outside its bits.
    HSSI_ASSERT(visited_set->get_max_size() == get_node_count());
}

void HSSI_ROUTING_GRAPH::trace_tag(uint32_t bits, DEV_GLOBAL_ID gid) const {
    hssi_debug_trace("    Set flag %x to RE: %u - %s", bits, gid, element_name_of_gid(gid));
}

// Takes a raw index because the walks also ask for node_index + 1 to find the end of a list; for
// the last node that is the sentinel.
template <bool FANIN> uint32_t HSSI_ROUTING_GRAPH::adjacency_begin(uint32_t node_index) const {
    return FANIN ? m_nodes[node_index].fanin_begin : m_nodes[node_index].fanout_begin;
}

template <bool FANIN> const HSSI_LARGE_ARRAY<HSSI_NODE_ID>& HSSI_ROUTING_GRAPH::adjacency() const {
    return FANIN ? m_fanins : m_fanouts;
}

// Nodes marked by an earlier call are neither tagged nor expanded, so seeds sharing a set cost
// each node one visit in total. For the same reason a set must not be reused for different bits:
// nodes already marked would not receive them.
template <bool FANIN>
void HSSI_ROUTING_GRAPH::tag_closure(DEV_GLOBAL_ID gid, uint32_t bits, HSSI_ROUTING_GRAPH_VISITED_SET* visited_set) {
    HSSI_ASSERT(visited_set != nullptr);
    const HSSI_NODE_ID start = get_node_id(gid);
    if (start == HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID) return;
    check_visited_set(visited_set);
    const bool trace = show_tag_routing_reachability();
    const HSSI_LARGE_ARRAY<HSSI_NODE_ID>& next = adjacency<FANIN>();

    if (visited_set->test_and_set(start)) return;
    if (!trace) {
        // The closure is a set, so it is tagged in node id order (hssi_node_frontier.h).
        if (m_frontier == nullptr) m_frontier = std::make_unique<HSSI_NODE_FRONTIER>(get_node_count());
        HSSI_NODE_FRONTIER& frontier = *m_frontier;
        // The argument is true when the edges this walk follows mostly lead to lower node ids:
        // fan-ins in an ascending graph, or fan-outs in one that is not.
        frontier.begin(FANIN == m_fanouts_ascend);
        frontier.push(start.value);
        frontier.drain([&](uint32_t node_id) {
            m_nodes[node_id].flags |= bits;
            const uint32_t end = adjacency_begin<FANIN>(node_id + 1);
            for (uint32_t j = adjacency_begin<FANIN>(node_id); j < end; ++j)
                if (!visited_set->test_and_set(next[j])) frontier.push(next[j].value);
        });
        return;
    }
    // The trace lists the tagged nodes breadth-first.
    std::vector<HSSI_NODE_ID>& queue = *m_bfs_queue;
    queue.clear();
    queue.push_back(start);
    // Indexed because push_back may reallocate the queue during the loop, which would invalidate
    // iterators and references into it.
    for (size_t i = 0; i < queue.size(); ++i) {
        const HSSI_NODE_ID node_id = queue[i];
        HSSI_ROUTING_GRAPH_NODE& node = m_nodes[node_id.value];
        node.flags |= bits;
        trace_tag(bits, node.gid);
        const uint32_t end = adjacency_begin<FANIN>(node_id.value + 1);
        for (uint32_t j = adjacency_begin<FANIN>(node_id.value); j < end; ++j)
            if (!visited_set->test_and_set(next[j])) queue.push_back(next[j]);
    }
}

void HSSI_ROUTING_GRAPH::tag_fanin_closure(DEV_GLOBAL_ID gid, uint32_t bits,
                                           HSSI_ROUTING_GRAPH_VISITED_SET* visited_set) {
    tag_closure<true>(gid, bits, visited_set);
}

void HSSI_ROUTING_GRAPH::tag_fanout_closure(DEV_GLOBAL_ID gid, uint32_t bits,
                                            HSSI_ROUTING_GRAPH_VISITED_SET* visited_set) {
    tag_closure<false>(gid, bits, visited_set);
}

// Unlike the other walks, this one marks a node when it leaves the queue, since the node's block
// must be looked up first. A node can therefore wait in the queue more than once; the test_and_set
// on leaving drops the repeats.
void HSSI_ROUTING_GRAPH::tag_fanout_closure_in_top_block(DEV_GLOBAL_ID gid, uint32_t bits,
                                                         HSSI_ROUTING_GRAPH_VISITED_SET* visited_set) {
    HSSI_ASSERT(visited_set != nullptr);
    const HSSI_NODE_ID start = get_node_id(gid);
    if (start == HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID) return;
    check_visited_set(visited_set);
    const bool trace = show_tag_routing_reachability();

    std::vector<HSSI_NODE_ID>& queue = *m_bfs_queue;
    queue.clear();
    queue.push_back(start);
    PCC_DYGR_CACHE cache;
    const DYGR_ROUTE_INFO* route_info = cache.get_route_info();
    HSSI_ASSERT(route_info != nullptr);
    const DEV_GLOBAL_ID start_block_gid = route_info->get_blc_place_block_gid(gid);
    // The start must have a placement block, as its top block is the limit for the whole walk.
    HSSI_ASSERT(start_block_gid != DEV_ILLEGAL_GLOBAL_ID);
    const DEV_GLOBAL_ID start_top = cache.get_top_block_gid(start_block_gid);

    for (size_t i = 0; i < queue.size(); ++i) {
        const HSSI_NODE_ID node_id = queue[i];
        HSSI_ROUTING_GRAPH_NODE& node = m_nodes[node_id.value];
        const DEV_GLOBAL_ID block_gid = route_info->get_blc_place_block_gid(node.gid);
        if (block_gid == DEV_ILLEGAL_GLOBAL_ID) continue;  // not marked: another seed may reach it
        const DEV_GLOBAL_ID top = cache.get_top_block_gid(block_gid);
        // Marked even when it lies in another top block, so no later walk sharing the set tags it.
        if (visited_set->test_and_set(node_id) || top != start_top) continue;
        node.flags |= bits;
        if (trace) trace_tag(bits, node.gid);
        // Tests without marking: this only keeps finished nodes out of the queue, and the mark is
        // left to the step that takes the node out.
        for (uint32_t j = node.fanout_begin; j < m_nodes[node_id.value + 1].fanout_begin; ++j)
            if (!visited_set->is_visited(m_fanouts[j])) queue.push_back(m_fanouts[j]);
    }
}

// Changes no flags; the result is the marks themselves. They add up over calls with the same
// vector, and a start already marked ends the call at once, since its fan-ins were covered by the
// walk that marked it.
void HSSI_ROUTING_GRAPH::visit_fanin_closure(DEV_GLOBAL_ID gid, std::vector<bool>* visited_set) const {
    HSSI_ASSERT(visited_set != nullptr);
    const HSSI_NODE_ID start = get_node_id(gid);
    if (start == HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID) return;
    HSSI_ASSERT(visited_set->size() >= get_node_count());

    std::vector<HSSI_NODE_ID>& queue = *m_bfs_queue;
    queue.clear();
    if ((*visited_set)[start.value]) return;
    (*visited_set)[start.value] = true;
    queue.push_back(start);
    for (size_t i = 0; i < queue.size(); ++i) {
        const uint32_t node_id = queue[i].value;
        for (uint32_t j = m_nodes[node_id].fanin_begin; j < m_nodes[node_id + 1].fanin_begin; ++j) {
            const uint32_t fanin = m_fanins[j].value;
            if ((*visited_set)[fanin]) continue;
            (*visited_set)[fanin] = true;
            queue.push_back(m_fanins[j]);
        }
    }
}

// Each path ends at the first node with a collect bit: on S->A->B with the bit on A and B, only A
// is appended. The start is tested like the other nodes, so a start carrying the bit yields just
// its own gid. The list is appended to, not cleared.
template <bool FANIN>
void HSSI_ROUTING_GRAPH::collect_res_with_flags(std::vector<DEV_GLOBAL_ID>* gid_list, DEV_GLOBAL_ID gid,
                                                uint32_t collect_bits, HSSI_ROUTING_GRAPH_VISITED_SET* visited_set,
                                                uint32_t stop_bits) const {
    HSSI_ASSERT(gid_list != nullptr && visited_set != nullptr);
    const HSSI_NODE_ID start = get_node_id(gid);
    if (start == HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID) return;
    check_visited_set(visited_set);
    const HSSI_LARGE_ARRAY<HSSI_NODE_ID>& next = adjacency<FANIN>();

    std::vector<HSSI_NODE_ID>& queue = *m_bfs_queue;
    queue.clear();
    if (visited_set->test_and_set(start)) return;
    queue.push_back(start);
    for (size_t i = 0; i < queue.size(); ++i) {
        const HSSI_NODE_ID node_id = queue[i];
        const HSSI_ROUTING_GRAPH_NODE& node = m_nodes[node_id.value];
        // Tested before the collect bits, so a node carrying both kinds is not collected. It stays
        // marked in the visited set all the same.
        if ((node.flags & stop_bits) != 0) continue;
        if ((node.flags & collect_bits) != 0) {
            gid_list->push_back(node.gid);
            // Not expanding a collected node is what limits the result to the first hits on each
            // path.
            continue;
        }
        const uint32_t end = adjacency_begin<FANIN>(node_id.value + 1);
        for (uint32_t j = adjacency_begin<FANIN>(node_id.value); j < end; ++j)
            if (!visited_set->test_and_set(next[j])) queue.push_back(next[j]);
    }
}

void HSSI_ROUTING_GRAPH::collect_fanin_res_with_flags(std::vector<DEV_GLOBAL_ID>* fanin_re_gid_list, DEV_GLOBAL_ID gid,
                                                      uint32_t collect_bits,
                                                      HSSI_ROUTING_GRAPH_VISITED_SET* visited_set,
                                                      uint32_t stop_bits) const {
    HSSI_ASSERT(fanin_re_gid_list != nullptr && visited_set != nullptr);
    collect_res_with_flags<true>(fanin_re_gid_list, gid, collect_bits, visited_set, stop_bits);
}

void HSSI_ROUTING_GRAPH::collect_fanout_res_with_flags(std::vector<DEV_GLOBAL_ID>* fanout_re_gid_list,
                                                       DEV_GLOBAL_ID gid, uint32_t collect_bits,
                                                       HSSI_ROUTING_GRAPH_VISITED_SET* visited_set,
                                                       uint32_t stop_bits) const {
    HSSI_ASSERT(fanout_re_gid_list != nullptr && visited_set != nullptr);
    collect_res_with_flags<false>(fanout_re_gid_list, gid, collect_bits, visited_set, stop_bits);
}

// Both directions, for the passes of the device information that take the direction as a parameter.
template void HSSI_ROUTING_GRAPH::tag_closure<true>(DEV_GLOBAL_ID, uint32_t, HSSI_ROUTING_GRAPH_VISITED_SET*);
// The template bodies are in this source file, so code elsewhere can link only to the
// instantiations listed here.
template void HSSI_ROUTING_GRAPH::tag_closure<false>(DEV_GLOBAL_ID, uint32_t, HSSI_ROUTING_GRAPH_VISITED_SET*);
template void HSSI_ROUTING_GRAPH::collect_res_with_flags<true>(std::vector<DEV_GLOBAL_ID>*, DEV_GLOBAL_ID, uint32_t,
                                                               HSSI_ROUTING_GRAPH_VISITED_SET*, uint32_t) const;
template void HSSI_ROUTING_GRAPH::collect_res_with_flags<false>(std::vector<DEV_GLOBAL_ID>*, DEV_GLOBAL_ID, uint32_t,
                                                                HSSI_ROUTING_GRAPH_VISITED_SET*, uint32_t) const;
