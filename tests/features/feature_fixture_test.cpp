// The shared feature fixture: a feature added to it runs after the basic model in the module's phases,
// with the context the module fills, on the generated part and design; the bonding feature, on a design
// with nothing bonded, lets every phase of a whole run go on.
#include "features/hssi_fpp_bonding.h"
#include "modules/hssi_fpp_feature.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/pflow/pflow_env.h"
#include "tests/support/feature_fixture.h"

#include <gtest/gtest.h>

namespace {

// Notes what the module had built when each hook ran.
class PROBE_FEATURE : public HSSI_FPP_FEATURE {
public:
    bool create_device() override {
        locations_at_create_device = fpp_device() != nullptr ? fpp_device()->get_locations().size() : 0;
        device_info_at_create_device = device_info() != nullptr;
        return true;
    }
    bool create_design() override {
        cells_at_create_design = fpp_design() != nullptr ? fpp_design()->cells().size() : 0;
        env_at_create_design = env();
        return true;
    }
    bool post_process_legal_placement() override {
        placed_at_post_placement = all_design_cells_placed();
        return true;
    }

    size_t locations_at_create_device = 0;
    bool device_info_at_create_device = false;
    size_t cells_at_create_design = 0;
    PFLOW_ENV* env_at_create_design = nullptr;
    bool placed_at_post_placement = false;
};

}  // namespace

TEST(FeatureFixture, AFeatureRunsAfterTheBasicModelWithTheModulesContext) {
    FEATURE_FIXTURE f(3, {.channels = 3});
    PROBE_FEATURE* probe = f.add(new PROBE_FEATURE());
    ASSERT_TRUE(f.build_models());
    EXPECT_GT(probe->locations_at_create_device, 0u) << "the basic model built the device first";
    EXPECT_EQ(probe->locations_at_create_device, f.device().get_locations().size());
    EXPECT_TRUE(probe->device_info_at_create_device);
    EXPECT_GT(probe->cells_at_create_design, 0u);
    EXPECT_EQ(probe->env_at_create_design, PFLOW_ENV::get());
    EXPECT_EQ(PFLOW_ENV::get()->atom_mod_utility(), &f.atom_mod_utility());
    ASSERT_TRUE(f.run("post_process_legal_placement"));
    EXPECT_TRUE(probe->placed_at_post_placement);
}

TEST(FeatureFixture, TheBondingFeatureLetsAWholeRunGoOn) {
    FEATURE_FIXTURE f(3, {.channels = 3});
    f.add(new HSSI_FPP_BONDING());
    for (const char* phase :
         {"create_device", "alter_device", "create_design", "alter_design", "post_process_legal_placement",
          "post_placement_annotation_op", "cleanup_design", "cleanup_device"})
        EXPECT_TRUE(f.run(phase)) << phase;
}
