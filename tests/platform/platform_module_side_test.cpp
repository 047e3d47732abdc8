// The framework's module side the placement modules build on: phase defaults, placer-question
// defaults, the owner's dump prefix, merge logs and the placer's check-points.
#include "modules/pcc_merge_log_group.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_memento_manager.h"
#include "platform/fpp/fpp_place.h"
#include "platform/fpp/fpp_place_testing.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_merge_log_testing.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "tests/support/internal_error.h"
#include "tests/support/pcc_phase_driver.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Pins down what a placement module inherits when it overrides nothing: phases succeed, the
// placer's questions are answered with yes, and values passed for adjustment stay as they were.
TEST(PccModule, EveryPhaseAndQuestionDefaultsToGoingOn) {
    PCC_MODULE module;
    FPP_DEVICE device;
    FPP_DESIGN design;
    PCC_PHASE_DRIVER driver(&module, &device, &design, nullptr, nullptr);
    // Phases are run by name, and the name is streamed into the check so that a failure tells
    // which default stopped the flow.
    for (const std::string& phase : PCC_PHASE_DRIVER::all_phases()) EXPECT_TRUE(driver.run(phase)) << phase;

    FPP_CELL* cell = module.create_cell(FPP_SYMBOL::use("X_PLD_ADAPT"), "x");
    FPP_LOCATION* location = device.create_location(FPP_SYMBOL::use("X"), "x0");
    int flexibility = 3;
    // The flexibility is passed by reference for a module to change; 3 is an arbitrary value that
    // the default must leave alone.
    module.adjust_flexibility(cell, flexibility);
    EXPECT_EQ(flexibility, 3);
    EXPECT_TRUE(module.can_likely_place(cell, location, nullptr, nullptr, nullptr));
    EXPECT_EQ(module.name(), "FPP_MODULE");
    // An owner exists before one is set, so get_owner() can be used without a null check and its
    // prefix is empty.
    EXPECT_EQ(module.get_owner()->get_file_prefix(), "");
    PCC_MODULE_OWNER owner("run7_");
    // The module is given the address of the owner, so the owner has to stay alive for as long as
    // the module is asked about it.
    pcc_module_set_owner(module, &owner);
    EXPECT_EQ(module.get_owner()->get_file_prefix(), "run7_");
}

TEST(PccMergeLogGroup, ForwardsEveryEntryToEveryChildInOrder) {
    // Declared outside the block below because the group is given only their addresses. The logs
    // are read after the group is gone, so the entries must already be in the children by then.
    PCC_LOGDB_MERGE_LOG first, second;
    // Only the addresses of a and b matter; they serve as two distinct handles to log.
    int a = 0, b = 0;
    {
        PCC_MERGE_LOG_GROUP group;
        group.add(&first);
        group.add(&second);
        group.log_merge(&a, &b);
        // The reject swaps the arguments of the merge, so an entry filed in the wrong list or with
        // its two sides exchanged would be noticed.
        group.log_reject(&b, &a);
    }
    for (const PCC_LOGDB_MERGE_LOG* log : {&first, &second}) {
        ASSERT_EQ(pcc_logdb_merge_log_merges(*log).size(), 1u);
        EXPECT_EQ(pcc_logdb_merge_log_merges(*log)[0], (std::make_pair<const void*, const void*>(&a, &b)));
        ASSERT_EQ(pcc_logdb_merge_log_rejects(*log).size(), 1u);
        EXPECT_EQ(pcc_logdb_merge_log_rejects(*log)[0], (std::make_pair<const void*, const void*>(&b, &a)));
    }
}

TEST(FppMementoManager, UndoRestoresThePlacementOfTheCheckPointAndItsNestedOnes) {
    FPP_DEVICE device;
    FPP_DESIGN design;
    FPP_LOCATION* l0 = device.create_location(FPP_SYMBOL::use("L"), "l0");
    FPP_LOCATION* l1 = device.create_location(FPP_SYMBOL::use("L"), "l1");
    FPP_CELL* a = FPP_CELL::create(&design, nullptr);
    FPP_CELL* b = FPP_CELL::create(&design, nullptr);
    // Placed before a check-point is open, so l0 is the state that the undo has to bring back for
    // a.
    a->place(l0);
    FPP_MEMENTO_MANAGER* manager = FPP_MEMENTO_MANAGER::get_instance();
    // The manager is a single shared instance that must be told which design to watch. It outlives
    // this test, which is why the local design is detached again at the end.
    manager->attach(&design);
    {
        FPP_CHECKPOINT outer;
        // Moving a to l1 also frees l0, which the nested scope then gives to b.
        a->place(l1);
        {
            FPP_CHECKPOINT inner;
            b->place(l0);
        }
        // Leaving the inner scope without an undo keeps its change, but only as part of the outer
        // check-point, which can still take it back.
        EXPECT_EQ(b->location(), l0);  // the inner one was committed
        // Reverts both levels: b loses l0, which it got in the inner scope, and a returns there
        // from l1.
        outer.undo();
        // An undo uses the check-point up. Its id becomes -1, so a second undo is caught as an
        // internal error.
        EXPECT_EQ(outer.id(), -1);
        EXPECT_INTERNAL_ERROR(outer.undo(), "m_cpid >= 0");
    }
    EXPECT_EQ(a->location(), l0);
    EXPECT_EQ(b->location(), nullptr);
    // The outer scope ended after its check-point was already undone, and that must not upset the
    // count of open ones.
    EXPECT_EQ(manager->open_checkpoints(), 0);
    manager->attach(nullptr);
}

TEST(FppMementoManager, AScopeLeftThroughAnExceptionCommitsAndTheManagerForgetsADesignThatIsGone) {
    FPP_DEVICE device;
    FPP_LOCATION* l0 = device.create_location(FPP_SYMBOL::use("L"), "l0");
    FPP_MEMENTO_MANAGER* manager = FPP_MEMENTO_MANAGER::get_instance();
    // Declared outside the block but pointing to a cell of the design inside it, so it must not be
    // used once the block has ended.
    FPP_CELL* a = nullptr;
    {
        // The design is declared before the module, so the module is destroyed first and the
        // design it refers to is still there.
        FPP_DESIGN design;
        PCC_MODULE framework;
        pcc_module_set_fpp_design(framework, &design);  // the framework watches the design it places
        // There was no explicit attach: giving the module its design was enough to make the
        // manager watch it.
        EXPECT_EQ(manager->design(), &design);
        a = FPP_CELL::create(&design, nullptr);
        try {
            // The check-point is destroyed while the exception unwinds, before the handler runs.
            // It commits there as on a normal exit, so a keeps l0; only an explicit undo reverts a
            // placement.
            FPP_CHECKPOINT checkpoint;
            a->place(l0);
            throw std::runtime_error("leaves the scope");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(a->location(), l0);
        EXPECT_EQ(manager->open_checkpoints(), 0);
    }
    // The shared manager must not keep the address of a design that no longer exists, or the next
    // check-point would work on a dead object.
    EXPECT_EQ(manager->design(), nullptr);
}

TEST(FppPlaceSimple, PlacesWhereTheTypeFitsAndNothingElseSitsUnlessScripted) {
    FPP_DEVICE device;
    FPP_DESIGN design;
    FPP_LOCATION* right = device.create_location(FPP_SYMBOL::use("T"), "right");
    FPP_LOCATION* wrong = device.create_location(FPP_SYMBOL::use("U"), "wrong");
    FPP_CELL* a = FPP_CELL::create(&design, nullptr);
    FPP_CELL* b = FPP_CELL::create(&design, nullptr);
    a->set_type(FPP_SYMBOL::use("T"));
    b->set_type(FPP_SYMBOL::use("T"));
    // The scripted answer and the call count are shared between tests, so each test resets them
    // first instead of relying on the one before.
    fpp_place_simple_reset();
    // The cell has type T and the location type U, so the default rule refuses even though the
    // location is empty.
    EXPECT_FALSE(fpp_place_simple(a, wrong, nullptr));
    EXPECT_TRUE(fpp_place_simple(a, right, nullptr));
    EXPECT_EQ(a->location(), right);
    EXPECT_FALSE(fpp_place_simple(b, right, nullptr));  // taken
    EXPECT_EQ(b->location(), nullptr);
    // A scripted answer of 1 overrides the rules: b is accepted at a location whose type does not
    // match.
    fpp_place_simple_set_answer(1);
    EXPECT_TRUE(fpp_place_simple(b, wrong, nullptr));
    fpp_place_simple_set_answer(0);
    // With a removed, right is empty and of the proper type, so only the scripted 0 can explain
    // the refusal that follows.
    a->unplace();
    EXPECT_FALSE(fpp_place_simple(a, right, nullptr));
    // Refused and scripted calls count as well: three by the default rules, one with answer 1 and
    // one with answer 0 make five.
    EXPECT_EQ(fpp_place_simple_call_count(), 5);
    fpp_place_simple_reset();
}

// A channel's two sides share one channel-type option: once one side narrowed it to GT, the other side's GX
// cell is refused there, as the framework refuses any location that does not meet a cell's requirements.
TEST(FppPlaceSimple, RefusesALocationThatDoesNotMeetTheCellsRequirements) {
    FPP_DEVICE device;
    FPP_DESIGN design;
    const FPP_SYMBOL type = FPP_SYMBOL::use("HSSI_CHANNEL_TYPE");
    const FPP_SYMBOL gx = FPP_SYMBOL::use("HSSI_CHANNEL_TYPE_GX");
    const FPP_SYMBOL gt = FPP_SYMBOL::use("HSSI_CHANNEL_TYPE_GT");
    FPP_LOCATION* duplex = device.create_location(FPP_SYMBOL::use("DUPLEX"), "duplex");
    FPP_LOCATION* rx_side = device.create_location(FPP_SYMBOL::use("RX"), "rx_side");
    FPP_LOCATION* tx_side = device.create_location(FPP_SYMBOL::use("TX"), "tx_side");
    FPP_LOCATION* other_tx = device.create_location(FPP_SYMBOL::use("TX"), "other_tx");
    duplex->add_child(rx_side);
    duplex->add_child(tx_side);
    // The option sits on the parent, and neither side has one of its own, so both sides draw on
    // the same choice between GX and GT.
    duplex->add_resource(FPP_RESOURCE::create_multivalue(type, {gx, gt}, 1), true);
    // This location has an option of its own, which the choice made under duplex cannot narrow.
    other_tx->add_resource(FPP_RESOURCE::create_multivalue(type, {gx, gt}, 1), true);
    const auto cell = [&](const char* cell_type, FPP_SYMBOL channel) {
        FPP_CELL* made = FPP_CELL::create(&design, nullptr);
        made->set_type(FPP_SYMBOL::use(cell_type));
        // Ties the cell to a single channel type, so it fits only where that value is still open.
        made->add_requirement(FPP_REQUIREMENT(type, FPP_VAL(channel), 1, 0));
        return made;
    };
    FPP_CELL* gt_rx = cell("RX", gt);
    FPP_CELL* gx_tx = cell("TX", gx);
    fpp_place_simple_reset();
    // Placing the GT cell narrows the shared option on duplex to GT. The checks below depend on
    // that, so a failure here ends the test.
    ASSERT_TRUE(fpp_place_simple(gt_rx, rx_side, nullptr));
    // The type matches and tx_side is empty; the unmet GX requirement is the only reason left to
    // refuse.
    EXPECT_FALSE(fpp_place_simple(gx_tx, tx_side, nullptr));
    EXPECT_EQ(gx_tx->location(), nullptr);
    std::vector<FPP_LOCATION*> legal;
    // The search for legal locations has to agree with the placement: of the two TX locations it
    // drops the one under duplex and keeps other_tx.
    EXPECT_EQ(fpp_get_legal_locations(&device, gx_tx, legal, false, -1, -1, false), 1);
    EXPECT_EQ(legal, std::vector<FPP_LOCATION*>{other_tx});
    EXPECT_TRUE(fpp_place_simple(gx_tx, other_tx, nullptr));
    fpp_place_simple_reset();
}

// Locations and cells of a type under a parent, for the simple placement's tree cases.
struct TREE_PART {
    FPP_DEVICE device;
    FPP_DESIGN design;

    // Returns a function so that tests can write location(...) directly. It captures this, so it
    // must not outlive the TREE_PART it came from.
    auto location_maker() {
        return [this](const char* type, const char* name, FPP_LOCATION* parent) {
            FPP_LOCATION* made = device.create_location(FPP_SYMBOL::use(type), name);
            // A null parent leaves the location at the top level of the device.
            if (parent != nullptr) parent->add_child(made);
            return made;
        };
    }
    // The counterpart for cells, with the same lifetime rule. The name is left out, as the tests
    // tell cells apart by type and parent.
    auto cell_maker() {
        return [this](const char* type, FPP_CELL* parent) {
            FPP_CELL* made = FPP_CELL::create(&design, nullptr);
            made->set_type(FPP_SYMBOL::use(type));
            if (parent != nullptr) parent->add_child(made);
            return made;
        };
    }
};

// A cluster location takes a cluster only when its members fit below it: a channel whose pad slot another
// pad holds does not take a channel cluster with a pad.
TEST(FppPlaceSimple, RefusesAClusterLocationItsMembersDoNotFitBelow) {
    TREE_PART part;
    const auto location = part.location_maker();
    const auto cell = part.cell_maker();
    FPP_LOCATION* ch0 = location("CHANNEL", "ch0", nullptr);
    FPP_LOCATION* ch0_pad = location("PAD", "ch0.pad", ch0);
    location("BUF", "ch0.buf", ch0);
    FPP_LOCATION* ch1 = location("CHANNEL", "ch1", nullptr);
    location("PAD", "ch1.pad", ch1);
    location("BUF", "ch1.buf", ch1);
    // This pad belongs to no cluster. It takes the only PAD slot below ch0 but leaves ch0 itself
    // empty.
    cell("PAD", nullptr)->place(ch0_pad);  // a pad of its own on channel 0's pin
    FPP_CELL* channel = cell("CHANNEL", nullptr);
    cell("BUF", channel);
    cell("PAD", channel);

    fpp_place_simple_reset();
    // ch0 has the right type and its BUF slot is free, but no PAD slot is left for the second
    // member. Looking at ch0 alone would wrongly accept it.
    EXPECT_FALSE(fpp_place_simple(channel, ch0, nullptr));
    std::vector<FPP_LOCATION*> legal;
    EXPECT_EQ(fpp_get_legal_locations(&part.device, channel, legal, false, -1, -1, false), 1);
    // Both channels have the right type, and ch1 is the one with a free slot for each member.
    EXPECT_EQ(legal, std::vector<FPP_LOCATION*>{ch1});
    EXPECT_TRUE(fpp_place_simple(channel, ch1, nullptr));
}

// A cell goes only where its region lets it: a user's block holds the cell there, a cluster's box binds its
// members, and a cluster location whose member slot lies outside the member's own region takes no cluster.
TEST(FppPlaceSimple, KeepsACellInsideItsRegion) {
    TREE_PART part;
    const auto location = part.location_maker();
    const auto cell = part.cell_maker();
    FPP_LOCATION* pll0 = location("PLL", "pll0", nullptr);
    FPP_LOCATION* pll1 = location("PLL", "pll1", nullptr);
    FPP_CELL* pll = cell("PLL", nullptr);
    // The region covers pll1 only, so pll0 must be refused although its type fits and it is empty.
    pll->set_region_constraint(FPP_REGION_CONSTRAINT(pll1));
    fpp_place_simple_reset();
    EXPECT_FALSE(fpp_place_simple(pll, pll0, nullptr));
    EXPECT_EQ(pll->location(), nullptr);
    EXPECT_TRUE(fpp_place_simple(pll, pll1, nullptr));

    FPP_LOCATION* ch0 = location("CHANNEL", "ch0", nullptr);
    location("CDR", "ch0.cdr", ch0);
    FPP_LOCATION* ch1 = location("CHANNEL", "ch1", nullptr);
    FPP_LOCATION* ch1_cdr = location("CDR", "ch1.cdr", ch1);
    FPP_CELL* channel = cell("CHANNEL", nullptr);
    FPP_CELL* cdr = cell("CDR", channel);
    // The restriction is on the member, not on the cluster, so the placer has to look below the
    // channel to find it.
    cdr->set_region_constraint(FPP_REGION_CONSTRAINT(ch1_cdr));
    // The CDR slot of ch0 is free and of the right type but lies outside the member's region, and
    // that rules out the whole cluster location.
    EXPECT_FALSE(fpp_place_simple(channel, ch0, nullptr));
    std::vector<FPP_LOCATION*> legal;
    EXPECT_EQ(fpp_get_legal_locations(&part.device, channel, legal, false, -1, -1, false), 1);
    EXPECT_EQ(legal, std::vector<FPP_LOCATION*>{ch1});
    EXPECT_TRUE(fpp_place_simple(channel, ch1, nullptr));
    // A member goes where its cluster's region lets it, its own region unset.
    channel->set_region_constraint(FPP_REGION_CONSTRAINT(ch1));
    // A default-constructed constraint clears the member's own region, so from here on only the
    // region of its cluster can hold it back.
    cdr->set_region_constraint(FPP_REGION_CONSTRAINT());
    // The loose location fits by type and is empty, but it does not lie under ch1, so the region
    // inherited from the channel refuses it.
    EXPECT_FALSE(fpp_place_simple(cdr, location("CDR", "loose.cdr", nullptr), nullptr));
    // The region names ch1, and the slot below it counts as inside, so a region covers the
    // children of its location too.
    EXPECT_TRUE(fpp_place_simple(cdr, ch1_cdr, nullptr));
    fpp_place_simple_reset();
}

}  // namespace
