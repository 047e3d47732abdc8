// The features layer's process-wide state: numbers that run over the whole process, and switches read
// at their first use and kept until the process ends, whatever the settings say afterwards.
#include "features/hssi_features_process_state.h"
#include "features/hssi_fpp_bonding_groups.h"
#include "platform/cfg/cfg_testing.h"
#include "tests/support/case_names.h"
#include "tests/support/hssi_features_process_state_test_access.h"
#include "tests/support/switch_read_once.h"

#include <gtest/gtest.h>

namespace {

using STATE = HSSI_FEATURES_PROCESS_STATE;
using STATE_ACCESS = HSSI_FEATURES_PROCESS_STATE_TEST_ACCESS;

// Bond ids start at 0 and group numbers at 1. Constructing a record takes an id, even for a
// temporary, and a second groups object continues the numbering with 2. The first expectations
// come before any reset here, so they need counters that are still at their start.
TEST(HssiFeaturesProcessState, BondIdsAndGroupNumbersRunOverTheProcess) {
    HSSI_FPP_BONDING_GROUPS first_design;
    EXPECT_EQ(HSSI_FPP_PMA_BONDING_RECORD().m_bond_id, 0);
    EXPECT_EQ(first_design.get_new_hssi_fpp_bonding_group()->group_number(), 1);
    HSSI_FPP_BONDING_GROUPS second_design;
    EXPECT_EQ(HSSI_FPP_PMA_BONDING_RECORD().m_bond_id, 1);
    EXPECT_EQ(second_design.get_new_hssi_fpp_bonding_group()->group_number(), 2);

    STATE_ACCESS::reset();
    EXPECT_EQ(HSSI_FPP_PMA_BONDING_RECORD().m_bond_id, 0);
    EXPECT_EQ(second_design.get_new_hssi_fpp_bonding_group()->group_number(), 1);
}

class HssiFeaturesSwitch : public ::testing::TestWithParam<SWITCH_CASE> {};

// The reset is passed along because a switch keeps its first value; without it, a reading made by
// one case would still hold in the next.
TEST_P(HssiFeaturesSwitch, IsReadAtItsFirstUseAndKeptForTheProcess) {
    expect_switch_read_once(GetParam(), &STATE_ACCESS::reset);
}

// One setting appears twice because two getters depend on it. The last entry has a label of its
// own, as GoogleTest demands distinct names within a suite.
INSTANTIATE_TEST_SUITE_P(
    Switches, HssiFeaturesSwitch,
    ::testing::Values(SWITCH_CASE{"cxl_location_dump", false, &STATE::cxl_location_dump},
                      SWITCH_CASE{"zide_db_fpp_module_enable_a2c", true, &STATE::merge_pma_aux_enabled},
                      SWITCH_CASE{"hssi_disable_oport_rotation", false, &STATE::oport_rotation_disabled},
                      SWITCH_CASE{"hssi_force_oport_rotation", false, &STATE::oport_rotation_forced},
                      SWITCH_CASE{"hssi_disable_oport_rotation", false, &STATE::output_clock_port_restriction_disabled,
                                  "output clock port restriction"}),
    CASE_NAME());

// Unlike the switches above, these change with another call of read_bonding_switches(). The plain
// debug setting is never turned on here, so `debug` can only come from the detail setting.
TEST(HssiFeaturesProcessState, TheBondingSwitchesAreReadAgainByEveryReading) {
    STATE::read_bonding_switches();
    EXPECT_TRUE(STATE::bonding_switches().enable);
    EXPECT_FALSE(STATE::bonding_switches().debug);
    cfg_set_value("hssi_advanced_bonding", "off");
    cfg_set_value("hssi_advanced_bonding_detail_debug", "on");
    STATE::read_bonding_switches();
    EXPECT_FALSE(STATE::bonding_switches().enable);
    EXPECT_TRUE(STATE::bonding_switches().detail_debug);
    EXPECT_TRUE(STATE::bonding_switches().debug) << "the detail debug implies the debug";
}

}  // namespace
