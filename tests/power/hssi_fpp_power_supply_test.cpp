// The running power-supply feature the rule checks read.
#include "power/hssi_fpp_power_supply.h"
#include "power/hssi_fpp_power_supply_zc.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(HssiFppPowerSupply, TheLatestLivingFeatureIsTheCurrentOne) {
    EXPECT_EQ(hssi_current_power_supply(), nullptr);
    auto zb = std::make_unique<HSSI_FPP_POWER_SUPPLY>();
    EXPECT_EQ(hssi_current_power_supply(), zb.get());
    auto ze = std::make_unique<HSSI_FPP_POWER_SUPPLY_ZE>();
    EXPECT_EQ(hssi_current_power_supply(), ze.get());
    zb.reset();
    EXPECT_EQ(hssi_current_power_supply(), ze.get());
    ze.reset();
    EXPECT_EQ(hssi_current_power_supply(), nullptr);
}


}  // namespace
