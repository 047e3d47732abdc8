// The stand-in placer's search: which unit goes next, who stood in a failed unit's way, going back to it
// (its members' other arrangements first), and the budget that ends a search that cannot succeed. Each
// device here is small and made so that the part of the search a test is about decides the outcome.
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform_fixtures/fpp/fpp_placer.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

FPP_SYMBOL sym(const char* name) { return FPP_SYMBOL::use(name); }

// A device and a design built by a test, and the placer's answer.
struct PLACEMENT {
    FPP_LOCATION* loc(const char* type, const std::string& name) { return device.create_location(sym(type), name); }
    FPP_LOCATION* loc(const char* type, const std::string& name, FPP_LOCATION* parent) {
        FPP_LOCATION* location = loc(type, name);
        parent->add_child(location);
        return location;
    }
    FPP_CELL* cell(const char* type, const std::string& name) {
        FPP_CELL* c = FPP_CELL::create(&design, nullptr);
        c->set_type(sym(type));
        c->set_name(name);
        return c;
    }
    FPP_CELL* cell(const char* type, const std::string& name, FPP_CELL* cluster) {
        FPP_CELL* c = cell(type, name);
        cluster->add_child(c);
        return c;
    }
    // A route over the placer's model from the output node of `from` to the input node of `to`.
    static void wire(FPP_LOCATION* from, FPP_LOCATION* to) { node(from, "O")->add_fanout(node(to, "I")); }
    static FPP_RR_NODE* node(FPP_LOCATION* location, const char* port) {
        FPP_RR_NODE* found = location->rr_node(sym(port));
        return found != nullptr ? found : FPP_RR_NODE::create(location, sym(port), false, false);
    }
    static void link(FPP_CELL* driver, FPP_CELL* load) { FPP_LINK::create(driver, sym("O"), load, sym("I"), false); }
    static void offer(FPP_LOCATION* location, const char* resource) {
        location->add_resource(FPP_RESOURCE::create_simple(sym(resource), FPP_VAL(), 1, 0), true);
    }
    static void require(FPP_CELL* c, const char* resource, const char* value = nullptr) {
        c->add_requirement(FPP_REQUIREMENT(sym(resource), value ? FPP_VAL(sym(value)) : FPP_VAL(), 1, 0));
    }

    FPP_PLACER_RESULT place(long budget = FPP_PLACER::DEFAULT_BUDGET) {
        FPP_PLACER placer(&device, &design, callbacks);
        placer.set_budget(budget);
        return placer.place();
    }
    std::map<std::string, std::string> placement() const {
        std::map<std::string, std::string> where;
        for (const FPP_CELL* c : design.cells()) where[c->name()] = c->location() ? c->location()->name() : "-";
        return where;
    }

    FPP_DEVICE device;
    FPP_DESIGN design;
    FPP_PLACER_CALLBACKS callbacks;
};

using PLACEMENT_MAP = std::map<std::string, std::string>;

struct SEARCH_CASE {
    const char* name;
    std::function<void(PLACEMENT&)> build;
    PLACEMENT_MAP expected;
};

void PrintTo(const SEARCH_CASE& c, std::ostream* out) { *out << c.name; }

// --- the order of the units -------------------------------------------------------------------------------

// The design lists the constrained unit last: placed in the design's order, another would take what it needs
// and the search would have to go back, which a budget of nothing forbids. Most constrained first, nobody
// moves.
class FppPlacerOrder : public ::testing::TestWithParam<SEARCH_CASE> {};

TEST_P(FppPlacerOrder, TheMostConstrainedUnitGoesFirstAndNobodyMoves) {
    PLACEMENT p;
    GetParam().build(p);
    const FPP_PLACER_RESULT result = p.place(0);
    EXPECT_TRUE(result.success()) << result.first_why;
    EXPECT_EQ(p.placement(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rank, FppPlacerOrder,
                         ::testing::Values(
                             // A cluster that holds a fixed cell has its one place.
                             SEARCH_CASE{
                                 "ClusterHoldingAFixedCell",
                                 [](PLACEMENT& p) {
                                     FPP_LOCATION* c0 = p.loc("CL", "c0");
                                     FPP_LOCATION* c0_pin = p.loc("PIN", "c0.pin", c0);
                                     p.loc("M", "c0.m", c0)->add_type(sym("ANY"));
                                     p.loc("ANY", "elsewhere");
                                     p.cell("ANY", "loose");
                                     FPP_CELL* cluster = p.cell("CL", "z_cluster");
                                     p.cell("PIN", "pinned", cluster)->place(c0_pin);
                                     p.cell("M", "m", cluster);
                                 },
                                 {{"z_cluster", "c0"}, {"pinned", "c0.pin"}, {"m", "c0.m"}, {"loose", "elsewhere"}}},
                             // Linked to a fixed cell whose route reaches only the first location.
                             SEARCH_CASE{"LinkedToAPlacedCell",
                                         [](PLACEMENT& p) {
                                             FPP_LOCATION* pin = p.loc("PIN", "pin");
                                             FPP_LOCATION* a0 = p.loc("A", "a0");
                                             PLACEMENT::node(p.loc("A", "a1"), "I");
                                             PLACEMENT::wire(pin, a0);
                                             p.cell("A", "free");
                                             FPP_CELL* fixed = p.cell("PIN", "fixed");
                                             fixed->place(pin);
                                             PLACEMENT::link(fixed, p.cell("A", "linked"));
                                         },
                                         {{"fixed", "pin"}, {"linked", "a0"}, {"free", "a1"}}},
                             // One location of type B (which is of type A as well) against three of type A.
                             SEARCH_CASE{"FewestLocations",
                                         [](PLACEMENT& p) {
                                             p.loc("A", "shared")->add_type(sym("B"));
                                             p.loc("A", "a1");
                                             p.loc("A", "a2");
                                             p.cell("A", "wide");
                                             p.cell("B", "narrow");
                                         },
                                         {{"wide", "a1"}, {"narrow", "shared"}}}),
                         CASE_NAME());

// The design lists a channel's second core-interface block first: placed in the design's order, it would
// take the block the first channel's pinned buffer reaches. Whatever the order, the same placement.
TEST(FppPlacerOrderOfTheDesign, ChangesNothing) {
    const auto place_in_order = [](bool reversed) {
        PLACEMENT p;
        FPP_LOCATION* r0 = p.loc("RX", "r0");
        FPP_LOCATION* r1 = p.loc("RX", "r1");
        PLACEMENT::wire(r0, p.loc("PLD", "q0"));
        PLACEMENT::wire(r1, p.loc("PLD", "q1"));
        std::vector<std::pair<const char*, const char*>> cells = {
            {"RX", "rx0"}, {"PLD", "pld0"}, {"RX", "rx1"}, {"PLD", "pld1"}};
        if (reversed) std::reverse(cells.begin(), cells.end());
        std::map<std::string, FPP_CELL*> by_name;
        for (const auto& [type, name] : cells) by_name[name] = p.cell(type, name);
        PLACEMENT::link(by_name["rx0"], by_name["pld0"]);
        PLACEMENT::link(by_name["rx1"], by_name["pld1"]);
        by_name["rx0"]->place(r0);
        EXPECT_TRUE(p.place().success());
        return p.placement();
    };
    const PLACEMENT_MAP expected = {{"rx0", "r0"}, {"pld0", "q0"}, {"rx1", "r1"}, {"pld1", "q1"}};
    EXPECT_EQ(place_in_order(false), expected);
    EXPECT_EQ(place_in_order(true), expected);
}

// --- who stood in the way ---------------------------------------------------------------------------------

// Unit `first` (of two locations, so it goes first) takes its first location, f0, which stops the only
// location that `late` (of three) can use, each row in another way; the search must find that `first` stood
// in the way and move it to f1. A stop nobody is blamed for leaves `late` unplaced.
class FppPlacerBlame : public ::testing::TestWithParam<SEARCH_CASE> {};

TEST_P(FppPlacerBlame, TheUnitThatStoodInTheWayMovesOn) {
    PLACEMENT p;
    GetParam().build(p);
    const FPP_PLACER_RESULT result = p.place();
    EXPECT_TRUE(result.success()) << result.first_why;
    EXPECT_EQ(p.placement(), GetParam().expected);
}

// `late`'s locations: l0, l1, l2, of which only l0 offers what it requires, unless the row says otherwise.
void three_late_locations(PLACEMENT& p, FPP_CELL* late) {
    for (const char* name : {"l0", "l1", "l2"}) p.loc("L", name);
    PLACEMENT::offer(p.device.get_location("l0"), "GOOD");
    PLACEMENT::require(late, "GOOD");
}

INSTANTIATE_TEST_SUITE_P(
    Blame, FppPlacerBlame,
    ::testing::Values(
        SEARCH_CASE{"ItTookTheLocation",
                    [](PLACEMENT& p) {
                        FPP_CELL* late = p.cell("L", "late");
                        three_late_locations(p, late);
                        p.device.get_location("l0")->add_type(sym("F"));  // f0 is l0
                        p.loc("F", "f1");
                        p.cell("F", "first");
                    },
                    {{"first", "f1"}, {"late", "l0"}}},
        SEARCH_CASE{"AMemberOfItsClusterTookTheLocation",
                    [](PLACEMENT& p) {
                        FPP_CELL* late = p.cell("L", "late");
                        three_late_locations(p, late);
                        FPP_LOCATION* f0 = p.loc("F", "f0");
                        f0->add_child(p.device.get_location("l0"));
                        p.device.get_location("l0")->add_type(sym("M"));
                        p.loc("M", "f1.m", p.loc("F", "f1"));
                        p.cell("M", "member", p.cell("F", "first"));
                    },
                    {{"first", "f1"}, {"member", "f1.m"}, {"late", "l0"}}},
        SEARCH_CASE{"ALinkWithItHasNoRoute",
                    [](PLACEMENT& p) {
                        FPP_CELL* late = p.cell("L", "late");
                        three_late_locations(p, late);
                        PLACEMENT::offer(p.device.get_location("l1"), "GOOD");
                        PLACEMENT::offer(p.device.get_location("l2"), "GOOD");
                        FPP_LOCATION* f0 = p.loc("F", "f0");
                        FPP_LOCATION* f1 = p.loc("F", "f1");
                        PLACEMENT::node(f0, "O");
                        for (const char* name : {"l0", "l1"}) PLACEMENT::node(p.device.get_location(name), "I");
                        PLACEMENT::wire(f1, p.device.get_location("l2"));
                        FPP_CELL* first = p.cell("F", "first");
                        PLACEMENT::link(first, late);
                    },
                    {{"first", "f1"}, {"late", "l2"}}},
        SEARCH_CASE{"ItNarrowedASharedResource",
                    [](PLACEMENT& p) {
                        FPP_CELL* late = p.cell("L", "late");
                        for (const char* name : {"l0", "l1", "l2"}) p.loc("L", name);
                        // f0 and l0 share one rail; f1 has one of its own.
                        FPP_RESOURCE* rail = FPP_RESOURCE::create_multivalue(sym("RAIL"), {sym("LOW"), sym("HIGH")}, 1);
                        FPP_LOCATION* f0 = p.loc("F", "f0");
                        f0->add_resource(rail, true);
                        p.device.get_location("l0")->add_resource(rail, false);
                        p.loc("F", "f1")->add_resource(FPP_RESOURCE::create_multivalue(sym("RAIL"), {sym("LOW")}, 1),
                                                       true);
                        FPP_CELL* first = p.cell("F", "first");
                        PLACEMENT::require(first, "RAIL", "LOW");
                        PLACEMENT::require(late, "RAIL", "HIGH");
                    },
                    {{"first", "f1"}, {"late", "l0"}}},
        SEARCH_CASE{"TheModuleRefusedItBecauseOfIt",
                    [](PLACEMENT& p) {
                        FPP_CELL* late = p.cell("L", "late");
                        for (const char* name : {"l0", "l1", "l2"}) p.loc("L", name);
                        FPP_LOCATION* f0 = p.loc("F", "f0");
                        p.loc("F", "f1");
                        p.cell("F", "first");
                        p.callbacks.can_likely_place = [late, f0](FPP_CELL* c, FPP_LOCATION*) {
                            return c != late || f0->get_cells().empty();
                        };
                    },
                    {{"first", "f1"}, {"late", "l0"}}}),
    CASE_NAME());

// --- going back to the latest unit that stood in the way --------------------------------------------------

// `first` takes f0, which `late` needs; between them `busy` cells, none of which is in `late`'s way, take
// five of six locations in every arrangement. Going back to the unit that stood in the way costs one move;
// going back through every arrangement of the cells between costs hundreds, more than the budget.
TEST(FppPlacerBackjump, GoesStraightBackToTheUnitThatStoodInTheWay) {
    PLACEMENT p;
    FPP_CELL* late = p.cell("L", "late");
    for (int i = 0; i < 8; ++i) p.loc("L", "l" + std::to_string(i));
    p.device.get_location("l0")->add_type(sym("F"));  // f0 is l0
    p.loc("F", "f1");
    PLACEMENT::offer(p.device.get_location("l0"), "GOOD");
    PLACEMENT::require(late, "GOOD");
    p.cell("F", "first");
    for (int i = 0; i < 6; ++i) p.loc("B", "b" + std::to_string(i));
    for (int i = 0; i < 5; ++i) p.cell("B", "busy" + std::to_string(i));

    const FPP_PLACER_RESULT result = p.place(100);
    EXPECT_TRUE(result.success()) << result.first_why;
    EXPECT_EQ(p.placement().at("first"), "f1");
    EXPECT_EQ(p.placement().at("late"), "l0");
}

// A cluster of one location with two interchangeable members; `user` is linked to one of them and reaches
// only the second member slot. The search tries the members' other arrangement before it gives the cluster
// up, whichever member the cluster lists first.
TEST(FppPlacerArrangements, AClusterTriesItsMembersOtherArrangementsFirst) {
    for (const bool linked_first : {true, false}) {
        SCOPED_TRACE(linked_first ? "the linked member first" : "the linked member second");
        PLACEMENT p;
        FPP_LOCATION* duo = p.loc("DUO", "duo");
        p.loc("M", "duo.s0", duo);
        FPP_LOCATION* s1 = p.loc("M", "duo.s1", duo);
        for (const char* name : {"u0", "u1"}) PLACEMENT::wire(s1, p.loc("U", name));
        PLACEMENT::node(p.device.get_location("duo.s0"), "O");
        FPP_CELL* cluster = p.cell("DUO", "cluster");
        FPP_CELL* linked = nullptr;
        for (const bool first : {true, false}) {
            FPP_CELL* m = p.cell("M", first == linked_first ? "linked" : "other", cluster);
            if (first == linked_first) linked = m;
        }
        PLACEMENT::link(linked, p.cell("U", "user"));

        const FPP_PLACER_RESULT result = p.place();
        EXPECT_TRUE(result.success()) << result.first_why;
        EXPECT_EQ(p.placement(),
                  (PLACEMENT_MAP{{"cluster", "duo"}, {"linked", "duo.s1"}, {"other", "duo.s0"}, {"user", "u0"}}));
    }
}

// No placement the placer made stops the cell (its link to a fixed cell has no route anywhere): it stays
// unplaced without going back, and the cells placed before it stay where they are.
TEST(FppPlacerBackjump, ACellNoPlacedUnitStopsIsLeftAloneAndTheOthersArePlaced) {
    PLACEMENT p;
    FPP_LOCATION* fixed_at = p.loc("F", "f");
    PLACEMENT::node(fixed_at, "O");
    for (const char* name : {"x0", "x1"}) PLACEMENT::node(p.loc("X", name), "I");
    PLACEMENT::wire(fixed_at, p.loc("Z", "z0"));
    PLACEMENT::node(p.loc("Z", "z1"), "I");
    FPP_CELL* fixed = p.cell("F", "fixed");
    fixed->place(fixed_at);
    FPP_CELL* stuck = p.cell("X", "stuck");
    PLACEMENT::link(fixed, stuck);
    PLACEMENT::link(fixed, p.cell("Z", "reached"));  // placed first: its name comes first

    const FPP_PLACER_RESULT result = p.place(0);
    EXPECT_EQ(result.unplaced, std::vector<FPP_CELL*>{stuck});
    EXPECT_EQ(result.first_unplaced, stuck);
    EXPECT_EQ(result.first_why,
              "of its 2 locations, 2: its link with cell fixed at f has no route; to place it, change the location "
              "assignments so that one X location reaches every cell it links");
    EXPECT_EQ(p.placement().at("reached"), "z0");
}

// --- the budget -----------------------------------------------------------------------------------------

// Pigeons: one cell more than locations of its type. Going back cannot help; the budget ends it, the placement
// stands as it did when the last cell found no location, and the cells after it are placed.
TEST(FppPlacerBudget, ASearchThatCannotSucceedEndsWithinItsBudgetAndKeepsWhatStood) {
    struct OUTCOME {
        size_t unplaced = 0;
        std::string first;  // the first unit left unplaced
        std::string why;
        long work = 0;
        PLACEMENT_MAP placement;
    };
    const auto pigeons = [](int cells, long budget) {
        PLACEMENT p;
        for (int i = 0; i < 7; ++i) p.loc("CH", "ch" + std::to_string(i));
        for (int i = 0; i < cells; ++i) p.cell("CH", "c" + std::to_string(i));
        p.loc("PLL", "pll");
        p.cell("PLL", "z_pll");
        const FPP_PLACER_RESULT result = p.place(budget);
        return OUTCOME{result.unplaced.size(), result.first_unplaced ? result.first_unplaced->name() : "",
                       result.first_why, result.work, p.placement()};
    };
    const OUTCOME fits = pigeons(7, 1000);
    ASSERT_EQ(fits.unplaced, 0u);
    const OUTCOME fails = pigeons(8, 1000);
    ASSERT_EQ(fails.unplaced, 1u);
    EXPECT_EQ(fails.first, "c7");
    EXPECT_EQ(fails.why,
              "of its 7 locations, 7: taken by another cell; the part has no other free CH location: a larger part "
              "has more");
    // The others stand where they stood when it found no location: where they stand without it.
    PLACEMENT_MAP others = fails.placement;
    EXPECT_EQ(others["c7"], "-");
    others.erase("c7");
    EXPECT_EQ(others, fits.placement);
    EXPECT_LE(fails.work, fits.work + 1000 + 2 * 8) << "the budget, and the unit it stopped in";

    // Once the budget is spent, a unit that finds no location is left unplaced at once.
    const OUTCOME spent = pigeons(9, 1000);
    EXPECT_EQ(spent.unplaced, 2u);
    EXPECT_LE(spent.work, fails.work + 8);
}

}  // namespace
