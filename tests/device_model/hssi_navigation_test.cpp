// The shared navigation queries: name matching, descendant and linked-cell look-ups, and the forward
// and backward routing walks with their limits.
#include "device_model/hssi_navigation.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "tests/support/internal_error.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order of the list, so a comparison with the result also checks the order in which
// locations were found or sorted, and a location reported twice shows up as a repeated name.
std::vector<std::string> names(const std::vector<FPP_LOCATION*>& locations) {
    std::vector<std::string> result;
    for (const FPP_LOCATION* l : locations) result.push_back(l->name());
    return result;
}

// A small routing graph built a line at a time.
struct ROUTING {
    // The locations and wires of one graph are created on this device. Tests that loop over graph
    // sizes declare a new ROUTING in each pass, so no node or edge carries over.
    FPP_DEVICE device;
    FPP_LOCATION* loc(const char* type, const char* name) { return device.create_location(sym(type), name); }
    // Each port gets the same two flags, so ports of one location differ only in their name and in
    // the edges a test adds.
    FPP_RR_NODE* port(FPP_LOCATION* location, const char* port_name) {
        return FPP_RR_NODE::create(location, sym(port_name), false, true);
    }
    FPP_RR_NODE* wire() { return FPP_RR_NODE::create(&device, true); }
    // A chain of `count` wires from `from`; returns the last one (or `from` when count is 0).
    FPP_RR_NODE* chain(FPP_RR_NODE* from, int count) {
        // Each edge runs from the older node to the newer one. With `from` at depth 0, the
        // returned wire lies at depth `count`, which is what the depth tests count on.
        for (int i = 0; i < count; ++i) {
            FPP_RR_NODE* next = wire();
            from->add_fanout(next);
            from = next;
        }
        return from;
    }
};

}  // namespace

// Without ends_with, the text may stand anywhere in the name. With it, the first occurrence must
// also be the one that closes the name; a later occurrence at the end does not count.
TEST(HssiNavigation, StringMatchingRules) {
    struct CASE {
        const char* name;
        const char* text;
        bool ends_with;
        bool expected;
    };
    // With ends_with, "XTX_CGB" matches because TX_CGB is first found at 1 and 1 + 6 is the name's
    // length, 7. "ABAB" fails because AB is first found at 0 and ends at 2, not 4. By the same sum
    // an empty text, found at 0, closes only an empty name. The last row has a text longer than
    // the name, which must come out as no match.
    const CASE cases[] = {
        {"XTX_CGB", "TX_CGB", true, true},
        {"TX_CGB_TX_CGB", "TX_CGB", true, false},
        {"ABAB", "AB", true, false},
        {"ABAB", "AB", false, true},
        {"HSSI_PMA_TX", "PMA", false, true},
        {"HSSI_PMA_TX", "PMA", true, false},
        {"HSSI_PMA_TX", "RX", false, false},
        {"", "", true, true},
        {"X", "", true, false},
        {"X", "", false, true},
        {"TX", "HSSI_TX", true, false},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(hssi_string_contains_or_ends_with(c.name, c.text, c.ends_with), c.expected)
            << c.name << " / " << c.text << " / " << c.ends_with;
}

// The three children are added in the order pad_n, buffer, pad_p, and the look-up returns the
// first acceptable one. The "(n)" pad comes first on purpose: if it were not skipped, both calls
// on "IO_PAD" would return it.
TEST(HssiNavigation, FindDescendantCellSkipsNegativeHalves) {
    FPP_DESIGN design;
    auto cell = [&](const char* type, const char* name) {
        FPP_CELL* c = FPP_CELL::create(&design, nullptr);
        c->set_type(sym(type));
        c->set_name(name);
        return c;
    };
    FPP_CELL* top = cell("HSSI_CHANNEL", "top");
    FPP_CELL* pad_n = cell("IO_PAD", "rx_pin(n)");
    FPP_CELL* pad_p = cell("IO_PAD", "rx_pin");
    FPP_CELL* buffer = cell("IO_PAD_BUFFER", "buffer");
    top->add_child(pad_n);
    top->add_child(buffer);
    top->add_child(pad_p);
    // The exact-ending form passes over "IO_PAD_BUFFER", which contains IO_PAD but does not end in
    // it, and so gets to pad_p.
    EXPECT_EQ(hssi_find_descendant_cell_of_type(top, "IO_PAD", true), pad_p);
    // Here containing the text is enough, so buffer is taken before pad_p is looked at. pad_n is
    // skipped in this mode too.
    EXPECT_EQ(hssi_find_descendant_cell_of_type(top, "IO_PAD", false), buffer);
    EXPECT_EQ(hssi_find_descendant_cell_of_type(top, "PLL", false), nullptr);
    EXPECT_EQ(hssi_find_descendant_cell_of_type(nullptr, "IO_PAD", true), nullptr);
}

TEST(HssiNavigation, CellTypeContains) {
    FPP_DESIGN design;
    FPP_CELL* c = FPP_CELL::create(&design, nullptr);
    c->set_type(sym("HSSI_PMA_TX_CGB"));
    EXPECT_TRUE(hssi_cell_type_contains(c, "TX_CGB"));
    EXPECT_TRUE(hssi_cell_type_contains(c, "PMA_TX"));
    EXPECT_FALSE(hssi_cell_type_contains(c, "RX"));
    // An empty text is contained in any type name, so false here can only come from the missing
    // cell.
    EXPECT_FALSE(hssi_cell_type_contains(nullptr, ""));
}

// The tree is top -> first -> second, with two_types and twice as later children of top. Since the
// last match wins, these two are placed after second: if either were accepted, it would replace
// the expected answer.
TEST(HssiNavigation, LeafLocationIsTheLastSingleTypedMatch) {
    FPP_DEVICE device;
    FPP_LOCATION* top = device.create_location(sym("HSSI_CHANNEL"), "top");
    FPP_LOCATION* first = device.create_location(sym("HSSI_PMA_TX_CGB"), "first");
    FPP_LOCATION* second = device.create_location(sym("TX_CGB"), "second");
    // Its first type ends in TX_CGB and would match alone; the second type added below rules it
    // out.
    FPP_LOCATION* two_types = device.create_location(sym("HSSI_TX_CGB"), "two_types");
    two_types->add_type(sym("OTHER"));
    // TX_CGB first occurs at the start of this type, so it fails the same first-occurrence rule as
    // in the string table.
    FPP_LOCATION* twice = device.create_location(sym("TX_CGB_TX_CGB"), "twice");
    top->add_child(first);
    first->add_child(second);
    top->add_child(two_types);
    top->add_child(twice);
    EXPECT_EQ(hssi_find_leaf_location_of_type(top, "TX_CGB"), second);
    EXPECT_EQ(hssi_find_leaf_location_of_type(first, "TX_CGB"), second) << "the location itself is no leaf of it";
    // second has a matching type but no children, so a null result proves that the search covers
    // only what lies below the given location.
    EXPECT_EQ(hssi_find_leaf_location_of_type(second, "TX_CGB"), nullptr);
    EXPECT_EQ(hssi_find_leaf_location_of_type(nullptr, "TX_CGB"), nullptr);
}

TEST(HssiNavigation, LocationsSortByXThenYThenSubLocationKeepingTies) {
    FPP_DEVICE device;
    auto at = [&](const char* name, int x, int y, int z) {
        FPP_LOCATION* l = device.create_location(sym("L"), name);
        l->set_exact_coordinate(x, y, z);
        return l;
    };
    // Each neighbour tests one key: "c" is listed first but has the largest x, "a" wins on y = 0
    // despite its sub-location 9, and "b" must move ahead of "tie1" on sub-location 0 against 1.
    // The ties share all three coordinates, so they must stay in list order.
    std::vector<FPP_LOCATION*> list{at("c", 2, 0, 0), at("tie1", 1, 5, 1), at("b", 1, 5, 0), at("tie2", 1, 5, 1),
                                    at("a", 1, 0, 9)};
    hssi_sort_locations_by_xy(list);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "tie1", "tie2", "c"}));
}

TEST(HssiNavigation, CollectLinkedCells) {
    FPP_DESIGN design;
    auto cell = [&](const char* type, const char* name) {
        FPP_CELL* c = FPP_CELL::create(&design, nullptr);
        c->set_type(sym(type));
        c->set_name(name);
        return c;
    };
    FPP_CELL* c = cell("HSSI_PMA_RX", "c");
    FPP_CELL* pma = cell("HSSI_TX_PMA", "pma");
    FPP_CELL* twice = cell("TX_PMA_TX_PMA", "twice");
    FPP_CELL* clocked = cell("HSSI_TX_PMA", "clocked");
    FPP_CELL* driver = cell("HSSI_TX_PMA", "driver");
    FPP_LINK::create(c, sym("TX_DATA_OUT"), pma, sym("DATA_IN"), false);
    FPP_LINK::create(c, sym("TX_DATA_OUT"), twice, sym("DATA_IN"), false);
    FPP_LINK::create(c, sym("CLK_OUT"), clocked, sym("CLK_IN"), false);
    // The type of c does not match "TX_PMA", so only the call with empty filters below shows that
    // a cell linked to itself is left out.
    FPP_LINK::create(c, sym("LOOP_OUT"), c, sym("LOOP_IN"), false);
    // A second link to a cell already collected; it must not add pma again.
    FPP_LINK::create(c, sym("TX_DATA_OUT"), pma, sym("OTHER_IN"), false);
    FPP_LINK::create(c, sym("TX_SERIAL_OUT"), clocked, sym("DATA_IN"), false);
    FPP_LINK::create(driver, sym("TX_DATA_OUT"), c, sym("RX_DATA_IN"), false);

    std::vector<FPP_CELL*> out{driver};  // appended to, not cleared
    hssi_collect_fanout_cells_of_type(out, c, "TX_PMA", "TX_");
    // "twice" fails the first-occurrence rule; "clocked" fails the port filter on its first link and is
    // taken through its later one; "pma" once; the cell itself never.
    EXPECT_EQ(out, (std::vector<FPP_CELL*>{driver, pma, clocked}));

    out.clear();
    // An empty type and an empty port filter let everything through, so "twice" appears as well.
    // The order is that of each cell's first accepted link, which puts clocked last here through
    // its CLK_OUT link.
    hssi_collect_fanout_cells_of_type(out, c, "", "");
    EXPECT_EQ(out, (std::vector<FPP_CELL*>{pma, twice, clocked}));

    out.clear();
    hssi_collect_fanin_cells_of_type(out, c, "TX_PMA", "RX_");
    EXPECT_EQ(out, std::vector<FPP_CELL*>{driver});
    out.clear();
    // The link from driver leaves at TX_DATA_OUT and arrives at RX_DATA_IN. A filter on the
    // sending port would let it pass.
    hssi_collect_fanin_cells_of_type(out, c, "", "TX_");
    EXPECT_TRUE(out.empty()) << "the filter applies to the receiving port";
    // pma is driven by c over two links, yet c is reported once.
    hssi_collect_fanin_cells_of_type(out, pma, "", "");
    EXPECT_EQ(out, std::vector<FPP_CELL*>{c});
    // A null cell adds nothing, and the one entry left by the call before stays in the list.
    hssi_collect_fanout_cells_of_type(out, nullptr, "", "");
    EXPECT_EQ(out.size(), 1u);
}

TEST(HssiNavigation, ForwardWalkFindsEachLocationOnce) {
    ROUTING r;
    FPP_LOCATION* src = r.loc("HSSI_PMA_TX", "src");
    FPP_LOCATION* near = r.loc("HSSI_CGB", "near");
    FPP_LOCATION* far = r.loc("HSSI_CGB", "far");
    FPP_LOCATION* other = r.loc("HSSI_PLL", "other");
    FPP_LOCATION* behind_other = r.loc("HSSI_CGB", "behind_other");
    FPP_RR_NODE* out = r.port(src, "OUT");
    // Straight into a matching location.
    out->add_fanout(r.port(near, "IN"));
    // Into a location of another type: the walk does not pass through it from the start.
    FPP_RR_NODE* other_in = r.port(other, "IN");
    out->add_fanout(other_in);
    other_in->add_fanout(r.port(behind_other, "IN"));
    // Over wires, by two paths, to one location.
    FPP_RR_NODE* w1 = r.chain(out, 1);
    // far_in can thus be reached at depth 2 straight from w1, or at depth 4 through the two
    // further wires. It must be reported once.
    FPP_RR_NODE* w2 = r.chain(w1, 2);
    FPP_RR_NODE* far_in = r.port(far, "IN");
    w1->add_fanout(far_in);
    w2->add_fanout(far_in);

    std::vector<FPP_LOCATION*> found;
    // The two FPP_NULL arguments leave the port at the destination and the port at the source
    // open.
    hssi_find_fanout_locations_of_type(src, "CGB", found, FPP_NULL, FPP_NULL);
    EXPECT_EQ(names(found), (std::vector<std::string>{"near", "far"}));

    // Reached over a wire, a location of another type is walked through.
    FPP_RR_NODE* w3 = r.chain(out, 1);
    FPP_LOCATION* hop = r.loc("HSSI_PLL", "hop");
    FPP_RR_NODE* hop_in = r.port(hop, "IN");
    w3->add_fanout(hop_in);
    // This gives behind_other a path at depth 3: wire, hop, then this port. The earlier path
    // through other_in stays closed, because that node hangs directly on the start port. near and
    // far being found again shows that each call starts with no nodes marked.
    hop_in->add_fanout(r.port(behind_other, "IN2"));
    found.clear();
    hssi_find_fanout_locations_of_type(src, "CGB", found, FPP_NULL, FPP_NULL);
    EXPECT_EQ(names(found), (std::vector<std::string>{"near", "far", "behind_other"}));

    // A start location of the wanted type answers itself only.
    found.clear();
    // The start location is tested before its routing, and a match there ends the search.
    hssi_find_fanout_locations_of_type(src, "PMA_TX", found, FPP_NULL, FPP_NULL);
    EXPECT_EQ(found, std::vector<FPP_LOCATION*>{src});
}

TEST(HssiNavigation, ForwardWalkDepthLimit) {
    for (int wires : {99, 100}) {
        ROUTING r;
        FPP_LOCATION* src = r.loc("HSSI_PMA_TX", "src");
        FPP_LOCATION* dst = r.loc("HSSI_CGB", "dst");
        // The first wire is at depth 1, so the destination's node is at depth wires + 1.
        r.chain(r.port(src, "OUT"), wires)->add_fanout(r.port(dst, "IN"));
        std::vector<FPP_LOCATION*> found;
        std::set<int> visited = hssi_find_fanout_locations_of_type(src, "CGB", found, FPP_NULL, FPP_NULL);
        // With 99 wires the destination is at depth 100, the last depth that is matched; with 100
        // wires it is at 101 and is missed.
        EXPECT_EQ(found.size(), wires == 99 ? 1u : 0u) << wires;
        // The count is the wires plus the destination's node, 100 or 101, so the start port's own
        // node is not in the set.
        EXPECT_EQ(visited.size(), static_cast<size_t>(wires + 1)) << "a node beyond the limit is still marked";
    }
}

TEST(HssiNavigation, ANodeFirstReachedBeyondTheLimitIsSpentForTheWholeWalk) {
    ROUTING r;
    FPP_LOCATION* src = r.loc("HSSI_PMA_TX", "src");
    FPP_LOCATION* dst = r.loc("HSSI_CGB", "dst");
    FPP_LOCATION* behind = r.loc("HSSI_CGB", "behind");
    FPP_RR_NODE* dst_in = r.port(dst, "IN");
    // The first start node reaches dst's node at depth 101; the second would reach it at depth 2.
    r.chain(r.port(src, "LONG"), 100)->add_fanout(dst_in);
    // LONG has to be walked before SHORT. The other way round, dst_in would first be met at depth
    // 2 and dst would be found.
    r.chain(r.port(src, "SHORT"), 1)->add_fanout(dst_in);
    FPP_RR_NODE* after = r.chain(dst_in, 1);
    // On the short path behind would lie at depth 4, well within the limit. The empty result
    // therefore also shows that the walk does not pass through the spent node to what follows it.
    after->add_fanout(r.port(behind, "IN"));

    std::vector<FPP_LOCATION*> found;
    std::set<int> visited = hssi_find_fanout_locations_of_type(src, "CGB", found, FPP_NULL, FPP_NULL);
    EXPECT_TRUE(found.empty()) << "marked on the long path, the node is not matched again on the short one";
    EXPECT_EQ(visited.count(dst_in->id()), 1u);
    EXPECT_EQ(visited.count(after->id()), 0u) << "a node beyond the limit is not expanded";
}

TEST(HssiNavigation, ForwardWalkPortsAndOwnerTypes) {
    ROUTING r;
    FPP_LOCATION* src = r.loc("HSSI_PMA_TX", "src");
    FPP_LOCATION* wrong_port = r.loc("HSSI_CGB", "wrong_port");
    FPP_LOCATION* right_port = r.loc("HSSI_CGB", "right_port");
    FPP_LOCATION* two_types = r.loc("HSSI_CGB", "two_types");
    // The location would match on its first type alone; having a second one is what keeps it from
    // being an end, even at the wanted port CLK_IN.
    two_types->add_type(sym("HSSI_CGB_ALT"));
    FPP_LOCATION* beyond = r.loc("HSSI_CGB", "beyond");
    FPP_RR_NODE* data = r.port(src, "DATA");
    FPP_RR_NODE* clk = r.port(src, "CLK");
    // DATA: over a wire to a CGB at the wrong port; the walk goes on through it to the right port.
    FPP_RR_NODE* wrong_in = r.port(wrong_port, "AUX_IN");
    r.chain(data, 1)->add_fanout(wrong_in);
    FPP_RR_NODE* right_in = r.port(right_port, "CLK_IN");
    r.chain(wrong_in, 1)->add_fanout(right_in);
    // CLK: over a wire to a location with two types (never an end), then on.
    FPP_RR_NODE* two_in = r.port(two_types, "CLK_IN");
    r.chain(clk, 1)->add_fanout(two_in);
    two_in->add_fanout(r.port(beyond, "CLK_IN"));

    std::vector<FPP_LOCATION*> found;
    // The destination port comes first and the source port second. With DATA as the source, only
    // the first branch is walked, so beyond cannot appear.
    hssi_find_fanout_locations_of_type(src, "CGB", found, sym("CLK_IN"), sym("DATA"));
    EXPECT_EQ(names(found), std::vector<std::string>{"right_port"});
    found.clear();
    hssi_find_fanout_locations_of_type(src, "CGB", found, sym("CLK_IN"), sym("CLK"));
    EXPECT_EQ(names(found), std::vector<std::string>{"beyond"});
    found.clear();
    // Without a port to ask for, wrong_port matches and ends its branch, so right_port behind it
    // is no longer reported. Both source ports are walked now, which brings in beyond.
    hssi_find_fanout_locations_of_type(src, "CGB", found, FPP_NULL, FPP_NULL);
    EXPECT_EQ(names(found), (std::vector<std::string>{"wrong_port", "beyond"}));
}

TEST(HssiNavigation, BackwardWalk) {
    ROUTING r;
    FPP_LOCATION* dst = r.loc("HSSI_PMA_RX", "dst");
    FPP_LOCATION* direct = r.loc("IO_INPUT_BUFFER", "direct");
    FPP_LOCATION* over_wire = r.loc("IO_INPUT_BUFFER", "over_wire");
    FPP_LOCATION* behind = r.loc("IO_INPUT_BUFFER", "behind");
    FPP_LOCATION* blocker = r.loc("IO_INPUT_BUFFER", "blocker");
    FPP_LOCATION* two_types = r.loc("HSSI_PLL", "two_types");
    two_types->add_type(sym("IO_INPUT_BUFFER"));

    FPP_RR_NODE* in = r.port(dst, "SERIAL_IN");
    FPP_RR_NODE* out = r.port(dst, "SERIAL_OUT");
    // An output node is no start of the walk without a port: what drives it is not reported.
    out->add_fanout(r.wire());
    // Type and port would both match, so only the rule about start nodes keeps this location out
    // of the first result.
    r.port(r.loc("IO_INPUT_BUFFER", "via_output"), "O")->add_fanout(out);
    r.port(direct, "ANY_OUT")->add_fanout(in);  // direct: no port test
    FPP_RR_NODE* w = r.wire();
    w->add_fanout(in);
    r.port(over_wire, "O")->add_fanout(w);
    // A matching owner at the wrong port ends its branch: "behind" stays unseen.
    FPP_RR_NODE* blocker_node = r.port(blocker, "AUX");
    blocker_node->add_fanout(w);
    r.port(behind, "O")->add_fanout(blocker_node);
    // An owner with two types is matched by its first type only ("HSSI_PLL" here).
    r.port(two_types, "O")->add_fanout(w);

    std::vector<FPP_LOCATION*> found;
    // The walk runs from the receiving side: destination location, its port, then the wanted type
    // and port of the source. Leaving the destination port open is also what exempts direct from
    // the port test, since its ANY_OUT is not "O".
    hssi_find_fanin_locations_of_type(dst, FPP_NULL, "INPUT_BUFFER", sym("O"), found);
    EXPECT_EQ(names(found), (std::vector<std::string>{"direct", "over_wire"}));

    found.clear();
    hssi_find_fanin_locations_of_type(dst, sym("SERIAL_IN"), "INPUT_BUFFER", sym("O"), found);
    EXPECT_EQ(names(found), std::vector<std::string>{"over_wire"}) << "direct has the wrong port";
    found.clear();
    // With the source port open, blocker matches. It still ends its branch, as a found location
    // now, so behind is missing again.
    hssi_find_fanin_locations_of_type(dst, sym("SERIAL_IN"), "INPUT_BUFFER", FPP_NULL, found);
    EXPECT_EQ(names(found), (std::vector<std::string>{"direct", "over_wire", "blocker"}));
    found.clear();
    // An unknown port gives the walk no node to start from; the result is empty and no error is
    // raised.
    hssi_find_fanin_locations_of_type(dst, sym("NO_SUCH_PORT"), "INPUT_BUFFER", FPP_NULL, found);
    EXPECT_TRUE(found.empty());

    // Depth: from the port node at depth 0, a source 100 wires back is at depth 101.
    for (int wires : {99, 100}) {
        ROUTING deep;
        FPP_LOCATION* sink = deep.loc("HSSI_PMA_RX", "sink");
        FPP_LOCATION* source = deep.loc("IO_INPUT_BUFFER", "source");
        FPP_RR_NODE* first = deep.port(source, "O");
        // The chain is built forwards from the source, so its last wire drives the sink's port and
        // the walk follows it in reverse. 99 wires put the source at depth 100, which is still
        // accepted.
        deep.chain(first, wires)->add_fanout(deep.port(sink, "IN"));
        std::vector<FPP_LOCATION*> reached;
        hssi_find_fanin_locations_of_type(sink, sym("IN"), "INPUT_BUFFER", FPP_NULL, reached);
        EXPECT_EQ(reached.size(), wires == 99 ? 1u : 0u) << wires;
    }
}

// The routing walks treat a null location or an empty type as an internal error, while the cell
// and leaf look-ups above answer null with an empty result. The expected texts contain the
// parameter names, and the start location is src_loc in the forward walk but dst_loc in the
// backward one.
TEST(HssiNavigation, WalkInternalErrors) {
    ROUTING r;
    FPP_LOCATION* loc = r.loc("HSSI_PMA_RX", "loc");
    std::vector<FPP_LOCATION*> found;
    EXPECT_INTERNAL_ERROR(hssi_find_fanout_locations_of_type(nullptr, "X", found, FPP_NULL, FPP_NULL),
                          "src_loc != NULL");
    // An empty type is refused here, although the linked-cell collectors take it to mean any type.
    EXPECT_INTERNAL_ERROR(hssi_find_fanout_locations_of_type(loc, "", found, FPP_NULL, FPP_NULL),
                          "dst_loc_type != \"\"");
    EXPECT_INTERNAL_ERROR(hssi_find_fanin_locations_of_type(nullptr, FPP_NULL, "X", FPP_NULL, found),
                          "dst_loc != NULL");
    EXPECT_INTERNAL_ERROR(hssi_find_fanin_locations_of_type(loc, FPP_NULL, "", FPP_NULL, found),
                          "src_loc_type != \"\"");
    // The list is shared by the four calls, so this shows that none of them added a location
    // before failing.
    EXPECT_TRUE(found.empty());
}
