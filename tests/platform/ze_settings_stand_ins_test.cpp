// What the stand-in derives from the settings file for the ZE rules: the powered-down banks of the
// pads' PRESERVE_UNUSED_XCVR_CHANNEL assignments, the global preservation switch, and a pin's
// HSSI_PARAMETER pairs.
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/cut/cut_bti_testing.h"
#include "platform/cut/cut_quad_down_testing.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// Writes assignments into the shared ACF manager, then checks what CUT_ATOM_UTIL and
// CUT_ZB_HSSI_PMA_UTIL make of them. The first two tests also set explicit results through the
// cut_ helpers and clear them again, which shows that such a result takes precedence while it is
// set and that the assignments count again afterwards.
constexpr auto PRESERVE = static_cast<ACF_VARIABLE_TYPE_ENUM>(827);
constexpr auto HSSI_PARAMETER = static_cast<ACF_VARIABLE_TYPE_ENUM>(5002);

// Gives one instance both assignments a bank record is built from: the location that names its pin
// and the preservation choice. The boolean and its ON/OFF text are passed together and have to
// agree.
void pad_on_pin(const std::string& pad, const std::string& pin, bool preserve) {
    const HDB_INSTANCE_NAME* instance = hdb_instance_name_add_path(pad);
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), instance, ACF_LOCATION_VARIABLE,
                                        hdb_option_make_string(pin));
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), instance, PRESERVE,
                                        hdb_option_make_bool(preserve, preserve ? "ON" : "OFF"));
}

TEST(ZeSettingsStandIns, BanksOfThePadsPinsCollectTheirRequests) {
    // Ties a pin name to a bank and its gid. The two pins of 1A share gid 11, so their pads end up
    // in one record.
    cut_ze_register_bank_pin("PIN_rx_serial_ch0", "1A", 11);
    cut_ze_register_bank_pin("PIN_tx_serial_ch1", "1A", 11);
    cut_ze_register_bank_pin("PIN_rx_serial_ch4", "4A", 12);
    pad_on_pin("ip|rx0", "PIN_rx_serial_ch0", false);
    pad_on_pin("tx1", "PIN_tx_serial_ch1", true);
    pad_on_pin("rx4", "PIN_rx_serial_ch4", false);
    pad_on_pin("elsewhere", "PIN_gpio_0", false);  // no bank: no record
    // A location without the preservation assignment adds nothing either.
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path("plain"), ACF_LOCATION_VARIABLE,
                                        hdb_option_make_string("PIN_rx_serial_ch4"));

    CUT_QUAD_DOWN_BOND_INFO_MAP quads;
    ASSERT_TRUE(CUT_ATOM_UTIL::ze_get_info_for_hssi_powered_down_quads(quads));
    // Five instances have a location, but only rx0, tx1 and rx4 have both a registered bank and a
    // preservation choice; they fall into 1A and 4A.
    ASSERT_EQ(quads.size(), 2u);
    const _QUAD_DOWN_BOND_INFO_& left = quads.at("1A");
    EXPECT_EQ(left.m_quad_name, "1A");
    EXPECT_EQ(left.m_top_blc_gid, 11u);
    EXPECT_EQ(left.m_powered_down_pins, std::vector<std::string>{"ip|rx0"});
    EXPECT_EQ(left.m_powered_on_pins, std::vector<std::string>{"tx1"});
    // The two flags don't exclude each other: rx0 with OFF sets the first and tx1 with ON the
    // second, in the same bank.
    EXPECT_TRUE(left.m_is_powered_down && left.m_is_powered_on);
    EXPECT_EQ(quads.at("4A").m_powered_down_pins, std::vector<std::string>{"rx4"});

    // Stored records win; a failure is reported until cleared.
    cut_ze_set_info_for_hssi_powered_down_quads({});
    // An empty stored set is still a successful answer, and it replaces the two records the map
    // held from the call above.
    EXPECT_TRUE(CUT_ATOM_UTIL::ze_get_info_for_hssi_powered_down_quads(quads));
    EXPECT_TRUE(quads.empty());
    cut_ze_fail_info_for_hssi_powered_down_quads();
    EXPECT_FALSE(CUT_ATOM_UTIL::ze_get_info_for_hssi_powered_down_quads(quads));
    // Clearing drops the failure and the stored empty set alike, so the assignments, still in
    // place, yield two banks again.
    cut_ze_clear_info_for_hssi_powered_down_quads();
    EXPECT_TRUE(CUT_ATOM_UTIL::ze_get_info_for_hssi_powered_down_quads(quads));
    EXPECT_EQ(quads.size(), 2u);
}

TEST(ZeSettingsStandIns, GlobalPreservationIsOnUnlessTheSettingsTurnItOff) {
    EXPECT_TRUE(CUT_ATOM_UTIL::is_hssi_global_bti_mitigation_enabled());
    acf_manager_add_global_assignment(ACF_MANAGER::get(), PRESERVE, hdb_option_make_bool(false, "OFF"));
    EXPECT_FALSE(CUT_ATOM_UTIL::is_hssi_global_bti_mitigation_enabled());
    cut_set_global_bti_mitigation(true);
    EXPECT_TRUE(CUT_ATOM_UTIL::is_hssi_global_bti_mitigation_enabled());
    // Without the explicit value the OFF assignment decides again, so the answer is false and not
    // the initial true.
    cut_clear_global_bti_mitigation();
    EXPECT_FALSE(CUT_ATOM_UTIL::is_hssi_global_bti_mitigation_enabled());
    std::set<std::string> banks;
    EXPECT_FALSE(CUT_ATOM_UTIL::ze_get_bonded_out_quads(banks));
}

TEST(ZeSettingsStandIns, AnalogSettingsOfAPinReachItsBuffer) {
    CDB_NETLIST_BUILDER netlist;
    CDB_ATOM_NODE* pad = netlist.atom("rx_pad", 649).basic_type(205);
    CDB_ATOM_NODE* buffer = netlist.atom("rx_ibuf", 646).basic_type(203);
    CDB_NETLIST_BUILDER::connect(pad, 10, buffer, 10);
    // The path has to be known before find_path looks it up in the next statement.
    hdb_instance_name_add_path("rx_pad");
    // The parameters are assigned to the pad, while the result is keyed by the buffer connected to
    // it. Of the pieces between semicolons, the empty one gives no entry, "odd" without an equals
    // sign gets an empty value, and "0012" keeps its zeros as text.
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), HDB_INSTANCE_NAME::find_path("rx_pad"), HSSI_PARAMETER,
                                        hdb_option_make_string("tx_swing=high;RX_GAIN=0012;;odd;bti=TRUE;off=False"));
    BRANEL::XCVR_PARAM_MAP params;
    CUT_ZB_HSSI_PMA_UTIL(nullptr).get_xcvr_param_assignment(buffer, params);
    // Boolean values reach the plug-in in lower case, as the suite's assignment utility hands them over.
    EXPECT_EQ(params.at(buffer),
              (std::map<std::string, std::string>{
                  {"tx_swing", "high"}, {"RX_GAIN", "0012"}, {"odd", ""}, {"bti", "true"}, {"off", "false"}}));
}

}  // namespace
