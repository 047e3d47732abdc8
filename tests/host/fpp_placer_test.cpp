// The framework's small placer: legality (type, occupancy, requirements, regions, fixed cells), clusters,
// the module's ordering and refusals, why a cell found no location, determinism (its search:
// fpp_placer_search_test.cpp).
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_place.h"
#include "platform/fpp/fpp_region_constraint.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform_fixtures/fpp/fpp_placer.h"
#include "tests/host/fpp_test_part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Builds small devices and designs by hand, runs the placer on them and checks where the cells
// ended up, what the result reports and which locations count as legal. The inherited helpers add
// locations and cells to one device and one design, which GoogleTest makes anew for each test, so
// nothing carries over. Creation order is part of the input: several expected placements follow
// from which location or cell was made first. Cells placed by hand before the run count as fixed,
// and callbacks have to be filled in before the placer is constructed, since it receives them
// there. where() gives a location's name, or "-" for an unplaced cell.
class FppPlacerTest : public ::testing::Test, protected FPP_TEST_PART {};

TEST_F(FppPlacerTest, PlacesOnFreeLocationsOfTheCellsTypeInDeviceOrder) {
    loc("PLL", "pll_a");
    // ch_a is made before ch_b, and c0 before c1; the expected pairs below rest on that order.
    loc("CH", "ch_a");
    loc("CH", "ch_b");
    FPP_CELL* c0 = cell("CH", "c0");
    FPP_CELL* c1 = cell("CH", "c1");
    FPP_CELL* p = cell("PLL", "p");
    FPP_CELL* orphan = cell("CH", "c2");  // two channel locations, three channel cells

    const FPP_PLACER_RESULT result = FPP_PLACER(&device, &design).place();
    EXPECT_EQ(where(c0), "ch_a");
    EXPECT_EQ(where(c1), "ch_b");
    EXPECT_EQ(where(p), "pll_a");
    // A run that fails for one cell still keeps the others where they were placed: three count as
    // placed although success() is false.
    EXPECT_EQ(result.placed, 3);
    EXPECT_FALSE(result.success());
    EXPECT_EQ(result.unplaced, std::vector<FPP_CELL*>{orphan});
}

TEST_F(FppPlacerTest, RequirementsNeedAMatchingResourceOnTheLocationOrAnAncestor) {
    FPP_LOCATION* tile_a = loc("TILE", "tile_a");
    FPP_LOCATION* tile_b = loc("TILE", "tile_b");
    FPP_LOCATION* ch_a = loc("CH", "ch_a");
    FPP_LOCATION* ch_b = loc("CH", "ch_b");
    FPP_LOCATION* ch_c = loc("CH", "ch_c");
    tile_a->add_child(ch_a);
    tile_b->add_child(ch_b);
    tile_b->add_child(ch_c);
    // The rails sit on the tiles and not on the channels, so a channel cell can meet a VCCR
    // requirement only if the check climbs from the channel location to its parent. GT below sits
    // on ch_c itself and covers the direct case.
    tile_a->add_resource(FPP_RESOURCE::create_simple(sym("VCCR"), FPP_VAL(sym("0_9V")), 1, 0), false);
    tile_b->add_resource(FPP_RESOURCE::create_simple(sym("VCCR"), FPP_VAL(sym("1_1V")), 1, 0), false);
    ch_c->add_resource(FPP_RESOURCE::create_simple(sym("GT"), FPP_VAL(), 1, 0), false);

    FPP_CELL* high = cell("CH", "high");
    // Asks for one particular value: ch_a sees 0_9V through tile_a and fails, while ch_b and ch_c
    // see 1_1V through tile_b.
    high->add_requirement(FPP_REQUIREMENT(sym("VCCR"), FPP_VAL(sym("1_1V")), 1, 0));
    FPP_CELL* gt = cell("CH", "gt");
    gt->add_requirement(FPP_REQUIREMENT(sym("GT"), FPP_VAL(), 1, 0));
    FPP_CELL* any_rail = cell("CH", "any_rail");
    // An FPP_VAL without a symbol accepts whichever value the resource has, so this cell can live
    // with the 0_9V rail of ch_a.
    any_rail->add_requirement(FPP_REQUIREMENT(sym("VCCR"), FPP_VAL(), 1, 0));
    FPP_CELL* two_gt = cell("CH", "two_gt");
    two_gt->add_requirement(FPP_REQUIREMENT(sym("GT"), FPP_VAL(), 2, 0));

    // Legality is asked before place(), while the locations are still empty, so these answers come
    // from the requirements alone and not from occupancy.
    FPP_PLACER placer(&device, &design);
    EXPECT_FALSE(placer.is_legal(high, ch_a));
    EXPECT_TRUE(placer.is_legal(high, ch_b));
    EXPECT_FALSE(placer.is_legal(two_gt, ch_c));  // the resource's count is too small
    // high is barred from ch_a and takes ch_b, gt can use only ch_c, and any_rail gets ch_a, the
    // one left. two_gt needs a count of 2 where ch_c offers 1, so it stays unplaced.
    placer.place();
    EXPECT_EQ(where(high), "ch_b");
    EXPECT_EQ(where(gt), "ch_c");
    EXPECT_EQ(where(any_rail), "ch_a");
    EXPECT_EQ(where(two_gt), "-");
}

TEST_F(FppPlacerTest, CellsSharingAMultiValuedResourceKeepToTheValuesTheyAllAccept) {
    // One rail feeds ch_a and ch_b (the same resource object on both); ch_c has a rail of its own.
    FPP_LOCATION* ch_a = loc("CH", "ch_a");
    FPP_LOCATION* ch_b = loc("CH", "ch_b");
    FPP_LOCATION* ch_c = loc("CH", "ch_c");
    const FPP_VAL low(sym("0_9V")), mid(sym("1_0V")), high(sym("1_1V"));
    // The rail starts with three possible values, and a cell placed on it narrows them to those it
    // accepts. Both channels must hold this same object; two equal resources would not pass the
    // restriction of one channel on to the other.
    FPP_RESOURCE* shared = FPP_RESOURCE::create_multivalue(sym("VCCR"), {low.symbol(), mid.symbol(), high.symbol()}, 1);
    ch_a->add_resource(shared, true);
    ch_b->add_resource(shared, false);
    ch_c->add_resource(FPP_RESOURCE::create_multivalue(sym("VCCR"), {high.symbol()}, 1), true);

    FPP_CELL* low_or_mid = cell("CH", "low_or_mid");
    // The values in the vector are alternatives: the requirement is met if the rail can still take
    // at least one of them.
    low_or_mid->add_requirement(FPP_REQUIREMENT(sym("VCCR"), std::vector<FPP_VAL>{low, mid}, 1, 0));
    FPP_CELL* only_high = cell("CH", "only_high");
    only_high->add_requirement(FPP_REQUIREMENT(sym("VCCR"), std::vector<FPP_VAL>{high}, 1, 0));
    FPP_CELL* mid_or_high = cell("CH", "mid_or_high");
    mid_or_high->add_requirement(FPP_REQUIREMENT(sym("VCCR"), std::vector<FPP_VAL>{mid, high}, 1, 0));

    FPP_PLACER placer(&device, &design);
    // Legal now because no cell has narrowed the shared rail yet; the same question gets the
    // opposite answer further down, once low_or_mid holds it.
    EXPECT_TRUE(placer.is_legal(only_high, ch_b));
    EXPECT_TRUE(placer.place().success());
    // low_or_mid took ch_a and left the shared rail without 1.1 V, so only_high had to go to ch_c.
    EXPECT_EQ(where(low_or_mid), "ch_a");
    EXPECT_EQ(where(only_high), "ch_c");
    EXPECT_EQ(where(mid_or_high), "ch_b");
    // low_or_mid cut {low, mid, high} to {low, mid}, then mid_or_high cut that to {mid}. A value
    // that some cell on the rail rejects counts 0, and the one they share keeps its count of 1.
    EXPECT_EQ(shared->value_count(low), 0);
    EXPECT_EQ(shared->value_count(mid), 1);
    EXPECT_EQ(shared->value_count(high), 0);

    // Unplacing gives the values back.
    mid_or_high->unplace();
    // With mid_or_high gone only low_or_mid restricts the rail, so it is back to {low, mid}: low
    // returns, while high stays excluded.
    EXPECT_EQ(shared->value_count(low), 1);
    EXPECT_FALSE(placer.is_legal(only_high, ch_b));  // ch_b is free, but low_or_mid still holds the rail
    low_or_mid->unplace();
    // The last holder is gone, so the rail has its full set of values again and ch_b is open to
    // only_high once more.
    EXPECT_EQ(shared->value_count(high), 1);
    EXPECT_TRUE(placer.is_legal(only_high, ch_b));
}

TEST_F(FppPlacerTest, RegionsAndFixedCellsAreRespected) {
    loc("CH", "left", 0, 0);
    FPP_LOCATION* middle = loc("CH", "middle", 5, 0);
    loc("CH", "right", 9, 0);
    FPP_CELL* fixed = cell("CH", "fixed");
    // Placed before the placer runs, so the placer has to leave the cell there and treat the
    // location as taken.
    fixed->place(middle);
    FPP_CELL* boxed = cell("CH", "boxed");

    FPP_PLACER placer(&device, &design);
    // The box spans x 4 to 10, which leaves out left at 0 and holds middle at 5 and right at 9.
    // Since middle is taken by the fixed cell, only right remains. The limits are inclusive: y
    // runs from 0 to 0 and still holds locations at y 0.
    placer.set_region(boxed, {.x_min = 4, .y_min = 0, .x_max = 10, .y_max = 0});
    const FPP_PLACER_RESULT result = placer.place();
    EXPECT_EQ(where(fixed), "middle");
    EXPECT_EQ(where(boxed), "right");
    // Fixed cells are counted apart from those the placer placed itself, so the two cells give 1
    // and 1.
    EXPECT_EQ(result.fixed, 1);
    EXPECT_EQ(result.placed, 1);
    EXPECT_TRUE(result.success());
}

TEST_F(FppPlacerTest, ClusterMembersGoBelowTheClusterAndAFailedMemberMovesTheCluster) {
    // Cluster location a has one channel slot, b has two: a duplex cluster of two channels fits only b.
    FPP_LOCATION* a = loc("DUPLEX", "a");
    FPP_LOCATION* b = loc("DUPLEX", "b");
    a->add_child(loc("CH", "a.ch0"));
    b->add_child(loc("CH", "b.ch0"));
    b->add_child(loc("CH", "b.ch1"));
    // A free channel outside both duplex locations. A placer that ignored the hierarchy could put
    // tx on a.ch0 and rx here, and would never need to move the cluster.
    loc("CH", "loose");
    FPP_CELL* duplex = cell("DUPLEX", "duplex");
    FPP_CELL* tx = cell("CH", "tx");
    FPP_CELL* rx = cell("CH", "rx");
    duplex->add_child(tx);
    duplex->add_child(rx);

    // The cluster tries a first and tx takes a.ch0, but rx finds no second channel below a. The
    // whole attempt is undone and repeated on b, where both members fit.
    const FPP_PLACER_RESULT result = FPP_PLACER(&device, &design).place();
    EXPECT_TRUE(result.success());
    EXPECT_EQ(where(duplex), "b");
    EXPECT_EQ(where(tx), "b.ch0");
    EXPECT_EQ(where(rx), "b.ch1");
    EXPECT_TRUE(device.get_location("a.ch0")->get_cells().empty());  // the first try was taken back
}

TEST_F(FppPlacerTest, TheModuleOrdersAndFiltersTheCandidates) {
    for (const char* name : {"ch0", "ch1", "ch2", "ch3"}) loc("CH", name);
    FPP_CELL* c = cell("CH", "c");
    std::vector<std::string> asked;
    FPP_PLACER_CALLBACKS callbacks;
    // The callback reorders the candidate list in place, through the reference; its order is the
    // order in which the placer tries them.
    callbacks.sort_locations = [](FPP_CELL*, std::vector<FPP_LOCATION*>& candidates) {
        std::reverse(candidates.begin(), candidates.end());
    };
    // Captures by reference, so asked must outlive the placer that calls this; it records which
    // locations were put to the module, and in what order.
    callbacks.can_likely_place = [&](FPP_CELL*, FPP_LOCATION* location) {
        asked.push_back(location->name());
        return location->name() != "ch3";
    };
    // The reversed list is ch3, ch2, ch1, ch0. ch3 is refused by the filter, so the cell lands on
    // ch2, not on ch0 as device order alone would give.
    FPP_PLACER(&device, &design, callbacks).place();
    EXPECT_EQ(where(c), "ch2");
    EXPECT_EQ(asked.front(), "ch3");  // asked in the module's order
}

// Every cell left unplaced says why each of its locations failed and what to change; a member of a
// cluster that found no location blames the cluster, not itself.
TEST_F(FppPlacerTest, EachUnplacedCellTellsWhyItsLocationsFailed) {
    loc("SOLO", "solo")->add_resource(FPP_RESOURCE::create_simple(sym("VCCR"), FPP_VAL(sym("0_9V")), 1, 0), false);
    loc("SOLO", "taken")->add_resource(FPP_RESOURCE::create_simple(sym("VCCR"), FPP_VAL(sym("1_1V")), 1, 0), false);
    loc("BOX", "far", 9, 0);
    FPP_LOCATION* refused = loc("QUAD", "refused");
    refused->add_child(loc("QCH", "refused.ch"));
    FPP_LOCATION* narrow = loc("PAIR", "narrow");
    narrow->add_child(loc("LANE", "narrow.lane"));

    FPP_CELL* holder = cell("SOLO", "holder");
    holder->place(device.get_location("taken"));
    FPP_CELL* needy = cell("SOLO", "needy");  // "solo" has the wrong rail, "taken" the right one but is taken
    needy->add_requirement(FPP_REQUIREMENT(sym("VCCR"), FPP_VAL(sym("1_1V")), 1, 0));
    FPP_CELL* boxed = cell("BOX", "boxed");
    FPP_CELL* quad = cell("QUAD", "quad");
    FPP_CELL* quad_member = cell("QCH", "quad_member");
    quad->add_child(quad_member);
    FPP_CELL* pair = cell("PAIR", "pair");
    FPP_CELL* lane0 = cell("LANE", "lane0");
    FPP_CELL* lane1 = cell("LANE", "lane1");
    pair->add_child(lane0);
    pair->add_child(lane1);
    // No PLL location is made in this test, which gives the case of a cell type the part lacks
    // altogether.
    FPP_CELL* homeless = cell("PLL", "homeless");
    // A cluster whose member stands fixed already: only the location holding the member is a candidate.
    FPP_LOCATION* duo_a = loc("DUO", "duo_a");
    duo_a->add_child(loc("DCH", "duo_a.ch"));
    loc("DUO", "duo_b")->add_child(loc("DCH", "duo_b.ch"));
    FPP_CELL* anchored = cell("DUO", "anchored");
    anchored->add_requirement(FPP_REQUIREMENT(sym("VCCR"), FPP_VAL(), 1, 0));
    FPP_CELL* anchor = cell("DCH", "anchor");
    anchored->add_child(anchor);
    anchor->place(device.get_location("duo_a.ch"));
    // A link from a fixed cell whose port has a node that reaches no candidate of the linked cell.
    FPP_LOCATION* source = loc("SRC", "source");
    FPP_RR_NODE::create(source, sym("O"), false, false);
    // Source and sink both have the port nodes the link names, but no fanout joins them, so the
    // failure is a missing route and not a missing port.
    FPP_RR_NODE::create(loc("SINK", "sink"), sym("I"), false, false);
    FPP_CELL* driver = cell("SRC", "driver");
    driver->place(source);
    FPP_CELL* unreachable = cell("SINK", "unreachable");
    FPP_LINK::create(driver, sym("O"), unreachable, sym("I"), false);

    FPP_PLACER_CALLBACKS callbacks;
    // Refuses only the cluster cell, not its member, so quad_member's reason has to come from the
    // cluster's failure.
    callbacks.can_likely_place = [quad](FPP_CELL* c, FPP_LOCATION*) { return c != quad; };
    // The text returned for a cell is put in parentheses behind its location in link messages; an
    // empty one adds nothing that these expectations show.
    callbacks.describe = [driver](const FPP_CELL* c) { return c == driver ? "pin out_0, assigned" : ""; };
    FPP_PLACER placer(&device, &design, callbacks);
    placer.set_region(boxed, {.x_min = 0, .y_min = 0, .x_max = 5, .y_max = 0});
    const FPP_PLACER_RESULT result = placer.place();

    EXPECT_FALSE(placer.is_legal(needy, device.get_location("solo")));
    // Ten of the thirteen cells are expected here; holder, anchor and driver were placed by hand
    // and need no reason. Locations that fail for different reasons are grouped with a count, as
    // for needy: 1 with the wrong rail plus 1 taken makes its 2. For pair the message names lane0
    // as the occupant, although lane0 is itself unplaced in the end because the attempt was taken
    // back.
    const std::map<const FPP_CELL*, std::string> expected = {
        {needy, "of its 2 locations, 1: it does not offer its requirement VCCR=1_1V; 1: taken by cell holder; no "
                "other SOLO location offers VCCR=1_1V"},
        {boxed, "on its only location far, it lies outside its region; its region holds no other BOX location"},
        {quad, "on its only location refused, the module refused it; the module's message above says why"},
        {quad_member, "its cluster quad found no location"},
        {pair, "on its only location narrow, its member lane1 found no location: taken by cell lane0; the part has "
               "no other free LANE location: a larger part has more"},
        {lane0, "its cluster pair found no location"},
        {lane1, "its cluster pair found no location"},
        {homeless, "the part has no PLL location"},
        {anchored, "on its only location duo_a, it does not offer its requirement VCCR; no other DUO location offers "
                   "VCCR"},
        {unreachable, "on its only location sink, its link with cell driver at source (pin out_0, assigned) has no "
                      "route; to place it, change the location assignments so that one SINK location reaches every "
                      "cell it links"},
    };
    EXPECT_EQ(result.why_unplaced, expected);
    EXPECT_EQ(result.unplaced.size(), expected.size());
    // The clusters that hold fixed cells go first.
    EXPECT_EQ(result.first_unplaced, anchored);
}

// Cells placed before the placer runs stay where they are, and so do the links between them: each link of the
// placement is checked at the end, and one without a route fails it, said with both cells where they stand.
TEST_F(FppPlacerTest, ALinkBetweenFixedCellsWithoutARouteFailsThePlacement) {
    FPP_LOCATION* pin = loc("PIN", "pin");
    FPP_LOCATION* near = loc("PLL", "near");
    FPP_LOCATION* far = loc("PLL", "far");
    wire(pin, near);
    // Gives far an input node without any wire leading to it, so the link to stranded has an end
    // on the part but no route.
    node(far, "I");
    FPP_CELL* refclk = cell("PIN", "refclk");
    refclk->place(pin);
    FPP_CELL* reached = cell("PLL", "reached");
    reached->place(near);
    FPP_CELL* stranded = cell("PLL", "stranded");
    stranded->place(far);
    link(refclk, reached);
    link(refclk, stranded);
    callbacks.describe = [](const FPP_CELL* c) {
        return c->name() == "refclk" ? "pin refclk_inp_1, assigned" : "assigned";
    };

    // This is the fixture's helper, which builds the placer with the callbacks member; a local
    // callbacks object would not reach it.
    const FPP_PLACER_RESULT result = place();
    // No cell is left without a location, yet the run fails: success() also depends on the links
    // having routes.
    EXPECT_TRUE(result.unplaced.empty());
    EXPECT_FALSE(result.success());
    // An assertion that stops the test, because front() on an empty vector below would be
    // undefined behaviour.
    ASSERT_EQ(result.unrouted.size(), 1u);
    EXPECT_EQ(result.unrouted.front().first->dst(), stranded);
    EXPECT_EQ(result.unrouted.front().second,
              "the link from cell refclk at pin (pin refclk_inp_1, assigned) to cell stranded at far (assigned) has "
              "no route; to route it, change the location assignments so that a wire of the part joins them");
}

TEST_F(FppPlacerTest, SameInputsGiveTheSamePlacement) {
    const auto build_and_place = [](FPP_DEVICE& dev, FPP_DESIGN& des) {
        // Six duplex locations for four duplex cells leave two spare, so the placer has a real
        // choice that could differ between runs.
        for (int i = 0; i < 6; ++i) {
            FPP_LOCATION* cluster = dev.create_location(sym("DUPLEX"), "d" + std::to_string(i));
            cluster->add_child(dev.create_location(sym("CH"), "d" + std::to_string(i) + ".tx"));
            cluster->add_child(dev.create_location(sym("CH"), "d" + std::to_string(i) + ".rx"));
        }
        std::vector<std::string> names;
        for (int i = 0; i < 4; ++i) {
            FPP_CELL* d = FPP_CELL::create(&des, nullptr);
            d->set_type(sym("DUPLEX"));
            for (int k = 0; k < 2; ++k) {
                FPP_CELL* ch = FPP_CELL::create(&des, nullptr);
                ch->set_type(sym("CH"));
                d->add_child(ch);
            }
        }
        FPP_PLACER(&dev, &des).place();
        // The cells have no names here, so a cell is identified by its position in the design's
        // order; the twelve entries compare one by one.
        for (const FPP_CELL* c : des.cells()) names.push_back(c->location() ? c->location()->name() : "-");
        return names;
    };
    // A second device and design with the same content but other object addresses, so a placement
    // that depended on pointer order could show up as a difference.
    FPP_DEVICE other_device;
    FPP_DESIGN other_design;
    EXPECT_EQ(build_and_place(device, design), build_and_place(other_device, other_design));
}

}  // namespace

namespace {

TEST_F(FppPlacerTest, ARegionTheModuleSetBindsTheCellAndItsChildrenAndTheLegalLocations) {
    loc("CLUSTER", "west", 1, 5);
    FPP_LOCATION* east = loc("CLUSTER", "east", 40, 5);
    FPP_LOCATION* east_ch = loc("CH", "east_ch", 40, 5);
    loc("CH", "west_ch", 1, 5);
    east->add_child(east_ch);
    FPP_CELL* cluster = cell("CLUSTER", "cluster");
    FPP_CELL* member = cell("CH", "member");
    cluster->add_child(member);
    // Set on the cell itself and not through the placer's set_region, so fpp_get_legal_locations
    // can apply it without a placer. east stands at x 40, exactly on the box's edge, and still
    // counts as inside; west at x 1 does not.
    cluster->set_region_constraint(FPP_REGION_CONSTRAINT(FPP_BBOX(40, 0, 50, 10000), ""));

    std::vector<FPP_LOCATION*> legal;
    EXPECT_EQ(fpp_get_legal_locations(&device, cluster, legal, false, -1, -1, false), 1);
    EXPECT_EQ(legal, std::vector<FPP_LOCATION*>{east});
    legal.clear();
    EXPECT_EQ(fpp_get_legal_locations(&device, member, legal, false, -1, -1, false), 1)
        << "a child takes its ancestor's region";

    FPP_PLACER(&device, &design).place();
    EXPECT_EQ(where(cluster), "east");
    EXPECT_EQ(where(member), "east_ch");
}

// A cluster the module placed (its floorplan) has its members placed before the other top-level cells, so
// that a cell linked to a member follows the member: here the module lets the interface go only to the
// side where the member stands, as the router would.
TEST_F(FppPlacerTest, TheMembersOfAClusterTheModulePlacedGoFirst) {
    FPP_LOCATION* if_west = loc("IF", "if_west", 1, 0);
    FPP_LOCATION* if_east = loc("IF", "if_east", 40, 0);
    FPP_LOCATION* west = loc("CLUSTER", "west", 1, 5);
    FPP_LOCATION* east = loc("CLUSTER", "east", 40, 5);
    west->add_child(loc("CH", "west_ch", 1, 5));
    east->add_child(loc("CH", "east_ch", 40, 5));
    FPP_CELL* interface = cell("IF", "interface");  // before the cluster in the design's order
    FPP_CELL* cluster = cell("CLUSTER", "cluster");
    FPP_CELL* member = cell("CH", "member");
    cluster->add_child(member);
    // Only the cluster is placed by hand; its member still has to find a channel below east.
    cluster->place(east);

    FPP_PLACER_CALLBACKS callbacks;
    callbacks.can_likely_place = [&](FPP_CELL* c, FPP_LOCATION* location) {
        // As long as the member has no location, both sides are accepted. An interface tried first
        // would therefore take if_west, the earlier location, and the checks below would fail.
        if (c != interface || member->location() == nullptr) return true;
        // Splits the part at x 10: with the member on east_ch at 40, if_east at 40 passes and
        // if_west at 1 is refused.
        return (location->x() > 10) == (member->location()->x() > 10);
    };
    const FPP_PLACER_RESULT result = FPP_PLACER(&device, &design, callbacks).place();
    EXPECT_TRUE(result.success());
    EXPECT_EQ(where(member), "east_ch");
    EXPECT_EQ(where(interface), "if_east");
    EXPECT_TRUE(if_west->get_cells().empty());
    EXPECT_EQ(if_east->get_cells().size(), 1u);
}

TEST_F(FppPlacerTest, AOneLocationRegionLetsTheChildrenGoUnderThatLocationOnly) {
    // Two clusters; the child location of the chosen one sits one level deeper, under a sub-cluster.
    FPP_LOCATION* west = loc("CLUSTER", "west", 1, 5);
    FPP_LOCATION* east = loc("CLUSTER", "east", 40, 5);
    FPP_LOCATION* east_sub = loc("SUB", "east_sub", 40, 5);
    FPP_LOCATION* east_ch = loc("CH", "east_ch", 40, 5);
    FPP_LOCATION* west_ch = loc("CH", "west_ch", 1, 5);
    west->add_child(west_ch);
    east->add_child(east_sub);
    // The member is a direct child of the cluster cell, but its location lies two levels below the
    // cluster's, so a search of direct child locations alone would find nothing.
    east_sub->add_child(east_ch);
    FPP_CELL* cluster = cell("CLUSTER", "cluster");
    FPP_CELL* member = cell("CH", "member");
    cluster->add_child(member);
    // The region is given by a location instead of a box: it allows east itself and what lies
    // below it in the location tree.
    cluster->set_region_constraint(FPP_REGION_CONSTRAINT(east));

    const FPP_REGION_CONSTRAINT& region = cluster->region_constraint();
    EXPECT_TRUE(region.allows(east));
    EXPECT_TRUE(region.allows(east_ch)) << "a descendant of the location, two levels down";
    EXPECT_FALSE(region.allows(west));
    EXPECT_FALSE(region.allows(west_ch));
    std::vector<FPP_LOCATION*> legal;
    // The member has no region of its own and takes the cluster's, which leaves east_ch of the two
    // channel locations.
    EXPECT_EQ(fpp_get_legal_locations(&device, member, legal, false, -1, -1, false), 1);
    EXPECT_EQ(legal, std::vector<FPP_LOCATION*>{east_ch});

    const FPP_PLACER_RESULT result = FPP_PLACER(&device, &design).place();
    EXPECT_TRUE(result.success());
    EXPECT_EQ(where(cluster), "east");
    EXPECT_EQ(where(member), "east_ch");
}

}  // namespace
