// The ZB and ZC modules take, run and give back the real checker model on generated parts of their
// families: built once for the module's design with the family's strip geometry, run by the placement
// phases, and destroyed by cleanup_design.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "entry/hssi_module_factory.h"
#include "family_modules/zide_db_fpp_module.h"
#include "messages/hssi_messages.h"
#include "platform/fpp/fpp_directive.h"
#include "platform/fpp/pcc_module.h"
#include "tests/support/case_names.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/hssi_checker_process_state_test_access.h"
#include "tests/support/pcc_phase_driver.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the ZB and ZC modules through their phases and watches the process-wide holder of the
// checker model appear in create_design and vanish in cleanup_design. The fixture owns the part,
// the design and the module, and each test borrows them through a phase driver. One test follows a
// successful run and inspects the model in between; the other posts an error into the model's
// report and expects the pre-placement phase to fail.
struct FAMILY_CASE {
    SYNTH_XCVR_FAMILY family;
    int32_t mode;
};

// Any family other than ZB prints as ZC, so a third family needs its own branch here.
void PrintTo(const FAMILY_CASE& c, std::ostream* os) { *os << (c.family == SYNTH_XCVR_FAMILY::ZB ? "ZB" : "ZC"); }

class CheckerModelInModules : public ::testing::TestWithParam<FAMILY_CASE> {
protected:
    // Declared before the module so that it is destroyed after it: the module is driven with
    // pointers into this fixture.
    XCVR_PART_FIXTURE fx{GetParam().family};
    std::unique_ptr<PCC_MODULE> module;

    CheckerModelInModules() {
        fx.add_atom("tx0", fx.part->table.tx_buf);
        fx.add_atom("rx0", fx.part->table.rx_buf);
        module.reset(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(fx.part->table.family)));
    }
    // The driver gets a raw module pointer; ownership stays with the fixture, so a driver must not
    // be used after the module is gone.
    PCC_PHASE_DRIVER driver() {
        return PCC_PHASE_DRIVER(module.get(), &fx.fpp_device, &fx.fpp_design, &fx.part->device.device(),
                                &fx.chip_db_entry);
    }
};

TEST_P(CheckerModelInModules, ThePhasesTakeRunAndReleaseTheModel) {
    // Also justifies the unchecked static_cast further down.
    ASSERT_NE(dynamic_cast<ZIDE_DB_FPP_MODULE*>(module.get()), nullptr);
    PCC_PHASE_DRIVER run = driver();
    for (const char* phase : {"netlist_read_assignments", "netlist_legalize_without_design", "create_device"})
        ASSERT_TRUE(run.run(phase)) << phase;
    // The earlier phases must not build the model, since it belongs to a design that does not
    // exist yet.
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::get(), nullptr);

    run.run("create_design");
    HSSI_ERROR_MESSAGE_SINGLETON* holder = HSSI_ERROR_MESSAGE_SINGLETON::get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(static_cast<ZIDE_DB_FPP_MODULE*>(module.get())->checker_holder(), holder);
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON_TEST_ACCESS::count(holder), 1);
    EXPECT_EQ(holder->design(), &fx.fpp_design);
    const HSSI_ERROR_MESSAGE_CHECKER* model = holder->checker();
    EXPECT_EQ(CHECKER_STATE::hssi_current_error_message_checker(), model);
    EXPECT_EQ(CHECKER_STATE::hssi_error_message_family_mode(), GetParam().mode);
    EXPECT_NE(CHECKER_ACCESS::place_info(model), nullptr);
    EXPECT_EQ(fx.fpp_design.directives().size(), 9u);
    // The part's channels are channel clusters, none a single-block channel location.
    EXPECT_TRUE(CHECKER_ACCESS::channel_location_types(model).empty());
    EXPECT_EQ(CHECKER_ACCESS::device_channels(model).size(), 2u * fx.part->shape.channels_per_strip);
    EXPECT_NE(model->strip(0), nullptr);

    EXPECT_TRUE(run.run("pre_placement_legality_checks"));
    EXPECT_TRUE(run.run("add_optional_constraints"));  // the model has strips: a floorplan runs
    // Read before the remaining phases, so the count of 2 covers just the pre-placement check and
    // the optional constraints.
    EXPECT_EQ(CHECKER_STATE::hssi_error_message_run_count(), 2);
    EXPECT_TRUE(run.run("sort_locations"));
    EXPECT_TRUE(run.run("post_process_legal_placement"));

    EXPECT_TRUE(run.run("cleanup_design"));
    // From here on the holder and model pointers taken above are stale, so the checks ask the
    // global accessors again.
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::get(), nullptr);
    EXPECT_EQ(CHECKER_STATE::hssi_current_error_message_checker(), nullptr);
}

TEST_P(CheckerModelInModules, AnErrorOfTheModelFailsThePrePlacementPhase) {
    PCC_PHASE_DRIVER run = driver();
    for (const char* phase : {"netlist_legalize_without_design", "create_device", "create_design"}) run.run(phase);
    // The phase results above are ignored, so this guards the dereference on the next line.
    ASSERT_NE(HSSI_ERROR_MESSAGE_SINGLETON::get(), nullptr);
    HSSI_ERROR_MESSAGE_SINGLETON::get()->checker()->report().post_error(msg_EHSSI_HSSI_GT_OVER_CAPACITY(1, 0));
    EXPECT_FALSE(run.run("pre_placement_legality_checks"));
    // Repeated to show that the posted error stays in the report and is not used up by the first
    // failing check.
    EXPECT_FALSE(run.run("pre_placement_legality_checks"));
    // Releases the process-wide holder, because the other test expects none before its own
    // create_design.
    run.run("cleanup_design");
}

INSTANTIATE_TEST_SUITE_P(Families, CheckerModelInModules,
                         ::testing::Values(FAMILY_CASE{SYNTH_XCVR_FAMILY::ZB, 1},
                                           FAMILY_CASE{SYNTH_XCVR_FAMILY::ZC, 2}),
                         CASE_NAME());

}  // namespace
