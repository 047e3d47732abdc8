// The ZE module: its usage check, its feature list, the feature-only phases and the netlist phase's
// refresh of the features' device information, and every phase on a generated ZE part.
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_util.h"
#include "entry/hssi_module_factory.h"
#include "family_modules/zide_de_fpp_module.h"
#include "features/hssi_fpp_bandwidth_limitation.h"
#include "modules/hssi_fpp_basic_model.h"
#include "netlist_ops/hssi_ksmm_util_zb_zc.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"
#include "power/hssi_fpp_power_supply_zc.h"
#include "tests/support/internal_error.h"
#include "tests/support/module_fixture.h"
#include "tests/support/pcc_phase_driver.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// A ZE module whose feature list is the given features instead of the production list; the usage
// check still runs first.
class TEST_ZE_MODULE : public ZIDE_DE_FPP_MODULE {
public:
    // Takes ownership of the raw pointers, so each feature must come from new. They wait in
    // m_pending until create_features moves them to the module's list.
    explicit TEST_ZE_MODULE(std::vector<HSSI_FPP_FEATURE*> features) : m_pending(std::move(features)) {}
    ~TEST_ZE_MODULE() override {
        // Deletes only features that create_features never handed over, because the hand-over
        // empties m_pending.
        for (HSSI_FPP_FEATURE* feature : m_pending) delete feature;
    }
    bool create_features() override {
        check_hssi_used();
        // The hand-over needs transceivers to be reported and an empty list, so a repeated call
        // adds nothing twice. Clearing m_pending straight after adding keeps the destructor from
        // deleting pointers the list now holds.
        if (m_hssi_present && m_features.empty()) {
            for (HSSI_FPP_FEATURE* feature : m_pending) m_features.add(feature);
            m_pending.clear();
        }
        return true;
    }
    // A hole in the list, as a broken feature construction would leave it.
    void add_null_feature() { const_cast<std::vector<HSSI_FPP_FEATURE*>&>(features()).push_back(nullptr); }

private:
    // A feature is either here or in the module's list, never in both.
    std::vector<HSSI_FPP_FEATURE*> m_pending;
};

// Modules are locals of the test bodies, so they go before fx and log. The recording features keep
// a pointer to log, which must outlive them.
struct ZE_MODULE_TEST : ::testing::Test {
    XCVR_PART_FIXTURE fx{SYNTH_XCVR_FAMILY::ZE};
    std::vector<HOOK_CALL> log;

    // Gives the design one atom that is not a transceiver, so tests that need a transceiver atom
    // add it themselves.
    ZE_MODULE_TEST() { fx.add_atom("core0", synth::DCM); }
    // Connects the module to the fixture's part and design, for tests that call the phases
    // directly instead of through PCC_PHASE_DRIVER.
    template <typename MODULE> std::unique_ptr<MODULE> attached(std::unique_ptr<MODULE> module) {
        fx.attach(*module);
        return module;
    }
    // Features a, b and c write to the shared log in list order. Only b gets second_fails, the
    // names of the hooks it answers with false, so a walk that stops there leaves no entry for c.
    std::unique_ptr<TEST_ZE_MODULE> recording_module(const std::set<std::string>& second_fails = {}) {
        return attached(std::make_unique<TEST_ZE_MODULE>(std::vector<HSSI_FPP_FEATURE*>{
            new RECORDING_FEATURE("a", &log), new RECORDING_FEATURE("b", &log, second_fails),
            new RECORDING_FEATURE("c", &log)}));
    }
    // Returns feature names in call order and keeps repeats, so a comparison checks both the order
    // and the number of calls.
    std::vector<std::string> called(const std::string& hook) const {
        std::vector<std::string> names;
        for (const HOOK_CALL& call : log)
            if (call.hook == hook) names.push_back(call.feature);
        return names;
    }
};

// The usage check switch keeps its default here, and the full list is built although the design
// holds only the core atom.
TEST_F(ZE_MODULE_TEST, DefaultFeatureListEvenWithoutTransceiverAtoms) {
    auto module = attached(std::make_unique<ZIDE_DE_FPP_MODULE>());
    ASSERT_TRUE(module->create_device());
    const std::vector<HSSI_FPP_FEATURE*>& features = module->features();
    // The size is asserted first because the lines below index elements 0 and 9.
    ASSERT_EQ(features.size(), 14u);
    auto* basic = dynamic_cast<HSSI_FPP_BASIC_MODEL*>(features[0]);
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->merge_groups(), nullptr);
    // Comparing typeid demands exactly this class, where a dynamic_cast would also accept a class
    // derived from it.
    EXPECT_EQ(typeid(*features[9]), typeid(HSSI_FPP_POWER_SUPPLY_ZE));
    EXPECT_EQ(features[0]->module(), module.get());
    // Built once: later switch changes and calls leave the list as it is.
    cfg_set_on("hssi_fpp_bandwidth_limitation");
    ASSERT_TRUE(module->create_device());
    EXPECT_EQ(module->features().size(), 14u);
}

TEST_F(ZE_MODULE_TEST, OptionalFeaturesFollowTheirSwitches) {
    cfg_set_value("hssi_enable_connectivity_check", "off");
    cfg_set_on("zide_de_enable_insert_atom_op");
    cfg_set_on("hssi_fpp_bandwidth_limitation");
    auto module = attached(std::make_unique<ZIDE_DE_FPP_MODULE>());
    ASSERT_TRUE(module->create_features());
    // The default 14 less the connectivity check, plus the two features switched on, gives 15. The
    // power supply feature moves from index 9 to 8 because the dropped feature stood before it.
    ASSERT_EQ(module->features().size(), 15u);
    EXPECT_EQ(typeid(*module->features()[8]), typeid(HSSI_FPP_POWER_SUPPLY_ZE));
    EXPECT_EQ(typeid(*module->features().back()), typeid(HSSI_FPP_BANDWIDTH_LIMITATION));
}

TEST_F(ZE_MODULE_TEST, NoTransceiverAtomsMeansNoFeaturesAndEveryPhaseTrue) {
    // The switch disables the check, so "off" is what makes the module look through the design's
    // atoms.
    cfg_set_value("hssi_disable_hssi_usage_check", "off");
    msg_set_debug_level(2);
    // Empties the sink so that the count below covers only this test's messages.
    MSG_SINK::get().clear();
    auto module = attached(std::make_unique<ZIDE_DE_FPP_MODULE>());
    PCC_PHASE_DRIVER run(module.get(), &fx.fpp_device, &fx.fpp_design, &fx.part->device.device(), &fx.chip_db_entry);
    EXPECT_TRUE(run.run("create_device"));
    EXPECT_FALSE(module->hssi_present());
    EXPECT_TRUE(module->features().empty());
    const auto& lines = MSG_SINK::get().debug_lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "HSSI is used in the design: 0"), 1);
    for (const std::string& phase : PCC_PHASE_DRIVER::all_phases()) EXPECT_TRUE(run.run(phase)) << phase;
    // cleanup_device left the device information alone.
    EXPECT_TRUE(hssi_get_util()->get_device_info()->is_routing_graph_built());
    // A second check does not scan again, even with a transceiver atom added since.
    fx.add_atom("tx0", fx.part->table.tx_buf);
    module->create_features();
    EXPECT_FALSE(module->hssi_present());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "HSSI is used in the design: 0"), 1);
}

TEST_F(ZE_MODULE_TEST, UsageCheckFindsATransceiverAtom) {
    cfg_set_value("hssi_disable_hssi_usage_check", "off");
    fx.add_atom("tx0", fx.part->table.tx_buf);
    auto module = attached(std::make_unique<ZIDE_DE_FPP_MODULE>());
    ASSERT_TRUE(module->create_features());
    EXPECT_TRUE(module->hssi_present());
    // Being known is separate from being present: it tells that the check has reached a result,
    // whichever it was.
    EXPECT_TRUE(module->hssi_presence_known());
    EXPECT_EQ(module->features().size(), 14u);
}

TEST_F(ZE_MODULE_TEST, AnnotationWalkStopsAtTheFirstFalse) {
    // Both named hooks fail at b, the middle feature, so the log must show a and b but not c.
    auto module = recording_module({"post_placement_annotation_op", "pre_placement_legality_checks"});
    // The feature list is built in this phase; without it the walks below would have no features
    // to call.
    ASSERT_TRUE(module->create_device());
    EXPECT_FALSE(module->post_placement_annotation_op());
    EXPECT_EQ(called("post_placement_annotation_op"), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(module->pre_placement_legality_checks());
    EXPECT_EQ(called("pre_placement_legality_checks"), (std::vector<std::string>{"a", "b"}));
    // This hook is not among b's failures, so the walk reaches c. The false results before it do
    // not carry over into later phases.
    EXPECT_TRUE(module->alter_design());
    EXPECT_EQ(called("alter_design"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ZE_MODULE_TEST, UnplacedTransceiverCellSkipsThePostPlacementWalks) {
    auto module = recording_module();
    ASSERT_TRUE(module->create_device());
    // The cell is created without a location, so the design is not fully placed.
    module->create_cell(PCC_TRANSLATOR::get().element_to_symbol(fx.part->table.tx_buf), "tx_cell");
    MSG_SINK::get().clear();
    // The phase still returns true when it skips its walk, so the result alone does not show the
    // skip. The empty log and the error messages do.
    EXPECT_TRUE(module->post_process_legal_placement());
    EXPECT_TRUE(module->post_placement_annotation_op());
    EXPECT_TRUE(called("post_process_legal_placement").empty());
    EXPECT_TRUE(called("post_placement_annotation_op").empty());
    // Two phases were skipped, with one error for each.
    EXPECT_EQ(MSG_SINK::get().count(MSG_POST_ERROR), 2);
}

TEST_F(ZE_MODULE_TEST, ContextIsStoredOnlyWhereThePhasesStoreIt) {
    auto module = recording_module();
    ASSERT_TRUE(module->create_device());
    // Phases that store the context alternate with phases that do not. The false expected here,
    // directly after create_device, shows that filled describes the phase's own call and not a
    // context left from an earlier one.
    module->alter_design();
    module->create_design();
    module->pre_placement_legality_checks();
    module->alter_device();
    const std::map<std::string, bool> expected_fill = {{"create_device", true},
                                                       {"create_design", true},
                                                       {"alter_device", true},
                                                       {"alter_design", false},
                                                       {"pre_placement_legality_checks", false}};
    // Five phases times three features gives 15 entries. The calls from create_device count too,
    // as the log is not cleared.
    ASSERT_EQ(log.size(), 15u);
    for (const HOOK_CALL& call : log) {
        auto it = expected_fill.find(call.hook);
        // Must be an assertion, since the next line dereferences the iterator.
        ASSERT_NE(it, expected_fill.end()) << call.hook;
        EXPECT_EQ(call.filled, it->second) << call.hook;
    }
}

TEST_F(ZE_MODULE_TEST, NetlistPhaseGivesTheFeaturesTheNewDeviceInformation) {
    auto module = recording_module();
    ASSERT_TRUE(module->create_device());
    HSSI_DEVICE_INFO* first = hssi_get_util()->get_device_info();
    ASSERT_TRUE(module->cleanup_device());
    // The cleanup drops the routing graph but keeps the object, so the pointer can still be read
    // here. It is not used after the netlist phase.
    EXPECT_FALSE(first->is_routing_graph_built());
    ASSERT_TRUE(module->netlist_legalize_without_design());
    HSSI_DEVICE_INFO* second = hssi_get_util()->get_device_info();
    for (HSSI_FPP_FEATURE* feature : module->features()) {
        // The static cast holds because recording_module puts nothing but RECORDING_FEATURE
        // objects in the list.
        auto* recording = static_cast<RECORDING_FEATURE*>(feature);
        // The first check covers what the feature saw while its hook ran, the second what it holds
        // afterwards, so the refresh has to come before the walk.
        EXPECT_EQ(recording->seen_device_info, second);
        EXPECT_EQ(recording->device_info(), second);
    }
    EXPECT_EQ(called("netlist_legalize_without_design"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ZE_MODULE_TEST, NullFeatureIsAnInternalErrorWhereChecked) {
    auto module = recording_module();
    // The list must be filled before the null is appended, because create_features only fills an
    // empty one.
    ASSERT_TRUE(module->create_device());
    module->add_null_feature();
    EXPECT_INTERNAL_ERROR(module->alter_device(), "feature != NULL");
    EXPECT_INTERNAL_ERROR(module->netlist_legalize_without_design(), "feature != NULL");
    EXPECT_INTERNAL_ERROR(module->cleanup_device(), "feature != NULL");
}

TEST(ZeModuleEndToEnd, EveryPhaseRunsOnAGeneratedPart) {
    XCVR_PART_FIXTURE fx(SYNTH_XCVR_FAMILY::ZE);
    fx.add_atom("tx0", fx.part->table.tx_buf);
    fx.add_atom("rx0", fx.part->table.rx_buf);
    std::unique_ptr<PCC_MODULE> module(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(fx.part->table.family)));
    // Shows that the factory picks the ZE module for the part's family, and gives access to
    // features(), which the test reads below.
    auto* ze = dynamic_cast<ZIDE_DE_FPP_MODULE*>(module.get());
    ASSERT_NE(ze, nullptr);
    PCC_PHASE_DRIVER run(module.get(), &fx.fpp_device, &fx.fpp_design, &fx.part->device.device(), &fx.chip_db_entry);
    for (const std::string& phase : PCC_PHASE_DRIVER::all_phases()) EXPECT_TRUE(run.run(phase)) << phase;
    EXPECT_EQ(ze->features().size(), 14u);
    // The phases run again after the device was cleaned up.
    for (const char* phase : {"netlist_legalize_without_design", "create_device", "create_design"})
        EXPECT_TRUE(run.run(phase)) << phase;
    // Ends the module while the fixture still exists; ze dangles from here on. The current device
    // information must go with the module.
    module.reset();
    EXPECT_EQ(hssi_current_device_info_or_null(), nullptr);
}

// The bond-group rule finds the generated part's PLL-path lines as the framework's routing nodes, and marks
// each by its name: the lines into the quads above and below the PLL's, delayed and not, and into its own.
TEST(ZeModuleEndToEnd, TheBondGroupRuleMarksEveryPllPathLineOfAGeneratedPart) {
    XCVR_PART_FIXTURE fx(SYNTH_XCVR_FAMILY::ZE, DEV_ELEMENT_ENUM{}, 16);
    fx.add_atom("tx0", fx.part->table.tx_buf);
    fx.add_atom("pll0", fx.part->table.lc_pll);
    std::unique_ptr<PCC_MODULE> module(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(fx.part->table.family)));
    PCC_PHASE_DRIVER run(module.get(), &fx.fpp_device, &fx.fpp_design, &fx.part->device.device(), &fx.chip_db_entry);
    // The marks are expected after these two phases alone, with no design phase run.
    for (const char* phase : {"create_device", "alter_device"}) ASSERT_TRUE(run.run(phase)) << phase;
    const FPP_SYMBOL delayed = FPP_SYMBOL::use("DELAYED_PLL_PATH");
    const FPP_SYMBOL non_delayed = FPP_SYMBOL::use("NON_DELAYED_PLL_PATH");
    const DEV_DIE_INFO& die = fx.part->device.die_info();
    std::map<std::string, int> kinds;
    for (DEV_GLOBAL_ID gid :
         die.get_global_ids(fx.part->device.basic_info().get_element_by_enum(synth_xcvr::ZE_PLL_PATH_RE))) {
        // The line's global id is the payload under which the framework's device finds its routing
        // node.
        const FPP_RR_NODE* node = fx.fpp_device.get_rr_node_by_payload(gid);
        ASSERT_NE(node, nullptr) << die.get_name(gid);
        // Adding 1 skips the leading underscore, so a name ending in "_I_TOP_DELAYED" gives
        // "I_TOP_DELAYED". A name without "_I_" would give npos + 1, which is 0, and so the whole
        // name, and the comparison of kinds would fail on the extra key.
        const std::string kind = node->name().substr(node->name().find("_I_") + 1);
        ++kinds[kind];
        const bool is_delayed = kind.find("_DELAYED") != std::string::npos;
        // Compares the whole attribute list, so a line with both marks, or with none, fails as
        // well.
        EXPECT_EQ(node->attributes(), std::vector<FPP_SYMBOL>{is_delayed ? delayed : non_delayed}) << node->name();
    }
    // Six PLLs over four quads (two in quads 0 and 2, one in quads 1 and 3), each reaching the whole strip.
    EXPECT_EQ(kinds, (std::map<std::string, int>{
                         {"I_MIDDLE", 6}, {"I_TOP", 10}, {"I_TOP_DELAYED", 10}, {"I_BOT", 8}, {"I_BOT_DELAYED", 8}}));
}

}  // namespace

namespace {

// The ZE module's features use the ZC variant of the interface utility; a later ZB module in the same
// process must find its own.
TEST_F(ZE_MODULE_TEST, ItsEndReleasesTheInterfaceUtility) {
    auto module = attached(std::make_unique<ZIDE_DE_FPP_MODULE>());
    EXPECT_NE(dynamic_cast<HSSI_KSMM_UTIL_ZC*>(HSSI_KSMM_UTIL::get_instance()), nullptr);
    module.reset();
    // Asks whether an instance exists without calling get_instance, which would supply one and
    // hide a missing release.
    EXPECT_FALSE(HSSI_KSMM_UTIL::exists());
    // The variant follows the families set in the flow's environment, so after the release the
    // next get_instance supplies the ZB one.
    pflow_env_set_families(*PFLOW_ENV::get(), static_cast<DEV_FAMILY_ENUM>(54), static_cast<DEV_FAMILY_ENUM>(54));
    EXPECT_NE(dynamic_cast<HSSI_KSMM_UTIL_ZB*>(HSSI_KSMM_UTIL::get_instance()), nullptr);
    // No module ends after this point to release the ZB instance, so the test does it; otherwise
    // later tests in the process would find it.
    HSSI_KSMM_UTIL::release_instance();
}

}  // namespace
