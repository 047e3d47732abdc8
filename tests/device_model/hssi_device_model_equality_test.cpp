// The device model's results must not depend on how they are computed: the routing graph (gids,
// flags, fan-ins and fan-outs in order), the port model, the reachability tags and the placer's
// device are hashed on generated parts of each family, with a small fabric (sparse gid range)
// and a larger one (dense gid range), and compared with the figures of the plain algorithms.
// The port-group walks (every port RE type's group, one walk memory shared by all) and the
// any-port reachability tags are also recomputed here by plain walks over the built graph.
#include "device_model/hssi_device_builder.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_fpp_device_builder_if.h"
#include "device_model/hssi_port_group_walk.h"
#include "device_model/hssi_port_names.h"
#include "device_model/hssi_routing_graph.h"
#include "device_model/hssi_routing_graph_visited_set.h"

#include "foundation/hssi_element_enum_set.h"
#include "foundation/hssi_fpp_common_symbols.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using GRAPH = HSSI_ROUTING_GRAPH;

// A 64-bit FNV-1a hash fed one byte at a time. The result depends on the order of the add calls,
// so reordering or adding a field in the functions below changes the figures stored with the test
// cases.
struct HASH {
    uint64_t value = 0xcbf29ce484222325ull;
    void add(uint64_t v) {
        // Bytes go in from the lowest up by shifting, which makes the result independent of the
        // host's byte order. For 0x0102 the loop feeds 0x02, then 0x01, then six zero bytes.
        for (int i = 0; i < 8; ++i) {
            value ^= (v >> (8 * i)) & 0xff;
            value *= 0x100000001b3ull;
        }
    }
    void add(const std::string& s) {
        // The length goes in first so that "ab" followed by "c" does not hash like "a" followed by
        // "bc".
        add(s.size());
        // With a signed char, a byte above 0x7f would be sign-extended and flip the upper bits of
        // value too.
        for (unsigned char c : s) {
            value ^= c;
            value *= 0x100000001b3ull;
        }
    }
    void add(const HINF_ELEMENT_IPORT_INFO& p) {
        add(p.m_element), add(static_cast<uint64_t>(p.m_port_type)), add(p.m_port_index);
    }
    void add(const HINF_ELEMENT_OPORT_INFO& p) {
        add(p.m_element), add(static_cast<uint64_t>(p.m_port_type)), add(p.m_port_index);
    }
    // The size marks where one set ends: {1}, {2, 3} and {1, 2}, {3} would otherwise feed the same
    // bytes. std::set iterates in sorted order, so insertion order has no influence.
    template <typename T> void add_set(const std::set<T>& s) {
        add(s.size());
        for (const T& e : s) add(e);
    }
    template <typename K, typename V> void add_map_of_sets(const std::map<K, std::set<V>>& m) {
        add(m.size());
        for (const auto& [k, v] : m) add(k), add_set(v);
    }
};

// Fan-ins and fan-outs are hashed as node ids in stored order. A graph with the same edges but
// other node numbers or another edge order gives a different figure, and so does a changed
// reachability tag, since tags are part of the flags.
uint64_t graph_hash(const GRAPH& g) {
    HASH h;
    h.add(g.get_node_count());
    for (uint32_t n = 0; n < g.get_node_count(); ++n) {
        const HSSI_NODE_ID id{n};
        h.add(g.get_gid(id)), h.add(g.get_flags(id));
        h.add(g.get_fanin_size(id));
        for (uint32_t k = 0; k < g.get_fanin_size(id); ++k) h.add(g.get_fanin(id, k).value);
        h.add(g.get_fanout_size(id));
        for (uint32_t k = 0; k < g.get_fanout_size(id); ++k) h.add(g.get_fanout(id, k).value);
    }
    return h.value;
}

uint64_t port_model_hash(const HSSI_DEVICE_INFO& info) {
    HASH h;
    for (const auto* records : {&info.iport_re_info_array(), &info.oport_re_info_array()}) {
        h.add(records->size());
        // The port type is left out here because output records hold it as an interned symbol;
        // port types enter the hash through the maps below.
        for (const HSSI_PORT_RE_INFO& r : *records) h.add(r.m_re_gid), h.add(r.m_block_gid), h.add(r.m_port_index);
    }
    h.add_map_of_sets(info.oport_dst_iport_set_map());
    h.add_map_of_sets(info.iport_src_oport_set_map());
    h.add_map_of_sets(info.te_test_atom_oport_dst_iport_set_map());
    h.add_map_of_sets(info.te_test_atom_iport_src_oport_set_map());
    // Output-port types are interned symbols; their types are hashed instead.
    for (const auto* m : {&info.oports_driving_core(), &info.te_test_atom_oports_reaching_io()}) {
        h.add(m->size());
        for (const auto& [element, ports] : *m) {
            h.add(element);
            for (const auto& [symbol, index] : ports)
                h.add(static_cast<uint64_t>(hssi_oport_symbol_to_type(symbol))), h.add(index);
        }
    }
    // Input types are stored as plain type numbers, so unlike the output types above they need no
    // translation.
    h.add(info.iports_driven_by_core().size());
    for (const auto& [element, ports] : info.iports_driven_by_core()) {
        h.add(element);
        for (const auto& [type, index] : ports) h.add(static_cast<uint64_t>(type)), h.add(index);
    }
    h.add_set(info.logical_bundle_oports());
    h.add_set(info.logical_bundle_iports());
    // The shared sets are hashed in the order the merge stored them, so a change in that order
    // shows up even when the contents stay the same.
    for (const auto& s : info.shared_iport_sets()) h.add_set(s);
    h.add_set(info.unique_oport_mappings());
    h.add_set(info.unique_iport_mappings());
    h.add_set(info.oports_to_dcm());
    h.add_set(info.iports_from_dcm());
    h.add_set(info.te_test_atom_oports_to_dcm());
    h.add_set(info.te_test_atom_iports_from_dcm());
    return h.value;
}

struct SHAPE {
    SYNTH_XCVR_FAMILY family;
    int strips;
    int channels;
    int fabric;  // columns and rows
    int tracks;
    // The figures of the plain algorithms.
    uint64_t graph;
    // Compared with port_model_hash(), which covers the port records, the port maps, the bundles
    // and the shared sets.
    uint64_t port_model;
    // Compared with placer_hash(), which covers the text that the finished FPP_DEVICE writes to a
    // file.
    uint64_t placer;
};

// GoogleTest uses this operator to print the parameter of a failing case. After the family tag the
// first case reads 2x6 fabric 4x4x2: strips by channels, then columns, rows and tracks.
std::ostream& operator<<(std::ostream& os, const SHAPE& s) {
    return os << synth_xcvr_family_table(s.family).tag << " " << s.strips << "x" << s.channels << " fabric " << s.fabric
              << "x" << s.fabric << "x" << s.tracks;
}

struct BUILT_PART {
    explicit BUILT_PART(const SHAPE& s) {
        SYNTH_XCVR_PART_SHAPE shape;
        shape.family = s.family;
        shape.strips = s.strips;
        shape.channels_per_strip = s.channels;
        shape.fabric_columns = shape.fabric_rows = s.fabric;
        shape.fabric_tracks = s.tracks;
        part = synth_make_xcvr_device(shape);
        part->make_current();
        data = std::make_unique<HINF_DEVICE_DATA>(part->device_data);
        HSSI_ELEMENT_ENUM_SET elements;
        // Every element the symbol table lists is modelled, so the hashes are not limited to a
        // hand-picked set of blocks.
        for (DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) elements.insert(element);
        info = std::make_unique<HSSI_DEVICE_INFO>(&part->device.device(), data.get(), 1, true);
        info->init(elements, false);
    }

    uint64_t placer_hash() {
        FPP_DEVICE device;
        PCC_MODULE module;
        PCC_DIE_GID_INFO gid_info(info->get_die_info());
        const HSSI_FPP_COMMON_SYMBOLS symbols;
        pcc_module_set_fpp_device(module, &device);
        pcc_module_set_gid_info(module, &gid_info);
        {
            // The sink and the builder live in an inner block, so their destructors have run
            // before the device is written out.
            HSSI_FPP_DEVICE_BUILDER_IF sink(data.get(), info.get(), &module, &symbols, &device, true, true, true);
            HSSI_DEVICE_BUILDER builder(data.get(), info.get(), &sink, true);
            EXPECT_TRUE(builder.build());
        }
        // The process id keeps test processes running side by side from writing the same file.
        // Cases within one process run one after another and can reuse the name.
        const std::string path = ::testing::TempDir() + "placer_device_" + std::to_string(getpid()) + ".txt";
        EXPECT_TRUE(device.write(path));
        std::ifstream in(path);
        // The extra parentheses around the first iterator are needed; without them the line would
        // declare a function named text.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::remove(path.c_str());
        HASH h;
        h.add(text);
        return h.value;
    }

    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
    std::unique_ptr<HINF_DEVICE_DATA> data;
    // Declared last so that it is destroyed first, because it was given raw pointers to the device
    // in part and to data.
    std::unique_ptr<HSSI_DEVICE_INFO> info;
};

// A plain breadth-first walk that collects the first nodes with a collect bit on each path from
// the seeds, as a set.
template <bool FANIN>
std::set<uint32_t> plain_collect(const GRAPH& g, const std::vector<uint32_t>& seeds, uint32_t collect_bits) {
    std::vector<bool> seen(g.get_node_count(), false);
    std::vector<HSSI_NODE_ID> queue;
    for (uint32_t gid : seeds) {
        const HSSI_NODE_ID n = g.get_node_id(gid);
        // Seeds arrive as gids. Those without a node are skipped, and marking at push time keeps a
        // node from being queued twice.
        if (n != HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID && !seen[n.value]) seen[n.value] = true, queue.push_back(n);
    }
    std::set<uint32_t> collected;
    // The loop runs by index because push_back may reallocate the queue, which would invalidate
    // iterators and references; n is a copy for the same reason.
    for (size_t i = 0; i < queue.size(); ++i) {
        const HSSI_NODE_ID n = queue[i];
        // A collected node is not expanded, so ports lying behind it are found only if another
        // path leads to them. The test applies to seeds as well: a seed with a collect bit is
        // collected and ends its walk at once.
        if ((g.get_flags(n) & collect_bits) != 0) {
            collected.insert(g.get_gid(n));
            continue;
        }
        const uint32_t size = FANIN ? g.get_fanin_size(n) : g.get_fanout_size(n);
        for (uint32_t k = 0; k < size; ++k) {
            const HSSI_NODE_ID m = FANIN ? g.get_fanin(n, k) : g.get_fanout(n, k);
            if (!seen[m.value]) seen[m.value] = true, queue.push_back(m);
        }
    }
    return collected;
}

// The nodes of the union of the closures from the seeds.
template <bool FANIN> std::vector<bool> plain_closure(const GRAPH& g, const std::vector<uint32_t>& seed_nodes) {
    // Unlike plain_collect(), this takes node indexes instead of gids and has no stopping flag, so
    // it marks the seeds and everything that can be reached from them.
    std::vector<bool> seen(g.get_node_count(), false);
    std::vector<uint32_t> queue;
    for (uint32_t n : seed_nodes)
        if (!seen[n]) seen[n] = true, queue.push_back(n);
    for (size_t i = 0; i < queue.size(); ++i) {
        const HSSI_NODE_ID n{queue[i]};
        const uint32_t size = FANIN ? g.get_fanin_size(n) : g.get_fanout_size(n);
        for (uint32_t k = 0; k < size; ++k) {
            const HSSI_NODE_ID m = FANIN ? g.get_fanin(n, k) : g.get_fanout(n, k);
            if (!seen[m.value]) seen[m.value] = true, queue.push_back(m.value);
        }
    }
    return seen;
}

class DEVICE_MODEL_EQUALITY : public ::testing::TestWithParam<SHAPE> {};

}  // namespace

TEST_P(DEVICE_MODEL_EQUALITY, MatchesThePlainAlgorithms) {
    const SHAPE& s = GetParam();
    BUILT_PART built(s);
    const HSSI_DEVICE_INFO& info = *built.info;
    const GRAPH& g = info.get_routing_graph();

    EXPECT_EQ(graph_hash(g), s.graph) << std::hex << "0x" << graph_hash(g);
    EXPECT_EQ(port_model_hash(info), s.port_model) << std::hex << "0x" << port_model_hash(info);
    // Kept in a variable because computing it builds the placer's device and goes through a file.
    // The two hashes above are computed again for the message, but only when their check fails.
    const uint64_t placer = built.placer_hash();
    EXPECT_EQ(placer, s.placer) << std::hex << "0x" << placer;

    // Every port RE's walk and every element's walk over all its port REs, against the plain walk.
    std::map<uint32_t, std::vector<uint32_t>> oport_groups;
    std::map<uint32_t, std::vector<uint32_t>> iport_groups;
    // The key packs type and index into one number, so type 5 with index 2 gives 5122; keys stay
    // distinct while indexes are below 1024. The element is not part of the key, so ports of
    // different elements can share a group.
    for (const HSSI_PORT_RE_INFO& r : info.oport_re_info_array())
        oport_groups[r.m_port_type * 1024u + r.m_port_index].push_back(r.m_re_gid);
    for (const HSSI_PORT_RE_INFO& r : info.iport_re_info_array())
        iport_groups[r.m_port_type * 1024u + r.m_port_index].push_back(r.m_re_gid);
    // One walk object serves all the groups in both directions, so marks left over from one group
    // would show up as missing nodes in a later one.
    HSSI_PORT_GROUP_WALK walk(g, GRAPH::section_bit(1));
    std::vector<DEV_GLOBAL_ID> gids;
    // Guards against an empty success: if neither walk found a port anywhere, all the comparisons
    // below would still agree.
    size_t reached = 0;
    for (const auto& [key, seeds] : oport_groups) {
        const std::set<uint32_t> plain = plain_collect<false>(g, seeds, GRAPH::BLOCK_IPORT_RE);
        reached += plain.size();
        walk.collect<false>(seeds, GRAPH::BLOCK_IPORT_RE, &gids);
        EXPECT_EQ(std::set<uint32_t>(gids.begin(), gids.end()), plain) << "output group " << key;
        // The set comparison above hides repeats. Comparing the sizes shows that the walk lists a
        // gid once and that nothing from the previous group is left in gids.
        EXPECT_EQ(gids.size(), plain.size()) << "output group " << key;
    }
    // The mirror case: starting from input ports, the walk follows fan-ins back to the output port
    // REs.
    for (const auto& [key, seeds] : iport_groups) {
        const std::set<uint32_t> plain = plain_collect<true>(g, seeds, GRAPH::BLOCK_OPORT_RE);
        reached += plain.size();
        walk.collect<true>(seeds, GRAPH::BLOCK_OPORT_RE, &gids);
        EXPECT_EQ(std::set<uint32_t>(gids.begin(), gids.end()), plain) << "input group " << key;
        EXPECT_EQ(gids.size(), plain.size()) << "input group " << key;
    }
    EXPECT_GT(reached, 0u);

    // The any-port tags are the closures of every enabled port RE and the core-interface seeds.
    const DEV_DIE_INFO* die = info.get_die_info();
    std::vector<uint32_t> iport_seeds;
    std::vector<uint32_t> oport_seeds;
    for (uint32_t n = 0; n < g.get_node_count(); ++n) {
        // The core-interface nodes facing the same way as the ports.
        if ((g.get_flags(HSSI_NODE_ID{n}) & GRAPH::PERIPH_TO_PLD_OPORT) != 0) iport_seeds.push_back(n);
        // Nodes entered from the core act as sources for the forward walk, just as output ports
        // do. Nodes that exit to the core act as destinations and seed the backward walk along
        // with the input ports.
        if ((g.get_flags(HSSI_NODE_ID{n}) & GRAPH::PLD_TO_PERIPH_IPORT) != 0) oport_seeds.push_back(n);
    }
    // Ports of disabled blocks are not seeds, and neither are port REs without a graph node. A
    // disabled block's port RE can still be tagged when a walk from another seed reaches it.
    for (const HSSI_PORT_RE_INFO& r : info.iport_re_info_array())
        if (die->is_global_id_enabled(r.m_block_gid) && g.get_node_id(r.m_re_gid) != HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID)
            iport_seeds.push_back(g.get_node_id(r.m_re_gid).value);
    for (const HSSI_PORT_RE_INFO& r : info.oport_re_info_array())
        if (die->is_global_id_enabled(r.m_block_gid) && g.get_node_id(r.m_re_gid) != HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID)
            oport_seeds.push_back(g.get_node_id(r.m_re_gid).value);
    const std::vector<bool> any_i = plain_closure<true>(g, iport_seeds);
    const std::vector<bool> any_o = plain_closure<false>(g, oport_seeds);
    // Differences are counted and checked once after the loop, so a wrong tag on a large part
    // gives one failure instead of one for each node.
    size_t mismatches = 0;
    size_t tagged = 0;
    for (uint32_t n = 0; n < g.get_node_count(); ++n) {
        const uint32_t flags = g.get_flags(HSSI_NODE_ID{n});
        mismatches += any_i[n] != ((flags & GRAPH::REACHABLE_BY_ANY_IPORT) != 0);
        mismatches += any_o[n] != ((flags & GRAPH::REACHABLE_BY_ANY_OPORT) != 0);
        // The transceiver-port closures lie within the any-port closures.
        mismatches += (flags & GRAPH::REACHABLE_BY_HSSI_IPORT) != 0 && !any_i[n];
        // This tests containment in one direction only: an any-port tag without a transceiver tag
        // is valid, the reverse is not.
        mismatches += (flags & GRAPH::REACHABLE_BY_HSSI_OPORT) != 0 && !any_o[n];
        tagged += any_i[n] + any_o[n];
    }
    EXPECT_EQ(mismatches, 0u);
    // Without at least one tagged node the zero mismatches would say nothing.
    EXPECT_GT(tagged, 0u);
}

// The values are family, strips, channels, fabric size and tracks, followed by the graph, port
// model and placer figures. The three families run first with a 4x4 fabric, then with 48x48. When
// a result is meant to change, the failing check prints the new figure in hexadecimal.
INSTANTIATE_TEST_SUITE_P(
    GeneratedParts, DEVICE_MODEL_EQUALITY,
    ::testing::Values(
        SHAPE{SYNTH_XCVR_FAMILY::ZB, 2, 6, 4, 2, 0x82ccbb9a1afd9f2b, 0xb567463c6aaf886b, 0x063207bada686c93},
        SHAPE{SYNTH_XCVR_FAMILY::ZC, 2, 6, 4, 2, 0x29467bf98d2ad9e1, 0xff502948a798c4bb, 0x2be96d4a5c6da3be},
        SHAPE{SYNTH_XCVR_FAMILY::ZE, 2, 6, 4, 2, 0x6a6e42af1e353670, 0x3a727350bddedabb, 0xc03269d98e982440},
        SHAPE{SYNTH_XCVR_FAMILY::ZB, 4, 9, 48, 4, 0x65241b045e0334c0, 0x99551ebbf9fc6ef6, 0x448050398d6dee78},
        SHAPE{SYNTH_XCVR_FAMILY::ZC, 4, 9, 48, 4, 0xcf204e947ecd8535, 0xef406bf17f40f74a, 0x3d33030a6e4013ae},
        SHAPE{SYNTH_XCVR_FAMILY::ZE, 4, 9, 48, 4, 0x7142755049a0499f, 0xa43409ccebefed4d, 0xf3b39702bb4b2c05}),
    CASE_NAME());
