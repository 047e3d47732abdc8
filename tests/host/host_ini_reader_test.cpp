// The host shows the ini switches it reads and hands them to the switch facility, which reads the same
// file itself when the plug-in first asks: both must read one text alike, to the same names (never blank,
// never padded) with the same values, or the log would not show what the plug-in reads. The first rows
// were found by fuzzing (fuzz_ini_reader).
#include "host/host_ini.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

struct INI_TEXT_CASE {
    const char* label;
    std::string text;
    std::vector<std::pair<std::string, bool>> switches;  // what the host hands the facility, by name
};

void PrintTo(const INI_TEXT_CASE& c, std::ostream* out) { *out << c.label; }

class HostIniReader : public ::testing::TestWithParam<INI_TEXT_CASE> {};

TEST_P(HostIniReader, TheFacilityHoldsWhatTheHostShows) {
    const INI_TEXT_CASE& c = GetParam();
    const HOST_INI ini = host_parse_ini(c.text, "gxlink.ini", {}, host_plugin_switch_names());
    std::vector<std::pair<std::string, bool>> shown;
    for (const HOST_INI_SWITCH& value : ini.in_effect) shown.emplace_back(value.name, value.on);
    EXPECT_EQ(shown, c.switches);

    cfg_load_text(c.text);
    for (const auto& [name, on] : c.switches) EXPECT_EQ(cfg_is_on(name.c_str(), !on), on) << name;
    // A line whose name is blank says nothing to either.
    EXPECT_TRUE(cfg_is_on("", true));
    EXPECT_FALSE(cfg_is_on(""));
}

// The plug-in reads its switches in three ways (a call of the facility, a layer's cached reading, a table of
// dump switches): the host knows each as one of its switches.
TEST(HostIniSwitchNames, HoldEverySwitchThePluginReads) {
    const std::vector<std::string>& names = host_plugin_switch_names();
    for (const char* name : {"hssi_debug_msg", "hssi_disable_oport_rotation", "hssi_power_enable_strip_wide_voltage",
                             "hssi_device_info_show_iport_driven_by_core"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(std::find(names.begin(), names.end(), "hssi_debug_mesage"), names.end());
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostIniReader,
    ::testing::Values(INI_TEXT_CASE{"FormFeedBeforeAName", "\f_=", {{"_", false}}},
                      INI_TEXT_CASE{"VerticalTabsAndFormFeedsPadNameAndValue",
                                    "\vhssi_debug_msg\f=\fon\v\n\f\vzide_dc_force_reva = yes\f\r\n",
                                    {{"hssi_debug_msg", true}, {"zide_dc_force_reva", true}}},
                      INI_TEXT_CASE{"BlankNames", "=on\n\v\f=on\n \t=yes\n", {}},
                      INI_TEXT_CASE{"CommentAfterAFormFeed", "\f# hssi_debug_msg=on\n\v[section]\n", {}}),
    CASE_NAME());

}  // namespace
