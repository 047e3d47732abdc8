// The stand-in placer's search: which unit goes next, who stood in a failed unit's way, going back to it
// (its members' other arrangements first), and the budget that ends a search that cannot succeed. Each
// device here is small and made so that the part of the search a test is about decides the outcome.
#include "platform/fpp/fpp_region_constraint.h"
#include "tests/host/fpp_test_part.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using PART = FPP_TEST_PART;

using PLACEMENT_MAP = std::map<std::string, std::string>;

struct SEARCH_CASE {
    const char* name;
    std::function<void(PART&)> build;
    PLACEMENT_MAP expected;
};

void PrintTo(const SEARCH_CASE& c, std::ostream* out) { *out << c.name; }

// --- the order of the units -------------------------------------------------------------------------------

// The design lists the constrained unit last: placed in the design's order, another would take what it needs
// and the search would have to go back, which a budget of nothing forbids. Most constrained first, nobody
// moves.
class FppPlacerOrder : public ::testing::TestWithParam<SEARCH_CASE> {};

TEST_P(FppPlacerOrder, TheMostConstrainedUnitGoesFirstAndNobodyMoves) {
    PART p;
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
                                 [](PART& p) {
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
                                         [](PART& p) {
                                             FPP_LOCATION* pin = p.loc("PIN", "pin");
                                             FPP_LOCATION* a0 = p.loc("A", "a0");
                                             PART::node(p.loc("A", "a1"), "I");
                                             PART::wire(pin, a0);
                                             p.cell("A", "free");
                                             FPP_CELL* fixed = p.cell("PIN", "fixed");
                                             fixed->place(pin);
                                             PART::link(fixed, p.cell("A", "linked"));
                                         },
                                         {{"fixed", "pin"}, {"linked", "a0"}, {"free", "a1"}}},
                             // One location of type B (which is of type A as well) against three of type A.
                             SEARCH_CASE{"FewestLocations",
                                         [](PART& p) {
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
        PART p;
        FPP_LOCATION* r0 = p.loc("RX", "r0");
        FPP_LOCATION* r1 = p.loc("RX", "r1");
        PART::wire(r0, p.loc("PLD", "q0"));
        PART::wire(r1, p.loc("PLD", "q1"));
        std::vector<std::pair<const char*, const char*>> cells = {
            {"RX", "rx0"}, {"PLD", "pld0"}, {"RX", "rx1"}, {"PLD", "pld1"}};
        if (reversed) std::reverse(cells.begin(), cells.end());
        std::map<std::string, FPP_CELL*> by_name;
        for (const auto& [type, name] : cells) by_name[name] = p.cell(type, name);
        PART::link(by_name["rx0"], by_name["pld0"]);
        PART::link(by_name["rx1"], by_name["pld1"]);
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
    PART p;
    GetParam().build(p);
    const FPP_PLACER_RESULT result = p.place();
    EXPECT_TRUE(result.success()) << result.first_why;
    EXPECT_EQ(p.placement(), GetParam().expected);
}

// `late`'s locations: l0, l1, l2, of which only l0 offers what it requires, unless the row says otherwise.
void three_late_locations(PART& p, FPP_CELL* late) {
    for (const char* name : {"l0", "l1", "l2"}) p.loc("L", name);
    PART::offer(p.device.get_location("l0"), "GOOD");
    PART::require(late, "GOOD");
}

INSTANTIATE_TEST_SUITE_P(
    Blame, FppPlacerBlame,
    ::testing::Values(
        SEARCH_CASE{"ItTookTheLocation",
                    [](PART& p) {
                        FPP_CELL* late = p.cell("L", "late");
                        three_late_locations(p, late);
                        p.device.get_location("l0")->add_type(sym("F"));  // f0 is l0
                        p.loc("F", "f1");
                        p.cell("F", "first");
                    },
                    {{"first", "f1"}, {"late", "l0"}}},
        SEARCH_CASE{"AMemberOfItsClusterTookTheLocation",
                    [](PART& p) {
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
                    [](PART& p) {
                        FPP_CELL* late = p.cell("L", "late");
                        three_late_locations(p, late);
                        PART::offer(p.device.get_location("l1"), "GOOD");
                        PART::offer(p.device.get_location("l2"), "GOOD");
                        FPP_LOCATION* f0 = p.loc("F", "f0");
                        FPP_LOCATION* f1 = p.loc("F", "f1");
                        // f0 reaches only l3, which `late` cannot take.
                        PART::wire(f0, p.loc("L", "l3"));
                        for (const char* name : {"l0", "l1"}) PART::node(p.device.get_location(name), "I");
                        PART::wire(f1, p.device.get_location("l2"));
                        FPP_CELL* first = p.cell("F", "first");
                        PART::link(first, late);
                    },
                    {{"first", "f1"}, {"late", "l2"}}},
        SEARCH_CASE{"ItNarrowedASharedResource",
                    [](PART& p) {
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
                        PART::require(first, "RAIL", "LOW");
                        PART::require(late, "RAIL", "HIGH");
                    },
                    {{"first", "f1"}, {"late", "l0"}}},
        SEARCH_CASE{"TheModuleRefusedItBecauseOfIt",
                    [](PART& p) {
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
    PART p;
    FPP_CELL* late = p.cell("L", "late");
    for (int i = 0; i < 8; ++i) p.loc("L", "l" + std::to_string(i));
    p.device.get_location("l0")->add_type(sym("F"));  // f0 is l0
    p.loc("F", "f1");
    PART::offer(p.device.get_location("l0"), "GOOD");
    PART::require(late, "GOOD");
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
        PART p;
        FPP_LOCATION* duo = p.loc("DUO", "duo");
        p.loc("M", "duo.s0", duo);
        FPP_LOCATION* s1 = p.loc("M", "duo.s1", duo);
        for (const char* name : {"u0", "u1"}) PART::wire(s1, p.loc("U", name));
        PART::node(p.device.get_location("duo.s0"), "O");
        FPP_CELL* cluster = p.cell("DUO", "cluster");
        FPP_CELL* linked = nullptr;
        for (const bool first : {true, false}) {
            FPP_CELL* m = p.cell("M", first == linked_first ? "linked" : "other", cluster);
            if (first == linked_first) linked = m;
        }
        PART::link(linked, p.cell("U", "user"));

        const FPP_PLACER_RESULT result = p.place();
        EXPECT_TRUE(result.success()) << result.first_why;
        EXPECT_EQ(p.placement(),
                  (PLACEMENT_MAP{{"cluster", "duo"}, {"linked", "duo.s1"}, {"other", "duo.s0"}, {"user", "u0"}}));
    }
}

// No placement the placer made stops the cell (its link to a fixed cell has no route anywhere): it stays
// unplaced without going back, and the cells placed before it stay where they are.
TEST(FppPlacerBackjump, ACellNoPlacedUnitStopsIsLeftAloneAndTheOthersArePlaced) {
    PART p;
    FPP_LOCATION* fixed_at = p.loc("F", "f");
    PART::node(fixed_at, "O");
    for (const char* name : {"x0", "x1"}) PART::node(p.loc("X", name), "I");
    PART::wire(fixed_at, p.loc("Z", "z0"));
    PART::node(p.loc("Z", "z1"), "I");
    FPP_CELL* fixed = p.cell("F", "fixed");
    fixed->place(fixed_at);
    FPP_CELL* stuck = p.cell("X", "stuck");
    PART::link(fixed, stuck);
    PART::link(fixed, p.cell("Z", "reached"));  // placed first: its name comes first

    const FPP_PLACER_RESULT result = p.place(0);
    EXPECT_EQ(result.unplaced, std::vector<FPP_CELL*>{stuck});
    EXPECT_EQ(result.first_unplaced, stuck);
    EXPECT_EQ(result.first_why,
              "of its 2 locations, 2: its link with cell fixed at f has no route; to place it, change the location "
              "assignments so that one X location reaches every cell it links");
    EXPECT_EQ(p.placement().at("reached"), "z0");
}

// --- going back within a budget ---------------------------------------------------------------------------

// The work the placer did as the module sees it: each location it was asked to order for a cell, and each it
// asked about; the placer's own count is at least this.
struct WORK_SEEN {
    long work = 0;
    void watch(FPP_PLACER_CALLBACKS& callbacks) {
        callbacks.sort_locations = [this](FPP_CELL*, std::vector<FPP_LOCATION*>& candidates) {
            work += static_cast<long>(candidates.size());
        };
        callbacks.can_likely_place = [this](FPP_CELL*, FPP_LOCATION*) {
            ++work;
            return true;
        };
    }
};

struct BUDGET_CASE {
    const char* name;
    std::function<void(PART&)> build;
    long budget;  // what the search needs when that part of it works; without it, several times more
    PLACEMENT_MAP expected;
};

void PrintTo(const BUDGET_CASE& c, std::ostream* out) { *out << c.name; }

// Each row needs going back, or a unit placed where only it fits, and places within a budget that the
// search spends several times over when the part of it the row is about goes wrong.
class FppPlacerWithinBudget : public ::testing::TestWithParam<BUDGET_CASE> {};

TEST_P(FppPlacerWithinBudget, PlacesEveryCell) {
    PART p;
    WORK_SEEN seen;
    seen.watch(p.callbacks);
    GetParam().build(p);
    const FPP_PLACER_RESULT result = p.place(GetParam().budget);
    EXPECT_TRUE(result.success()) << result.first_why << "; work seen: " << seen.work;
    EXPECT_EQ(p.placement(), GetParam().expected);
}

// `fixed` stands on location `at` and drives every cell of `loads`; its output reaches every location of
// the loads' types.
void drive_from_fixed(PART& p, const char* type, const char* at, std::vector<FPP_CELL*> loads) {
    FPP_LOCATION* location = p.loc(type, at);
    FPP_CELL* fixed = p.cell(type, std::string("fixed_") + at);
    fixed->place(location);
    for (FPP_CELL* load : loads) {
        for (FPP_LOCATION* home : p.device.get_locations(load->type())) PART::wire(location, home);
        PART::link(fixed, load);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Search, FppPlacerWithinBudget,
    ::testing::Values(
        // `late` may stand on l0 to l10, and only l0 is reached from both `first` and `busy`: from a1 and b9.
        // On a0 and b0 (which reach a location outside `late`'s region, no other), both stop each of its
        // locations, and moving `first` is needed whatever `busy` does. Blamed on the earlier of the two, the
        // search moves `first`, then `busy` along its ten locations once; blamed on the later, twice.
        BUDGET_CASE{"ALinkWithoutARouteBlamesTheEarliestCellItCannotReach",
                    [](PART& p) {
                        FPP_CELL* first = p.cell("A", "first");
                        FPP_CELL* busy = p.cell("B", "busy");
                        FPP_CELL* late = p.cell("L", "late");
                        for (const char* name : {"a0", "a1"}) p.loc("A", name);
                        for (int i = 0; i < 10; ++i) p.loc("B", "b" + std::to_string(i));
                        for (int i = 0; i < 11; ++i) PART::node(p.loc("L", "l" + std::to_string(i)), "I");
                        FPP_LOCATION* far = p.loc("L", "l_far", 100, 0);
                        late->set_region_constraint(FPP_REGION_CONSTRAINT(FPP_BBOX(0, 0, 10, 10000), ""));
                        // All three hang on a fixed cell, and `busy` on `first` as well: `late` goes last.
                        drive_from_fixed(p, "F", "f", {first, busy, late});
                        PART::link(first, busy);
                        PART::link(first, late);
                        PART::link(busy, late);
                        for (const char* a : {"a0", "a1"})
                            for (int i = 0; i < 10; ++i)
                                PART::wire(p.device.get_location(a), p.device.get_location("b" + std::to_string(i)));
                        PART::wire(p.device.get_location("a0"), far);
                        PART::wire(p.device.get_location("a1"), p.device.get_location("l0"));
                        for (int i = 0; i < 9; ++i) PART::wire(p.device.get_location("b" + std::to_string(i)), far);
                        PART::wire(p.device.get_location("b9"), p.device.get_location("l0"));
                    },
                    80,
                    {{"fixed_f", "f"}, {"first", "a1"}, {"busy", "b9"}, {"late", "l0"}}},
        // `late` routes only to l0, which `first` takes; `taker` takes l1, which `late` cannot route to anyway.
        // Blaming `taker` for l1 would move it along all its locations before `first`.
        BUDGET_CASE{"ATakenLocationThatCouldNotRouteBlamesTheRouteNotItsCell",
                    [](PART& p) {
                        for (int i = 0; i < 10; ++i) p.loc("L", "l" + std::to_string(i));
                        FPP_CELL* first = p.cell("L", "a_first");
                        FPP_CELL* taker = p.cell("L", "b_taker");
                        FPP_CELL* late = p.cell("L", "c_late");
                        drive_from_fixed(p, "F", "f", {first, taker});
                        FPP_LOCATION* g = p.loc("G", "g");
                        FPP_CELL* fixed_g = p.cell("G", "fixed_g");
                        fixed_g->place(g);
                        PART::wire(g, p.device.get_location("l0"));
                        for (int i = 1; i < 10; ++i) PART::node(p.device.get_location("l" + std::to_string(i)), "I");
                        PART::link(fixed_g, late);
                    },
                    80,
                    {{"fixed_f", "f"}, {"fixed_g", "g"}, {"a_first", "l1"}, {"b_taker", "l2"}, {"c_late", "l0"}}},
        // `y` routes only to s0, which the first of eight interchangeable cells takes. Once it has found no
        // location, it goes before the cells the search moved for it; after them, each in turn would take s0.
        BUDGET_CASE{"TheUnitThatFoundNoArrangementGoesBeforeThoseMovedForIt",
                    [](PART& p) {
                        for (int i = 0; i < 9; ++i) p.loc("S", "s" + std::to_string(i));
                        std::vector<FPP_CELL*> xs;
                        for (int i = 1; i <= 8; ++i) xs.push_back(p.cell("S", "x" + std::to_string(i)));
                        drive_from_fixed(p, "F", "f", xs);
                        FPP_CELL* y = p.cell("S", "y");
                        FPP_LOCATION* g = p.loc("G", "g");
                        FPP_CELL* fixed_g = p.cell("G", "fixed_g");
                        fixed_g->place(g);
                        PART::wire(g, p.device.get_location("s0"));
                        for (int i = 1; i < 9; ++i) PART::node(p.device.get_location("s" + std::to_string(i)), "I");
                        PART::link(fixed_g, y);
                    },
                    200,
                    {{"fixed_f", "f"},
                     {"fixed_g", "g"},
                     {"x1", "s1"},
                     {"x2", "s2"},
                     {"x3", "s3"},
                     {"x4", "s4"},
                     {"x5", "s5"},
                     {"x6", "s6"},
                     {"x7", "s7"},
                     {"x8", "s8"},
                     {"y", "s0"}}},
        // A driver of three loads; of its two locations the first reaches one location of theirs, the second
        // four. Without going back it takes the second.
        BUDGET_CASE{"ALocationWhoseOutputReachesTooFewLocationsForItsLoadsIsPassedOver",
                    [](PART& p) {
                        FPP_LOCATION* d0 = p.loc("D", "d0");
                        FPP_LOCATION* d1 = p.loc("D", "d1");
                        FPP_CELL* driver = p.cell("D", "driver");
                        for (int i = 0; i < 4; ++i) PART::wire(d1, p.loc("P", "q" + std::to_string(i)));
                        PART::wire(d0, p.device.get_location("q0"));
                        for (int i = 1; i <= 3; ++i) PART::link(driver, p.cell("P", "p" + std::to_string(i)));
                    },
                    0,
                    {{"driver", "d1"}, {"p1", "q0"}, {"p2", "q1"}, {"p3", "q2"}}},
        // The same driver beside another of one load, which sorts first: d0 reaches a location of its own
        // for the other's load. The driver whose loads only d1 serves goes first, the other takes d0.
        BUDGET_CASE{"TheUnitFewestLocationsServeGoesFirst",
                    [](PART& p) {
                        FPP_LOCATION* d1 = p.loc("D", "d1");
                        FPP_LOCATION* d0 = p.loc("D", "d0");
                        FPP_CELL* other = p.cell("D", "a_other");
                        FPP_CELL* driver = p.cell("D", "b_driver");
                        for (int i = 0; i < 4; ++i) PART::wire(d1, p.loc("P", "q" + std::to_string(i)));
                        PART::wire(d0, p.loc("P", "q4"));
                        PART::link(other, p.cell("P", "r"));
                        for (int i = 1; i <= 3; ++i) PART::link(driver, p.cell("P", "p" + std::to_string(i)));
                    },
                    0,
                    {{"a_other", "d0"}, {"b_driver", "d1"}, {"p1", "q0"}, {"p2", "q1"}, {"p3", "q2"}, {"r", "q4"}}}),
    CASE_NAME());

// Pigeons: one cell more than locations of its type. Going back cannot help; the budget ends it, the placement
// stands as it did when the last cell found no location, the cells after it are placed, and the error says
// that the search ran out. The work is counted as the module sees it: the budget covers the locations the
// search looked at (each unit placed again sweeps its locations) as well as those it tried.
TEST(FppPlacerBudget, ASearchThatCannotSucceedEndsWithinItsBudgetAndKeepsWhatStood) {
    struct OUTCOME {
        size_t unplaced = 0;
        std::string first;  // the first unit left unplaced
        std::string why;
        long work = 0;
        PLACEMENT_MAP placement;
    };
    const auto pigeons = [](int cells, long budget) {
        PART p;
        WORK_SEEN seen;
        seen.watch(p.callbacks);
        for (int i = 0; i < 7; ++i) p.loc("CH", "ch" + std::to_string(i));
        for (int i = 0; i < cells; ++i) p.cell("CH", "c" + std::to_string(i));
        p.loc("PLL", "pll");
        p.cell("PLL", "z_pll");
        const FPP_PLACER_RESULT result = p.place(budget);
        return OUTCOME{result.unplaced.size(), result.first_unplaced ? result.first_unplaced->name() : "",
                       result.first_why, seen.work, p.placement()};
    };
    const OUTCOME fits = pigeons(7, 1000);
    ASSERT_EQ(fits.unplaced, 0u);
    const OUTCOME fails = pigeons(8, 1000);
    ASSERT_EQ(fails.unplaced, 1u);
    EXPECT_EQ(fails.first, "c7");
    EXPECT_EQ(fails.why,
              "the search ran out of its budget for it (1000 locations looked at or tried), so a placement may exist "
              "that it did not reach (more location assignments narrow the search); as the placement stands, of "
              "its 7 locations, 7: taken by another cell; the part has no other free CH location: a larger part "
              "has more");
    // The others stand where they stood when it found no location: where they stand without it.
    PLACEMENT_MAP others = fails.placement;
    EXPECT_EQ(others["c7"], "-");
    others.erase("c7");
    EXPECT_EQ(others, fits.placement);
    EXPECT_LE(fails.work, fits.work + 1000 + 2 * 8) << "the budget, and the unit it stopped in";

    // Each unit has a budget of its own: the second cell too many searches as long as the first.
    const OUTCOME twice = pigeons(9, 1000);
    EXPECT_EQ(twice.unplaced, 2u);
    EXPECT_GE(twice.work - fails.work, fails.work - fits.work);
    EXPECT_LE(twice.work, fails.work + 1000 + 2 * 8);
}

// A unit that needs going back after another has spent its budget in vain still places: the budget it spent
// was that unit's own.
TEST(FppPlacerBudget, AUnitThatRanOutLeavesTheNextItsOwnBudget) {
    PART p;
    for (int i = 0; i < 7; ++i) p.loc("CH", "ch" + std::to_string(i));
    for (int i = 0; i < 8; ++i) p.cell("CH", "c" + std::to_string(i));
    // `first` (of eight locations) goes next and takes f0, the one location that `late` (of nine) can use.
    FPP_LOCATION* l0 = p.loc("L", "l0");
    l0->add_type(sym("F"));
    PART::offer(l0, "GOOD");
    for (int i = 1; i < 8; ++i) p.loc("F", "f" + std::to_string(i));
    for (int i = 1; i < 9; ++i) p.loc("L", "l" + std::to_string(i));
    p.cell("F", "first");
    PART::require(p.cell("L", "late"), "GOOD");

    const FPP_PLACER_RESULT result = p.place(1000);
    ASSERT_EQ(result.unplaced.size(), 1u);
    EXPECT_EQ(result.unplaced.front()->name(), "c7");
    EXPECT_EQ(p.placement().at("first"), "f1");
    EXPECT_EQ(p.placement().at("late"), "l0");
}

}  // namespace
