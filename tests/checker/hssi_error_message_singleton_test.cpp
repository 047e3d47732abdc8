// The checker-model holder: one holder and one model per process while references last, the model's
// construction (symbols, family mode, placer directives, device-data channel types, dumps), and the
// verdicts and run counts of the entries the placement module calls.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_check_runs_if.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "messages/hssi_messages.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_directive.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/fpp/pcc_type_description.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "tests/support/case_names.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/hssi_checker_process_state_test_access.h"
#include "tests/support/internal_error.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Wraps the call that fills a symbol passed by reference, so that an expected type can be written
// inline by its element number. The result is returned by value and does not depend on the local
// symbol.
FPP_SYMBOL element(int number) {
    FPP_SYMBOL symbol;
    return hssi_fpp_symbol_of_element(symbol, number);
}

TEST(HssiErrorMessageSingleton, TwoAcquiresShareOneModelThatTheLastReleaseDestroys) {
    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_SINGLETON* first = f.acquire();
    ASSERT_NE(first->checker(), nullptr);
    HSSI_ERROR_MESSAGE_CHECKER* model = first->checker();
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON_TEST_ACCESS::count(first), 1);
    EXPECT_EQ(first->enabled(), 1);
    // The model points back to its holder and is also entered as the current checker of the
    // process. The last release has to undo that entry.
    EXPECT_EQ(CHECKER_ACCESS::holder(model), first);
    EXPECT_EQ(CHECKER_STATE::hssi_current_error_message_checker(), model);

    // The second acquire only counts: the model keeps the first design, and nothing is built for the
    // second one.
    FPP_DESIGN other_design;
    // The second acquire gets a module, design and device of its own. If the holder took over any
    // of them, the comparisons with the fixture's objects below would fail.
    FPP_DEVICE other_device;
    NO_PAIRING_MODULE other_module;
    HSSI_ERROR_MESSAGE_SINGLETON* second =
        HSSI_ERROR_MESSAGE_SINGLETON::acquire(&other_module, &other_design, &other_device);
    EXPECT_EQ(second, first);
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON_TEST_ACCESS::count(second), 2);
    EXPECT_EQ(second->checker(), model);
    EXPECT_EQ(second->module(), &f.module);
    EXPECT_EQ(second->design(), &f.fpp_design);
    EXPECT_EQ(second->device(), &f.fpp_device);
    EXPECT_TRUE(other_design.directives().empty());
    // Nine is the number of directives one model build registers. A second build on the same
    // design would have added to them.
    EXPECT_EQ(f.fpp_design.directives().size(), 9u);

    // Lowers the count from 2 to 1, so the holder, the model and the current-checker entry must
    // all stay.
    HSSI_ERROR_MESSAGE_SINGLETON::release();
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::get(), first);
    EXPECT_EQ(CHECKER_STATE::hssi_current_error_message_checker(), model);
    // Lowers the count from 1 to 0, which destroys the holder and the model and clears the
    // current-checker entry. A pointer saved earlier, such as first or model, must not be used
    // after this.
    HSSI_ERROR_MESSAGE_SINGLETON::release();
    f.acquired = 0;
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::get(), nullptr);
    EXPECT_EQ(CHECKER_STATE::hssi_current_error_message_checker(), nullptr);

    HSSI_ERROR_MESSAGE_SINGLETON::release();  // no holder: nothing
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::get(), nullptr);
}

TEST(HssiErrorMessageSingleton, ReleasingAHolderWithoutReferencesIsAnInternalError) {
    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_SINGLETON* holder = f.acquire();
    // Forces a state that paired acquire and release calls do not reach: a holder that exists with
    // a count of zero. The release has to stop at its internal check before it counts below zero.
    HSSI_ERROR_MESSAGE_SINGLETON_TEST_ACCESS::count(holder) = 0;
    EXPECT_INTERNAL_ERROR(HSSI_ERROR_MESSAGE_SINGLETON::release(), "m_singleton->m_count > 0");
    // Puts the real count back, so that the reference the fixture still holds can be released
    // normally.
    HSSI_ERROR_MESSAGE_SINGLETON_TEST_ACCESS::count(holder) = 1;
}

// The check runs the holder's phase entries hand the model to; each answers what it is told to.
struct RECORDED_RUNS final : HSSI_CHECK_RUNS_IF {
    // Entry names in call order. The comparison with the whole list catches a missing, doubled or
    // swapped call.
    std::vector<std::string> calls;
    // The checker handed to the latest call, kept to be compared with the holder's own model.
    const HSSI_ERROR_MESSAGE_CHECKER* model = nullptr;
    // Records the call and returns the fixed verdict of its entry, so the test can tell whether
    // the holder passes the verdict on unchanged.
    bool answer(const char* entry, HSSI_ERROR_MESSAGE_CHECKER& checker, bool verdict) {
        calls.push_back(entry);
        model = &checker;
        return verdict;
    }
    bool pre_placement_legality_checks(HSSI_ERROR_MESSAGE_CHECKER& c) override { return answer("pre", c, false); }
    // Answers true where the other two answer false, so a holder that returned the same value from
    // all three entries would be caught.
    bool add_optional_constraints(HSSI_ERROR_MESSAGE_CHECKER& c) override { return answer("optional", c, true); }
    bool post_placement_checks(HSSI_ERROR_MESSAGE_CHECKER& c) override { return answer("post", c, false); }
};
// The provider below is a lambda without captures, so it can reach this object only because it has
// static storage.
RECORDED_RUNS recorded_runs;

TEST(HssiErrorMessageSingleton, ThePhaseEntriesRunTheRegisteredCheckRunsOnTheModel) {
    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_SINGLETON* holder = f.acquire();
    // Setting a provider returns the one that was in place, which is kept to be restored at the
    // end.
    const HSSI_CHECK_RUNS_PROVIDER previous =
        hssi_set_check_runs_provider([]() -> HSSI_CHECK_RUNS_IF* { return &recorded_runs; });
    EXPECT_FALSE(holder->pre_placement_legality_checks());
    EXPECT_TRUE(holder->add_optional_constraints());
    EXPECT_FALSE(holder->post_placement_checks());
    EXPECT_EQ(recorded_runs.calls, (std::vector<std::string>{"pre", "optional", "post"}));
    EXPECT_EQ(recorded_runs.model, holder->checker());

    // Without check runs, or with a provider that gives none, an entry is an internal error.
    hssi_set_check_runs_provider(nullptr);
    // The two failures are separate checks: here no provider is registered at all, while the next
    // one has a provider that returns null.
    EXPECT_INTERNAL_ERROR(holder->pre_placement_legality_checks(), "s_provider != NULL");
    hssi_set_check_runs_provider([]() -> HSSI_CHECK_RUNS_IF* { return nullptr; });
    EXPECT_INTERNAL_ERROR(holder->post_placement_checks(), "runs != NULL");
    // The provider is shared by the whole process. If it stayed replaced, later tests that call
    // the holder's entries would get this test's provider instead of the real check runs.
    hssi_set_check_runs_provider(previous);
}

TEST(HssiErrorMessageSingleton, TheModelRegistersTheTransceiverPlacerDirectivesInOrder) {
    CHECKER_FIXTURE f;
    f.acquire();
    // The vectors are compared element by element, so the order of registration is part of what is
    // fixed here, not just the set of directives.
    const std::vector<FPP_DIRECTIVE_ENTRY> expected = {
        {FPP_DIRECTIVE::PLACE_SECOND, sym("HSSI_REFCLK_CLUSTER")},
        {FPP_DIRECTIVE::PLACE_SECOND, sym("HSSI_MK2_PMA_CGB_MASTER")},
        {FPP_DIRECTIVE::PLACE_SECOND, sym("CMU_FPLL_MUX_CLUSTER")},
        {FPP_DIRECTIVE::PLACE_SECOND, element(3538)},
        {FPP_DIRECTIVE::PLACE_SECOND, sym("LC_PLL_MUX_CLUSTER")},
        {FPP_DIRECTIVE::PLACE_SECOND, sym("HSSI_KSMM2_IF")},
        {FPP_DIRECTIVE::PLACE_SECOND, element(3430)},
        {FPP_DIRECTIVE::PLACE_LAST, sym("CMU_FPLL_PLD_ADAPT")},
        {FPP_DIRECTIVE::GLOBAL_TYPE, sym("HSSI_PLD_INTERFACE")},
    };
    EXPECT_EQ(f.fpp_design.directives(), expected);
    EXPECT_TRUE(fpp_directive_type2bool_get(&f.fpp_design, FPP_DIRECTIVE::PLACE_LAST, sym("CMU_FPLL_PLD_ADAPT")));
    // The lookup has to match both the directive and the type. HSSI_REFCLK_CLUSTER is registered,
    // but as PLACE_SECOND, so the question about PLACE_LAST is answered with false.
    EXPECT_FALSE(fpp_directive_type2bool_get(&f.fpp_design, FPP_DIRECTIVE::PLACE_LAST, sym("HSSI_REFCLK_CLUSTER")));

    EXPECT_EQ(pcc_translator_type_description(sym("HSSI_PLD_INTERFACE")), "HSSI core interface");
    EXPECT_EQ(pcc_translator_type_description(sym("HSSI_REFCLK_CLUSTER")), "HSSI reference clock network");
    EXPECT_EQ(pcc_translator_type_description(element(1385)), "CMU fractional PLL");
    EXPECT_EQ(pcc_translator_type_description(sym("HSSI_CHANNEL_UNBONDED_GROUP")), "HSSI unbonded channel group");
}

struct FAMILY_MODE_CASE {
    // Family number given to the fixture, from which the model derives the rest.
    int family;
    // Family mode expected once the model is built. It selects the strip geometry and whether
    // strip overrides count.
    int32_t mode;
    // Element number whose symbol the model must use as its hard IP type. In these cases it goes
    // with the mode: 3539 in mode 1 and 3504 in mode 2.
    int hard_ip_element;
};

void PrintTo(const FAMILY_MODE_CASE& c, std::ostream* os) { *os << "family " << c.family; }

class HssiErrorMessageFamilyMode : public ::testing::TestWithParam<FAMILY_MODE_CASE> {};

TEST_P(HssiErrorMessageFamilyMode, FollowsTheFlowsFamilyAndPicksTheHardIpType) {
    CHECKER_FIXTURE f(GetParam().family);
    // The mode is set while the model is being built, so the acquire has to come before the mode
    // is read.
    const HSSI_ERROR_MESSAGE_CHECKER& checker = *f.acquire()->checker();
    EXPECT_EQ(CHECKER_STATE::hssi_error_message_family_mode(), GetParam().mode);
    EXPECT_EQ(CHECKER_ACCESS::types(checker).HARD_IP, element(GetParam().hard_ip_element));
    // Unlike the hard IP type, the I/O pad type is expected to be the same for all the families
    // listed.
    EXPECT_EQ(CHECKER_ACCESS::types(checker).IO_PAD, element(649));
    EXPECT_EQ(CHECKER_ACCESS::types(checker).KSMM_INTERFACE_1, element(1111));
    EXPECT_EQ(CHECKER_ACCESS::types(checker).TX_CGB_PORT,
              PCC_TRANSLATOR::get().iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(17187), 0));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the name begins with this prefix.
    EXPECT_EQ(std::string(CHECKER_ACCESS::types(checker).GT_PIN.cname()).rfind("HSSI_DEV_PIN_", 0), 0u);
    EXPECT_TRUE(CHECKER_ACCESS::types(checker).CASCADE_OPEN_TYPES[0].is_null());
    EXPECT_EQ(CHECKER_ACCESS::xn_master_cgb_limit(checker), 2);
    EXPECT_EQ(CHECKER_ACCESS::assign_round(checker), 1);

    // The mode outlives the model.
    HSSI_ERROR_MESSAGE_SINGLETON::release();
    f.acquired = 0;
    EXPECT_EQ(CHECKER_STATE::hssi_error_message_family_mode(), GetParam().mode);
}

// Families 15 and 52 both lead to mode 2, so the mode cannot be turned back into a family.
INSTANTIATE_TEST_SUITE_P(Families, HssiErrorMessageFamilyMode,
                         ::testing::Values(FAMILY_MODE_CASE{54, 1, 3539}, FAMILY_MODE_CASE{15, 2, 3504},
                                           FAMILY_MODE_CASE{52, 2, 3504}),
                         CASE_NAME());

TEST(HssiErrorMessageSingleton, ChannelLocationTypesComeFromTheCurrentDevicesTransceiverData) {
    CHECKER_FIXTURE f(52);
    // Device data is found through the family in the device's basic information, so the device
    // must carry family 52 before the data registered for 52 can apply to it.
    dev_device_set_basic_info(f.dev_device, std::make_unique<DEV_BASIC_INFO>(
                                                DEV_PART_ENUM{}, static_cast<DEV_FAMILY_ENUM>(52), DEV_DEVICE_ENUM{}));
    HINF_DEVICE_DATA_DESC desc;
    desc.m_channel_location_element_types = {static_cast<DEV_ELEMENT_ENUM>(3475), static_cast<DEV_ELEMENT_ENUM>(3472)};
    // Registration has to come before the acquire, because the model picks up its channel location
    // types while it is built.
    hinf_device_data_register(static_cast<DEV_FAMILY_ENUM>(52), desc);
    const HSSI_ERROR_MESSAGE_CHECKER& checker = *f.acquire()->checker();
    // The types are held in a set, so the order in which the device data lists them does not
    // matter and a repeated one would count once.
    EXPECT_EQ(CHECKER_ACCESS::channel_location_types(checker), (std::set<FPP_SYMBOL>{element(3475), element(3472)}));
}

// Missing device data is a legal state. The model is still built and its set of types is simply
// empty.
TEST(HssiErrorMessageSingleton, WithoutDeviceDataTheModelHasNoChannelLocationTypes) {
    CHECKER_FIXTURE f;  // the device has no basic information, so no device data
    EXPECT_TRUE(CHECKER_ACCESS::channel_location_types(f.acquire()->checker()).empty());
}

TEST(HssiErrorMessageSingleton, TheStandaloneCheckerReadsOptionsOnlyAndLeavesTheLiveModelAlone) {
    CHECKER_FIXTURE f(52);
    HSSI_ERROR_MESSAGE_CHECKER* model = f.acquire()->checker();
    // The flow's family is switched after the live model was built for family 52. A standalone
    // checker that derived the mode again would now turn it from 2 to 1.
    pflow_env_set_families(*PFLOW_ENV::get(), static_cast<DEV_FAMILY_ENUM>(54), static_cast<DEV_FAMILY_ENUM>(54));
    cfg_set_on("hssi_debug_msg");
    {
        HSSI_ERROR_MESSAGE_CHECKER standalone = HSSI_ERROR_MESSAGE_CHECKER::construct_standalone();
        EXPECT_EQ(CHECKER_ACCESS::holder(standalone), nullptr);
        EXPECT_EQ(CHECKER_ACCESS::place_info(standalone), nullptr);
        // A null type symbol means that the type tables were not filled, in contrast to the
        // options, which were read.
        EXPECT_TRUE(CHECKER_ACCESS::types(standalone).IO_PAD.is_null());
        EXPECT_TRUE(standalone.strips().empty());
        EXPECT_TRUE(CHECKER_ACCESS::flags(standalone).debug_trace);
        EXPECT_EQ(CHECKER_STATE::hssi_error_message_family_mode(), 2);
        EXPECT_EQ(CHECKER_STATE::hssi_current_error_message_checker(), model);
    }
    // Asked again after the standalone checker is gone, because its destruction must not clear the
    // entry of the live model either.
    EXPECT_EQ(CHECKER_STATE::hssi_current_error_message_checker(), model);
}

// --- the dump files of the placer's model

struct IN_TEMP_DIR {
    // The process id keeps test processes that run side by side out of each other's directory.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gxlink_checker_dump_" + std::to_string(getpid()));
    // Member initialisers run before the constructor body, so this still records the directory the
    // process started in.
    std::filesystem::path previous = std::filesystem::current_path();
    IN_TEMP_DIR() {
        std::filesystem::create_directories(dir);
        // The dumps are looked for under plain file names, so the working directory is moved to
        // make them land here and not where the tests were started.
        std::filesystem::current_path(dir);
    }
    ~IN_TEMP_DIR() {
        // The process has to leave the directory before it is removed, or it would be left with a
        // working directory that no longer exists.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }
    bool has(const char* name) const { return std::filesystem::exists(dir / name); }
};

TEST(HssiErrorMessageSingleton, ThePlacerModelIsDumpedByTheFirstDebugBuildOfTheProcessOnly) {
    IN_TEMP_DIR temp;
    // This switch alone writes nothing. A dump also needs hssi_debug_msg, which the first build
    // below does without.
    cfg_set_on("hssi_error_dump_device");
    // Declared after the temporary directory and therefore destroyed before it, so the fixture's
    // cleanup still runs inside that directory.
    CHECKER_FIXTURE f;
    f.location("HSSI_TX_CHANNEL_CLUSTER", "tx0");

    f.acquire();  // without the debug switch: no dump, and the next build may still write one
    HSSI_ERROR_MESSAGE_SINGLETON::release();
    f.acquired = 0;
    EXPECT_FALSE(temp.has("hssi_dev.txt"));

    cfg_set_on("hssi_debug_msg");
    // This is the first build with both switches on, and it uses up the one dump of the process.
    f.acquire();
    HSSI_ERROR_MESSAGE_SINGLETON::release();
    f.acquired = 0;
    EXPECT_TRUE(temp.has("hssi_dev.txt"));
    EXPECT_TRUE(temp.has("hssi_design.txt"));

    // The files are removed so that finding none after the next build proves that nothing was
    // written again. Left in place, they would look like a second dump.
    std::filesystem::remove(temp.dir / "hssi_dev.txt");
    std::filesystem::remove(temp.dir / "hssi_design.txt");
    f.acquire();
    EXPECT_FALSE(temp.has("hssi_dev.txt"));
    EXPECT_FALSE(temp.has("hssi_design.txt"));
}

// --- entries, verdicts and run counts

TEST(HssiErrorMessageSingleton, EveryCheckRunOfEitherEntryIsCountedForTheProcess) {
    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_SINGLETON* holder = f.acquire();
    // The first counted run. The optional-constraints run on the next line is the second, although
    // its verdict is false.
    EXPECT_TRUE(holder->pre_placement_legality_checks());
    EXPECT_FALSE(holder->add_optional_constraints());  // no floorplan ran: the model has no strips
    EXPECT_EQ(CHECKER_STATE::hssi_error_message_run_count(), 2);

    // A new model of the same process goes on counting.
    HSSI_ERROR_MESSAGE_SINGLETON::release();
    f.acquired = 0;
    holder = f.acquire();
    EXPECT_TRUE(holder->pre_placement_legality_checks());
    // The count carries on from 2 to 3, so it belongs to the process and does not start again with
    // a new model.
    EXPECT_EQ(CHECKER_STATE::hssi_error_message_run_count(), 3);

    // With the floorplan switched off, the entry answers true without a check run, so the count
    // stays at 3. The switch is set after the model was built, so the entry has to go by its
    // present value and not by the option bit stored at construction.
    cfg_set_on("hssi_disable_floorplan");
    EXPECT_TRUE(holder->add_optional_constraints());
    EXPECT_EQ(CHECKER_STATE::hssi_error_message_run_count(), 3);
}

TEST(HssiErrorMessageSingleton, AnErrorFailsThePrePlacementVerdictOfItsRunAndOfLaterRuns) {
    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_SINGLETON* holder = f.acquire();
    HSSI_ERROR_MESSAGE_CHECKER* checker = holder->checker();

    checker->report().hold_back(msg_WHSSI_HSSI_ATT_REFCLK_LOC_MSG("a", "b", "c"));
    EXPECT_TRUE(holder->pre_placement_legality_checks());  // a held-back finding does not fail
    // The run deleted the held-back message, and the warning count at the end confirms that it was
    // not posted.
    EXPECT_TRUE(checker->report().held_back_messages().empty());

    checker->report().post_error(msg_EHSSI_HSSI_GT_OVER_CAPACITY(3, 2));
    // The run itself finds nothing new. It fails because a run does not reset the status, so the
    // error posted before it still stands.
    EXPECT_FALSE(holder->pre_placement_legality_checks());
    // A later held-back finding does not hide the error.
    checker->report().hold_back(msg_WHSSI_HSSI_ATT_REFCLK_LOC_MSG("a", "b", "c"));
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::ERROR);
    EXPECT_FALSE(holder->pre_placement_legality_checks());
    // One error for the single post_error call: the two failed runs do not post it again.
    EXPECT_EQ(MSG_SINK::get().count(MSG_POST_ERROR), 1);
    EXPECT_EQ(MSG_SINK::get().count(MSG_POST_WARNING), 0);
}

TEST(HssiErrorMessageSingleton, TheOptionalConstraintsFloorplanForgivesHeldBackFindingsButNotErrors) {
    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_SINGLETON* holder = f.acquire();
    HSSI_ERROR_MESSAGE_CHECKER* checker = holder->checker();
    ASSERT_NE(checker->strip_or_create(0), nullptr);  // the error-message check needs a strip

    // Raises the status to HELD_BACK without a message, which is enough to see later whether a
    // floorplan forgave it.
    checker->report().note_failed_step();
    EXPECT_TRUE(holder->pre_placement_legality_checks());
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::HELD_BACK);  // not in the pre-placement run

    EXPECT_TRUE(holder->add_optional_constraints());  // the constraints-phase floorplan ran
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
    // The phase mode is on just for the length of the run and must be off again afterwards, or a
    // later pre-placement run would work in the wrong phase.
    EXPECT_FALSE(CHECKER_ACCESS::modes(checker).constraints_phase);

    checker->report().note_error();
    // The verdict is left unread on purpose, since the point here is that the forgiving floorplan
    // does not touch ERROR.
    holder->add_optional_constraints();
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::ERROR);
}

TEST(HssiErrorMessageSingleton, WithTheErrorMessageSwitchOffNoFloorplanRunsButTheRunCounts) {
    cfg_set_on("fza_module_hssi_disable_error_message");
    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_SINGLETON* holder = f.acquire();
    // A strip is created so that its absence cannot be the reason why no floorplan runs. That
    // leaves the switch as the cause.
    holder->checker()->strip_or_create(0);
    // HELD_BACK acts as a tracer: a constraints-phase floorplan would turn it into CLEAR, so
    // finding it unchanged means that none ran.
    holder->checker()->report().note_failed_step();
    EXPECT_FALSE(holder->add_optional_constraints());
    EXPECT_EQ(holder->checker()->report().status(), HSSI_CHECKER_STATUS::HELD_BACK);
    // The run is counted even though the switch stopped its floorplan, unlike with
    // hssi_disable_floorplan, where the entry leaves the count alone.
    EXPECT_EQ(CHECKER_STATE::hssi_error_message_run_count(), 1);
}

TEST(HssiErrorMessageSingleton, PostPlacementChecksPassAndOrderingPutsTheFloorplannedLocationFirst) {
    CHECKER_FIXTURE f;
    // The whole-design checks after placement read the current part.
    dev_device_set_basic_info(f.dev_device,
                              std::make_unique<DEV_BASIC_INFO>(DEV_PART_GENERIC, DEV_FAMILY_ENUM{}, DEV_DEVICE_ENUM{}));
    HSSI_ERROR_MESSAGE_SINGLETON* holder = f.acquire();
    EXPECT_TRUE(holder->post_placement_checks());

    FPP_LOCATION* a = f.location("LC_PLL", "a");
    FPP_LOCATION* b = f.location("LC_PLL", "b");
    // The candidates start in the wrong order, so the sort has to move a to the front for the test
    // to pass.
    std::vector<FPP_LOCATION*> candidates{b, a};
    FPP_CELL* cell = f.cell("LC_PLL", "pll");
    // Floorplanned locations are keyed by cell name, so "pll" has to match the name of the cell
    // created above.
    CHECKER_ACCESS::floorplan_locations(holder->checker())["pll"] = a;
    // Must come before sort_locations, which receives no cell. This call stores the cell and its
    // floorplanned location in the model, and the sort takes its reference from there.
    holder->prepare_sort_locations(cell);
    EXPECT_EQ(CHECKER_ACCESS::sort_element(holder->checker()), cell);
    EXPECT_EQ(CHECKER_ACCESS::sort_ref_location(holder->checker()), a);
    holder->sort_locations(candidates);
    EXPECT_EQ(candidates, (std::vector<FPP_LOCATION*>{a, b}));

    // A null cell clears the stored cell, location and coordinates, so a later sort cannot go by
    // the reference of the previous cell.
    holder->prepare_sort_locations(nullptr);
    EXPECT_EQ(CHECKER_ACCESS::sort_element(holder->checker()), nullptr);
    EXPECT_EQ(CHECKER_ACCESS::sort_ref_location(holder->checker()), nullptr);
    EXPECT_EQ(CHECKER_ACCESS::sort_ref_x(holder->checker()), -1);
}

}  // namespace
