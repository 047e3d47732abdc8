// The placer device model: hierarchy queries, look-ups and rr-node edges that the builders rely on.
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_payload_index.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "tests/support/internal_error.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace {

// Comparing names instead of pointers keeps the order under test and makes a failed hierarchy
// expectation readable.
std::vector<std::string> names(const std::vector<FPP_LOCATION*>& locations) {
    std::vector<std::string> result;
    for (const FPP_LOCATION* l : locations) result.push_back(l->name());
    return result;
}

// A bank holding two channel clusters that share one PLL (a diamond), each cluster holding a channel.
struct BANK_FIXTURE {
    // The device must stay the first member: members are initialised in declaration order, and the
    // locations below are created from it.
    FPP_DEVICE device;
    // Creation order sets the ids: bank 0, cluster0 1, cluster1 2, channel0 3, channel1 4, pll 5.
    // Tests below rely on these numbers, so a new location belongs after pll.
    FPP_LOCATION* bank = device.create_location(sym("BANK"), "bank");
    FPP_LOCATION* cluster0 = device.create_location(sym("CLUSTER"), "cluster0");
    FPP_LOCATION* cluster1 = device.create_location(sym("CLUSTER"), "cluster1");
    FPP_LOCATION* channel0 = device.create_location(sym("CHANNEL"), "channel0");
    FPP_LOCATION* channel1 = device.create_location(sym("CHANNEL"), "channel1");
    FPP_LOCATION* pll = device.create_location(sym("PLL"), "pll");
    // The order of these calls matters as well. It fixes the child order that the walks follow,
    // and it makes cluster0 the first parent of pll because pll is added there first.
    BANK_FIXTURE() {
        bank->add_child(cluster0);
        bank->add_child(cluster1);
        cluster0->add_child(channel0);
        cluster0->add_child(pll);
        cluster1->add_child(channel1);
        cluster1->add_child(pll);
        cluster1->add_child(pll);  // once only
    }
};

}  // namespace

TEST(FppLocation, HierarchyQueries) {
    BANK_FIXTURE f;
    // Descendants: pre-order in child order, a shared child once, the location itself excluded.
    EXPECT_EQ(names(f.bank->descendants()),
              (std::vector<std::string>{"cluster0", "channel0", "pll", "cluster1", "channel1"}));
    // The type only filters what is returned, not where the walk goes: the channels are found
    // although the clusters above them have another type.
    EXPECT_EQ(names(f.bank->get_descendants(sym("CHANNEL"))), (std::vector<std::string>{"channel0", "channel1"}));
    EXPECT_TRUE(f.pll->get_descendants(FPP_NULL).empty());
    // Ancestors look from the location itself, nearest first, each once.
    EXPECT_EQ(names(f.pll->get_ancestors_with_type(FPP_NULL)),
              (std::vector<std::string>{"pll", "cluster0", "cluster1", "bank"}));
    // The filter applies to the starting location too, so pll drops out here although it heads the
    // unfiltered list. The unfiltered order goes level by level: both clusters come before bank,
    // which a climb along one parent at a time would have placed between them.
    EXPECT_EQ(names(f.pll->get_ancestors_with_type(sym("CLUSTER"))),
              (std::vector<std::string>{"cluster0", "cluster1"}));
    EXPECT_EQ(f.channel0->ancestor(sym("CHANNEL")), f.channel0);
    EXPECT_EQ(f.channel0->ancestor(sym("BANK")), f.bank);
    // pll is a sibling of channel0 under cluster0. Only locations on the way up count.
    EXPECT_EQ(f.channel0->ancestor(sym("PLL")), nullptr);
    // parent(type) is a proper ancestor; parent() the first parent.
    EXPECT_EQ(f.channel0->parent(sym("CHANNEL")), nullptr);
    EXPECT_EQ(f.channel0->parent(sym("BANK")), f.bank);
    EXPECT_TRUE(f.channel0->has_parent(sym("CLUSTER")));
    EXPECT_EQ(f.pll->parent(), f.cluster0);
    // Three add_child() calls named pll, two of them on cluster1. The repeated one must leave no
    // second parent entry, just as it leaves no second child entry in cluster1.
    EXPECT_EQ(f.pll->parents().size(), 2u);
    EXPECT_EQ(f.cluster0->child(sym("PLL")), f.pll);
    EXPECT_EQ(f.cluster0->child(sym("BANK")), nullptr);
    EXPECT_EQ(names(f.cluster1->get_children(FPP_NULL)), (std::vector<std::string>{"channel1", "pll"}));
    EXPECT_INTERNAL_ERROR(f.bank->add_child(f.bank), "child != this");
}

TEST(FppLocation, TypesNamesAndPayloadLookups) {
    BANK_FIXTURE f;
    FPP_SYMBOL extra = sym("EXTRA");
    // channel1 gets the type before bank does, so a list kept in order of typing would start with
    // channel1. The answer follows the ids instead: bank is 0 and channel1 is 4.
    f.channel1->add_type(extra);
    f.bank->add_type(extra);  // an older location gains the type later: creation order still holds
    f.bank->add_type(extra);
    EXPECT_EQ(names(f.device.get_locations(extra)), (std::vector<std::string>{"bank", "channel1"}));
    // type() stays the type given at creation. Later types only join types(), and the repeated
    // EXTRA is not counted twice, which leaves two.
    EXPECT_EQ(f.bank->type(), sym("BANK"));
    EXPECT_EQ(f.bank->types().size(), 2u);
    EXPECT_TRUE(f.device.get_locations(sym("NONE")).empty());
    // This count has to be taken before the twin and the untyped location are created further
    // down.
    EXPECT_EQ(f.device.get_locations().size(), 6u);
    // The position in the full list equals the id, which is 3 for channel0.
    EXPECT_EQ(f.device.get_locations()[3], f.channel0);
    EXPECT_EQ(f.channel0->id(), 3);

    EXPECT_EQ(f.device.get_location("pll"), f.pll);
    EXPECT_EQ(f.device.get_location("nowhere"), nullptr);
    FPP_LOCATION* twin = f.device.create_location(sym("PLL"), "pll");
    EXPECT_EQ(f.device.get_location("pll"), f.pll) << "the first location of a name keeps it";
    EXPECT_NE(twin, f.pll);

    f.pll->set_payload(77);
    EXPECT_EQ(f.device.get_location_by_payload(77), f.pll);
    // Moving from payload 77 to 78 must free the old key, or a stale payload would still lead to
    // pll.
    f.pll->set_payload(78);
    EXPECT_EQ(f.device.get_location_by_payload(77), nullptr);
    EXPECT_EQ(f.device.get_location_by_payload(78), f.pll);
    // A null type is not recorded as a type: type() answers null and types() stays empty instead
    // of holding one null entry.
    FPP_LOCATION* untyped = f.device.create_location(FPP_NULL, "untyped");
    EXPECT_TRUE(untyped->type().is_null());
    EXPECT_TRUE(untyped->types().empty());
}

TEST(FppLocation, Resources) {
    FPP_DEVICE device;
    FPP_LOCATION* location = device.create_location(sym("IO_PAD"), "pad");
    FPP_SYMBOL bonded = sym("HSSI_BONDED_IO_PADS");
    EXPECT_FALSE(location->has_resource(bonded));
    FPP_RESOURCE* resource = FPP_RESOURCE::create_simple(bonded, FPP_VAL(FPP_NULL), 3, 1);
    // The location hands back this same pointer, not a copy, and the second argument is what
    // resource_flag() reads back for it.
    location->add_resource(resource, true);
    EXPECT_TRUE(location->has_resource(bonded));
    EXPECT_EQ(location->resource(bonded), resource);
    EXPECT_EQ(resource->count(), 3);
    EXPECT_EQ(resource->datum(), 1);
    EXPECT_TRUE(resource->value().is_null());
    EXPECT_TRUE(location->resource_flag(resource));
    EXPECT_FALSE(location->has_resource(sym("NEGATIVE_PAD")));
}

TEST(FppRrNode, EdgesStayInStepAndLookupsFollowChanges) {
    FPP_DEVICE device;
    FPP_LOCATION* block = device.create_location(sym("BLOCK"), "block");
    FPP_SYMBOL port = sym("PORT_IN");
    // A node made on a location is filed there under its port symbol, while a node made on the
    // device alone has no location and a null type.
    FPP_RR_NODE* in = FPP_RR_NODE::create(block, port, false, true);
    FPP_RR_NODE* wire = FPP_RR_NODE::create(&device, true);
    FPP_RR_NODE* crossbar = FPP_RR_NODE::create(&device, true);

    EXPECT_EQ(in->capacity(), 1);
    EXPECT_EQ(wire->capacity(), 1);
    EXPECT_EQ(in->location(), block);
    EXPECT_EQ(in->type(), port);
    EXPECT_EQ(wire->location(), nullptr);
    EXPECT_TRUE(wire->type().is_null());
    EXPECT_EQ(block->rr_node(port), in);
    EXPECT_EQ(block->rr_node(sym("OTHER")), nullptr);
    EXPECT_EQ(block->rr_nodes(), std::vector<FPP_RR_NODE*>{in});

    // A crossbar of capacity 2 drives its port twice: parallel edges are kept on both sides.
    wire->add_fanout(crossbar);
    // The capacity starts at 1 and is set separately from the edges. The two parallel edges below
    // must survive as two entries in fanout() and in fanin(), so neither side may drop duplicates.
    crossbar->set_capacity(2);
    crossbar->add_fanout(in);
    crossbar->add_fanout(in);
    EXPECT_EQ(crossbar->fanout(), (std::vector<FPP_RR_NODE*>{in, in}));
    EXPECT_EQ(in->fanin(), (std::vector<FPP_RR_NODE*>{crossbar, crossbar}));
    EXPECT_EQ(crossbar->fanin(), std::vector<FPP_RR_NODE*>{wire});
    EXPECT_TRUE(wire->has_fanout(crossbar));
    // The edge runs from wire to crossbar only; has_fanout() does not answer for the opposite
    // direction.
    EXPECT_FALSE(crossbar->has_fanout(wire));

    wire->set_payload(500);
    EXPECT_EQ(device.get_rr_node_by_payload(500), wire);
    EXPECT_EQ(device.get_rr_node_by_payload(501), nullptr);
    wire->set_payload(501);
    EXPECT_EQ(device.get_rr_node_by_payload(500), nullptr);
    EXPECT_EQ(device.get_rr_node_by_payload(501), wire);

    crossbar->set_name("block_input_crossbar_0");
    EXPECT_EQ(device.get_rr_node("block_input_crossbar_0"), crossbar);
    // The look-up just before has already used the name index, so this rename must update it in
    // place. Names given before the first query are tested separately below.
    crossbar->set_name("renamed");
    EXPECT_EQ(device.get_rr_node("block_input_crossbar_0"), nullptr);

    FPP_SYMBOL no_cross_bar = sym("NO_CROSS_BAR");
    // Unlike the types of a location, attributes are not merged: the second call adds to the
    // count.
    crossbar->add_attribute(no_cross_bar);
    crossbar->add_attribute(no_cross_bar);
    EXPECT_TRUE(crossbar->has_attribute(no_cross_bar));
    EXPECT_EQ(crossbar->attribute_count(no_cross_bar), 2) << "one entry per call";
    EXPECT_INTERNAL_ERROR(wire->add_fanout(nullptr), "to != NULL");
}

// Edge lists keep a few neighbours in place and move to the heap past them: order, parallel edges and
// the wiping of a node must not depend on where a list lives.
TEST(FppRrNode, EdgeListsKeepOrderAcrossTheirGrowthAndWipes) {
    FPP_DEVICE device;
    FPP_RR_NODE* hub = FPP_RR_NODE::create(&device, true);
    std::vector<FPP_RR_NODE*> targets;
    // Nine targets plus one parallel edge give ten entries, enough to pass the inline room that
    // the test places around the third target.
    for (int i = 0; i < 9; ++i) targets.push_back(FPP_RR_NODE::create(&device, true));
    std::vector<FPP_RR_NODE*> expected;
    for (size_t i = 0; i < targets.size(); ++i) {
        hub->add_fanout(targets[i]);
        expected.push_back(targets[i]);
        if (i == 2) {  // a parallel edge right where the list leaves its inline room
            hub->add_fanout(targets[i]);
            expected.push_back(targets[i]);
        }
        // The comparison runs after every target, so a loss or swap is reported at the step where
        // it happens. After i == 2 the list holds four entries, with targets[2] in the last two
        // places.
        ASSERT_EQ(hub->fanout(), expected) << "after " << i + 1 << " targets";
    }
    // Edges back to the hub fill its fan-in as well, so the wipes below have to clean lists in
    // both directions.
    for (FPP_RR_NODE* target : targets) target->add_fanout(hub);
    EXPECT_EQ(hub->fanin(), targets);

    // Wiping one target must reach into the hub's lists: its fan-out shrinks from ten entries to
    // eight and its fan-in from nine to eight.
    targets[2]->wipe();
    expected.erase(std::remove(expected.begin(), expected.end(), targets[2]), expected.end());
    EXPECT_EQ(hub->fanout(), expected) << "both parallel edges go, the others keep their order";
    EXPECT_EQ(hub->fanin().size(), targets.size() - 1);
    EXPECT_TRUE(targets[2]->fanout().empty());
    EXPECT_TRUE(targets[2]->fanin().empty());

    // The hub was the only neighbour of the targets, so after this wipe all their lists are empty,
    // including those of the target wiped earlier.
    hub->wipe();
    EXPECT_TRUE(hub->fanout().empty());
    for (FPP_RR_NODE* target : targets) {
        EXPECT_TRUE(target->fanin().empty());
        EXPECT_TRUE(target->fanout().empty());
    }
}

// Names given before the first name query: the first node given a name keeps it, whatever the creation
// order, and a renamed node hands its old name back.
TEST(FppDevice, NameLookUpsFollowTheNamingOrder) {
    FPP_DEVICE device;
    FPP_RR_NODE* older = FPP_RR_NODE::create(&device, true);
    FPP_RR_NODE* newer = FPP_RR_NODE::create(&device, true);
    FPP_RR_NODE* other = FPP_RR_NODE::create(&device, true);
    // The younger node takes the name first. An index filled in creation order at the first query
    // would wrongly give the name to older.
    newer->set_name("shared");
    older->set_name("shared");
    other->set_name("other");
    // No query has run yet, so the name "other" has to be given up even though it was never looked
    // up.
    other->set_name("renamed");
    EXPECT_EQ(device.get_rr_node("shared"), newer);
    EXPECT_EQ(device.get_rr_node("other"), nullptr);
    EXPECT_EQ(device.get_rr_node("renamed"), other);
    EXPECT_EQ(device.get_rr_node(""), nullptr);
    // older still carries the name "shared" but does not inherit it: once the holder is renamed,
    // the look-up finds nothing.
    newer->set_name("again");
    EXPECT_EQ(device.get_rr_node("shared"), nullptr);
    EXPECT_EQ(device.get_rr_node("again"), newer);

    FPP_LOCATION* first = device.create_location(sym("BLOCK"), "twin");
    // This query comes before the next two locations are created, so the index must take in later
    // arrivals: "late" is found, and the second "twin" does not displace the first.
    EXPECT_EQ(device.get_location("twin"), first);
    device.create_location(sym("BLOCK"), "twin");
    FPP_LOCATION* late = device.create_location(sym("BLOCK"), "late");
    EXPECT_EQ(device.get_location("twin"), first);
    EXPECT_EQ(device.get_location("late"), late);
}

// The flat payload index against a plain map under a random mix of assignments and removals on
// clustered ids, so that removals shift entries of long probe runs.
TEST(FppDevice, PayloadIndexAgreesWithAPlainMap) {
    // With 64 objects and up to 300 payloads per range, one object is often held under several
    // payloads at once, so removing one entry must not disturb the others.
    std::vector<int> objects(64);
    FPP_PAYLOAD_INDEX<int> index;
    std::map<FPP_PAYLOAD, int*> plain;
    // The fixed seed repeats the same sequence on each run, so a reported step number can be
    // reproduced.
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        // The range changes every 5000 steps. Steps 0 to 4999 use ids 0 to 299; at step 7000, 7000
        // / 5000 is 1, so ids are multiples of 1024 up to 306176. Entries of the earlier range
        // stay in while the other is in use.
        const FPP_PAYLOAD payload = FPP_PAYLOAD(random() % 300) * ((step / 5000) % 2 == 0 ? 1 : 1024);
        int* object = &objects[random() % objects.size()];
        if (random() % 3 == 0) {
            // An erase counts only when the payload currently maps to this very object. The map
            // mirrors that with its own test, so a mismatched erase must leave the entry alone.
            index.erase(payload, object);
            auto it = plain.find(payload);
            if (it != plain.end() && it->second == object) plain.erase(it);
        } else {
            index.assign(payload, object);
            plain[payload] = object;
        }
        // The probe is drawn anew, so absent payloads are asked for as well as present ones,
        // besides the one just changed.
        const FPP_PAYLOAD probe = FPP_PAYLOAD(random() % 300) * ((step / 5000) % 2 == 0 ? 1 : 1024);
        auto it = plain.find(probe);
        ASSERT_EQ(index.find(probe), it == plain.end() ? nullptr : it->second) << "step " << step;
    }
    // The last sweep asks for all surviving entries, including those of the range that the final
    // steps no longer probe.
    for (const auto& [payload, object] : plain) EXPECT_EQ(index.find(payload), object);
}

TEST(FppDevice, WriteDumpsLocationsAndNodes) {
    FPP_DEVICE device;
    FPP_LOCATION* block = device.create_location(sym("BLOCK"), "block_a");
    FPP_RR_NODE* node = FPP_RR_NODE::create(block, sym("PORT_IN"), false, true);
    node->set_name("node_a");
    std::string path = testing::TempDir() + "fpp_device_dump.txt";
    ASSERT_TRUE(device.write(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Only the presence of the names is checked, which leaves the layout of the dump free to
    // change.
    EXPECT_NE(text.str().find("block_a"), std::string::npos);
    EXPECT_NE(text.str().find("node_a"), std::string::npos);
    std::remove(path.c_str());
    EXPECT_FALSE(device.write("/nonexistent-dir/x/device.txt"));
}
