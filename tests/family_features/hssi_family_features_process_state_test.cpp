// The family features' process-wide state: decisions taken once per process, numberings that run over
// it, and switches read at their first use and kept until the process ends.
#include "family_features/hssi_family_features_process_state.h"
#include "platform/cfg/cfg_testing.h"
#include "tests/support/case_names.h"
#include "tests/support/hssi_family_features_process_state_test_access.h"
#include "tests/support/switch_read_once.h"

#include <gtest/gtest.h>

namespace {

using STATE = HSSI_FAMILY_FEATURES_PROCESS_STATE;
using STATE_ACCESS = HSSI_FAMILY_FEATURES_PROCESS_STATE_TEST_ACCESS;

// The calls are interleaved to show that the counters are separate: the fifth call must return 2,
// where one shared counter would return 4. After the reset the numbering starts from 0 again.
TEST(HssiFamilyFeaturesProcessState, EachKindOfInsertedAtomIsNumberedOnItsOwnFromZero) {
    EXPECT_EQ(STATE::next_inserted_atom_number(HSSI_INSERTED_ATOM_KIND::RARP_CDR_PLL), 0);
    EXPECT_EQ(STATE::next_inserted_atom_number(HSSI_INSERTED_ATOM_KIND::RARP_CDR_PLL), 1);
    EXPECT_EQ(STATE::next_inserted_atom_number(HSSI_INSERTED_ATOM_KIND::UNUSED_RXTX_TX_BUF), 0);
    EXPECT_EQ(STATE::next_inserted_atom_number(HSSI_INSERTED_ATOM_KIND::RARP_TX_BUF), 0);
    EXPECT_EQ(STATE::next_inserted_atom_number(HSSI_INSERTED_ATOM_KIND::RARP_CDR_PLL), 2);
    STATE_ACCESS::reset();
    EXPECT_EQ(STATE::next_inserted_atom_number(HSSI_INSERTED_ATOM_KIND::RARP_CDR_PLL), 0);
}

TEST(HssiFamilyFeaturesProcessState, OnceADesignTurnsTheInterfaceCheckOffItStaysOff) {
    EXPECT_TRUE(STATE::ksmm_connectivity_check_enabled());
    STATE::turn_off_ksmm_connectivity_check();
    // Written after the check was turned off, to show that the design's decision wins over the
    // switch even when that says "on".
    cfg_set_value("hssi_enable_connectivity_check_zc", "on");
    EXPECT_FALSE(STATE::ksmm_connectivity_check_enabled());
}

class HssiFamilyFeaturesSwitch : public ::testing::TestWithParam<SWITCH_CASE> {};

// The state is static and outlives a single case, so the helper is given the reset function to get
// back to the state before the first read; without it a case could see a value kept by an earlier
// one.
TEST_P(HssiFamilyFeaturesSwitch, IsReadAtItsFirstUseAndKeptForTheProcess) {
    expect_switch_read_once(GetParam(), &STATE_ACCESS::reset);
}

// Each case pairs a switch name with the getter that reads it. "hssi_debug_msg" is also among the
// switches kept from library load, but the getter tested here keeps a value of its own, read at
// its first use.
INSTANTIATE_TEST_SUITE_P(
    Switches, HssiFamilyFeaturesSwitch,
    ::testing::Values(SWITCH_CASE{"hssi_enable_connectivity_check_zc", true, &STATE::ksmm_connectivity_check_enabled},
                      SWITCH_CASE{"hssi_check_y4410c_connection", false, &STATE::y4410c_connection_check},
                      SWITCH_CASE{"zide_dc_w_tile_all_gt", false, &STATE::all_w_tile_pins_gt},
                      SWITCH_CASE{"hssi_debug_msg", false, &STATE::bti_check_debug},
                      SWITCH_CASE{"20bit_double_rate_tx_pld_clk", true, &STATE::double_rate_tx_pld_clk_check},
                      SWITCH_CASE{"hssi_enable_BTI_mitigation", true, &STATE::bti_mitigation_enabled}),
    CASE_NAME());

}  // namespace
