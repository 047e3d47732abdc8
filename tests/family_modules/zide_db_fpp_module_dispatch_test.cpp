// How the ZB module walks its features in each phase: the order, where a false ends the walk, which
// phases give the features a fresh context, and the process-wide count of post-placement passes.
#include "checker/hssi_error_message_singleton.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_util.h"
#include "platform/cfg/cfg.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/gen/gen_db_dir.h"
#include "platform/gen/gen_db_dir_testing.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/internal_error.h"
#include "tests/support/module_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using PHASE = std::function<bool(ZIDE_DB_FPP_MODULE&)>;

// One row of the phase table that drives three of the tests below. Each row pairs a phase call
// with what the recorded hook calls must look like afterwards, so a new phase is covered by adding
// a row.
struct DISPATCH_CASE {
    // Serves both as the hook name to look up in the log and as the name that makes a
    // RECORDING_FEATURE fail, so it must match the recorded hook string exactly.
    const char* phase;
    PHASE run;
    // Compared with the third field of each recorded HOOK_CALL.
    bool fills;
    // True if a false from the first feature keeps the second from being called; it also means
    // that the phase itself then returns false.
    bool stops_at_first_false;
};

// The tests run these rows in sequence on one module, so the order is part of the contract:
// create_device stands first because later phases need the features' device, and cleanup_device
// stands last.
const std::vector<DISPATCH_CASE>& dispatch_cases() {
    static const std::vector<DISPATCH_CASE> cases = {
        {"create_device", [](ZIDE_DB_FPP_MODULE& m) { return m.create_device(); }, true, true},
        {"alter_device", [](ZIDE_DB_FPP_MODULE& m) { return m.alter_device(); }, true, true},
        {"create_design", [](ZIDE_DB_FPP_MODULE& m) { return m.create_design(); }, true, true},
        {"alter_design", [](ZIDE_DB_FPP_MODULE& m) { return m.alter_design(); }, false, true},
        {"pre_placement_legality_checks", [](ZIDE_DB_FPP_MODULE& m) { return m.pre_placement_legality_checks(); },
         false, true},
        {"post_process_legal_placement", [](ZIDE_DB_FPP_MODULE& m) { return m.post_process_legal_placement(); }, true,
         true},
        {"post_placement_annotation_op", [](ZIDE_DB_FPP_MODULE& m) { return m.post_placement_annotation_op(); }, false,
         false},
        {"cleanup_device", [](ZIDE_DB_FPP_MODULE& m) { return m.cleanup_device(); }, false, true},
    };
    return cases;
}

// The fixture for a module with two recording features. Members are destroyed in reverse order, so
// the module goes before the log and the part that its features and phases refer to; keep module
// as the last member.
struct DISPATCH : ::testing::Test {
    ZB_PART part;
    std::vector<HOOK_CALL> log;
    RECORDING_FEATURE* first = nullptr;
    RECORDING_FEATURE* second = nullptr;
    std::unique_ptr<TEST_ZB_MODULE> module;

    // Builds a module with two features in the order first, second; first_fails names the hooks
    // for which the first one answers false. A second call redirects both pointers to the new
    // features but leaves the log as it is, so calls accumulate over modules.
    void make_module(std::set<std::string> first_fails) {
        first = new RECORDING_FEATURE("first", &log, std::move(first_fails));
        second = new RECORDING_FEATURE("second", &log);
        module = std::make_unique<TEST_ZB_MODULE>(std::vector<HSSI_FPP_FEATURE*>{first, second});
        part.attach(*module);
    }
    // Keeps the log's order while filtering, so comparing the result with an expected list checks
    // the order of the features as well as their number.
    std::vector<HOOK_CALL> calls_of(const std::string& hook) const {
        std::vector<HOOK_CALL> calls;
        for (const HOOK_CALL& call : log)
            if (call.hook == hook) calls.push_back(call);
        return calls;
    }
};

TEST_F(DISPATCH, EveryPhaseWalksInCreationOrderAndFillsOnlyWhereItShould) {
    make_module({});
    for (const DISPATCH_CASE& c : dispatch_cases()) {
        EXPECT_TRUE(c.run(*module)) << c.phase;
        // Comparing whole lists makes this strict: one call for each feature, first before second,
        // both with the row's fill flag. A repeated or swapped call fails too.
        const std::vector<HOOK_CALL> expected{{"first", c.phase, c.fills}, {"second", c.phase, c.fills}};
        EXPECT_EQ(calls_of(c.phase), expected) << c.phase;
    }
    // The table has no cleanup_design row, so the design taken by its create_design row is given
    // back here.
    module->cleanup_design();
}

TEST_F(DISPATCH, AFalseEndsTheWalkExceptInTheAnnotationPhase) {
    std::set<std::string> failing;
    // The first feature fails in all eight phases, so one module serves the whole table. A false
    // from one phase must not keep the next phase from walking the features again.
    for (const DISPATCH_CASE& c : dispatch_cases()) failing.insert(c.phase);
    make_module(failing);
    for (const DISPATCH_CASE& c : dispatch_cases()) {
        const bool result = c.run(*module);
        std::vector<std::string> called;
        for (const HOOK_CALL& call : calls_of(c.phase)) called.push_back(call.feature);
        // Seven rows expect just the first feature; post_placement_annotation_op expects both,
        // although the first one answered false there as well.
        const std::vector<std::string> expected =
            c.stops_at_first_false ? std::vector<std::string>{"first"} : std::vector<std::string>{"first", "second"};
        EXPECT_EQ(called, expected) << c.phase;
        // The annotation phase drops the hooks' results and answers with the parameter solver's.
        EXPECT_EQ(result, !c.stops_at_first_false) << c.phase;
    }
    module->cleanup_design();
}

TEST_F(DISPATCH, EveryHookReadsTheDeviceInformationOfTheUtilityAtThatMoment) {
    make_module({});
    ASSERT_TRUE(module->create_device());
    EXPECT_EQ(first->seen_device_info, hssi_get_util()->get_device_info());

    // Releasing the routing storage lets the next init build a new device information; the phases
    // that follow, also those that do not fill the context, read the one the utility holds then.
    ASSERT_TRUE(module->cleanup_device());
    // Has to come between cleanup_device and the loop, since the loop's phases need device
    // information to exist again.
    ASSERT_TRUE(module->netlist_read_assignments());
    for (const DISPATCH_CASE& c : dispatch_cases()) {
        // Skipped because it would release the storage once more, while the can_likely_place check
        // after the loop still compares against the utility's device information.
        if (std::string(c.phase) == "cleanup_device") continue;
        // Cleared before each phase, so a pointer left over from the previous phase cannot satisfy
        // the checks below.
        first->seen_device_info = nullptr;
        c.run(*module);
        ASSERT_NE(first->seen_device_info, nullptr) << c.phase;
        EXPECT_EQ(first->seen_device_info, first->current_device_info) << c.phase;
    }
    FPP_CELL* cell = FPP_CELL::create(&part.fpp_design, module.get());
    FPP_LOCATION* location = part.fpp_device.create_location(FPP_SYMBOL::use("ANY"), "anywhere");
    // can_likely_place asks the feature registered for the cell instead of walking the list, so
    // without this registration the hook of first would not run.
    ASSERT_TRUE(module->register_can_likely_place(cell, first));
    first->seen_device_info = nullptr;
    module->can_likely_place(cell, location, nullptr, nullptr, nullptr);
    EXPECT_EQ(first->seen_device_info, hssi_get_util()->get_device_info());
    module->cleanup_design();
}

TEST_F(DISPATCH, ANullFeatureIsAnInternalErrorWhereThePhaseChecks) {
    make_module({});
    // The features have to be set up before the hole is made, so that the error comes from the
    // later phases and not from this one.
    ASSERT_TRUE(module->create_device());
    // A feature list with a hole, as a broken feature construction would leave it.
    auto& features = const_cast<std::vector<HSSI_FPP_FEATURE*>&>(module->features());
    HSSI_FPP_FEATURE* saved = features[1];
    // The hole is in the second slot, so a valid feature still stands in front of it.
    features[1] = nullptr;
    EXPECT_INTERNAL_ERROR(module->alter_device(), "feature != NULL");
    EXPECT_INTERNAL_ERROR(module->cleanup_device(), "feature != NULL");
    // Put back so that the module is torn down with the same list it was built with.
    features[1] = saved;
}

TEST_F(DISPATCH, AFailingFirstCreateDesignStillTakesTheCheckerModel) {
    make_module({"create_design"});
    ASSERT_TRUE(module->create_device());
    EXPECT_FALSE(module->create_design());
    // The second feature is not reached after the false.
    EXPECT_TRUE(calls_of("create_design").size() == 1);
    // The holder is there even though the phase returned false, so a caller has to run
    // cleanup_design after a failed create_design too.
    EXPECT_NE(module->checker_holder(), nullptr);
    EXPECT_TRUE(module->cleanup_design());
    EXPECT_EQ(module->checker_holder(), nullptr);
    // The holder had the last reference, so dropping it also ends the singleton.
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::get(), nullptr);
}

TEST_F(DISPATCH, WithoutFeaturesNoCheckerModelIsTakenAndThePlacementPhasesGoOn) {
    // make_module is bypassed to get an empty feature list, so the part has to be attached by
    // hand.
    module = std::make_unique<TEST_ZB_MODULE>();
    part.attach(*module);
    EXPECT_TRUE(module->create_device());
    EXPECT_TRUE(module->create_design());
    EXPECT_EQ(module->checker_holder(), nullptr);
    EXPECT_TRUE(module->pre_placement_legality_checks());
    EXPECT_TRUE(module->add_optional_constraints());
    EXPECT_TRUE(module->modify_placement());
    EXPECT_TRUE(module->post_process_legal_placement());
    // A pass without features returns true but is not counted. The counter is process-wide, so
    // this value also relies on the count being zero when the test starts.
    EXPECT_EQ(hssi_post_placement_pass_count, 0);
}

TEST_F(DISPATCH, PostPlacementPassesAreCountedOverEveryModuleOfTheProcess) {
    make_module({"post_process_legal_placement"});
    ASSERT_TRUE(module->create_device());
    ASSERT_TRUE(module->create_design());
    EXPECT_FALSE(module->post_process_legal_placement());
    // The pass counts although its first feature answered false, and the placement is marked as
    // processed as well.
    EXPECT_EQ(hssi_post_placement_pass_count, 1);
    EXPECT_TRUE(module->placement_processed());
    module->cleanup_design();
    module.reset();

    // A second module of the process runs its features again and counts on.
    make_module({});
    ASSERT_TRUE(module->create_device());
    ASSERT_TRUE(module->create_design());
    EXPECT_TRUE(module->post_process_legal_placement());
    EXPECT_EQ(hssi_post_placement_pass_count, 2);
    // One call from the first module, where the false ended the walk, plus two from the second
    // module: 1 + 2 = 3.
    EXPECT_EQ(calls_of("post_process_legal_placement").size(), 3u);

    // A pass with an unplaced cell does not reach the post-placement step.
    FPP_CELL* cell = FPP_CELL::create(&part.fpp_design, module.get());
    cell->set_type(FPP_SYMBOL::use("UNPLACED_THING"));
    // The cell above is never placed; with this switch on, the phase still returns true but leaves
    // the counter at 2.
    cfg_set_on("check_all_fpp_cells_are_placed");
    EXPECT_TRUE(module->post_process_legal_placement());
    EXPECT_EQ(hssi_post_placement_pass_count, 2);
    module->cleanup_design();
}

TEST_F(DISPATCH, TheCheckerModelNeverOutlivesTheModuleOrItsDesign) {
    make_module({});
    ASSERT_TRUE(module->create_device());
    ASSERT_TRUE(module->create_design());
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::get()->design(), &part.fpp_design);

    // A second design model: the holder follows the new design instead of keeping the old one.
    FPP_DESIGN second_design;
    // second_design is local to the test body and is destroyed before the fixture's members, so
    // the module that now refers to it is reset before the body ends.
    pcc_module_set_fpp_design(*module, &second_design);
    ASSERT_TRUE(module->create_design());
    ASSERT_NE(HSSI_ERROR_MESSAGE_SINGLETON::get(), nullptr);
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::get()->design(), &second_design);
    // A count of 1 shows that the reference to the old design was replaced and not added to.
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON_TEST_ACCESS::count(HSSI_ERROR_MESSAGE_SINGLETON::get()), 1);

    // Destroyed without cleanup_design: the reference goes with the module.
    module.reset();
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::get(), nullptr);
}

TEST_F(DISPATCH, WithClusteringOnCreateDesignDumpsTheTransceiverClusters) {
    cfg_set_on("hssi_netlist_util_enable_clustering");
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gxlink_create_design_dump";
    std::filesystem::create_directories(dir);
    // The dump goes to the database directory, so the path must be set before create_design runs.
    gen_set_db_dir_path(dir.string());
    make_module({});
    ASSERT_TRUE(module->create_device());
    ASSERT_TRUE(module->create_design());
    EXPECT_TRUE(std::filesystem::exists(dir / "hssi_clusters_create_design.txt"));
    module->cleanup_design();
    std::filesystem::remove_all(dir);
}

}  // namespace
