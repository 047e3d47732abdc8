#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string write_ini(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(CfgSwitches, ReadsTheIniFileNamedByTheEnvironment) {
    const std::string path = write_ini("cfg_env.ini", "# comment\n"
                                                      "[section]\n"
                                                      "hssi_a=on\n"
                                                      "  hssi_b = off  \n"
                                                      "hssi_c=TRUE\r\n"
                                                      "hssi_d=1\n"
                                                      "hssi_e=yes\n"
                                                      "hssi_f=2\n"
                                                      "no value line\n");
    setenv("GXLINK_INI", path.c_str(), 1);
    // The plug-in's load-time switches have already read the default file; read it again.
    ASSERT_TRUE(cfg_load_file(""));
    for (const char* on : {"hssi_a", "hssi_c", "hssi_d", "hssi_e"}) EXPECT_TRUE(cfg_is_on(on)) << on;
    EXPECT_FALSE(cfg_is_on("hssi_b", true));  // the file's value beats the default
    EXPECT_FALSE(cfg_is_on("hssi_f", true));
    EXPECT_FALSE(cfg_is_on("no value line", true) && cfg_is_on("no value line"));
    EXPECT_FALSE(cfg_is_on("hssi_unset"));
    EXPECT_TRUE(cfg_is_on("hssi_unset", true));
}

TEST(CfgSwitches, OverridesBeatTheFile) {
    const std::string first = write_ini("cfg_first.ini", "hssi_a=on\nhssi_b=on\n");
    const std::string second = write_ini("cfg_second.ini", "hssi_c=on\n");
    ASSERT_TRUE(cfg_load_file(first));
    cfg_set_value(" hssi_a ", "off");
    cfg_set_on("hssi_x");
    EXPECT_FALSE(cfg_is_on("hssi_a", true));
    EXPECT_TRUE(cfg_is_on("hssi_b"));
    EXPECT_TRUE(cfg_is_on("hssi_x"));

    EXPECT_TRUE(cfg_set_from_text("hssi_y = Yes"));
    EXPECT_FALSE(cfg_set_from_text("hssi_z"));
    EXPECT_FALSE(cfg_set_from_text(" =on"));
    EXPECT_TRUE(cfg_is_on("hssi_y"));

    // A missing file keeps what was read; another file replaces it, overrides stay.
    EXPECT_FALSE(cfg_load_file(testing::TempDir() + "cfg_missing.ini"));
    EXPECT_TRUE(cfg_is_on("hssi_b"));
    ASSERT_TRUE(cfg_load_file(second));
    EXPECT_FALSE(cfg_is_on("hssi_b"));
    EXPECT_TRUE(cfg_is_on("hssi_c"));
    EXPECT_TRUE(cfg_is_on("hssi_x"));
}

TEST(CfgSwitches, EmptyNameRereadsTheDefaultFile) {
    const std::string path = write_ini("cfg_default.ini", "hssi_a=on\n");
    setenv("GXLINK_INI", path.c_str(), 1);
    ASSERT_TRUE(cfg_load_file(""));
    EXPECT_TRUE(cfg_is_on("hssi_a"));
    std::ofstream(path) << "hssi_a=off\nhssi_b=on\n";
    EXPECT_TRUE(cfg_is_on("hssi_a"));  // read once until asked again
    ASSERT_TRUE(cfg_load_file(""));
    EXPECT_FALSE(cfg_is_on("hssi_a"));
    EXPECT_TRUE(cfg_is_on("hssi_b"));
}

// Only a regular file is an ini file: a folder or a device is refused as a missing file is (a device
// such as /dev/zero would never end), and an editor's byte-order mark is no part of the first name.
TEST(CfgSwitches, ReadsRegularFilesWithoutTheirByteOrderMark) {
    const std::string marked = write_ini("cfg_marked.ini", "\xEF\xBB\xBFhssi_a=on\nhssi_b=on\n");
    ASSERT_TRUE(cfg_load_file(marked));
    EXPECT_TRUE(cfg_is_on("hssi_a"));
    EXPECT_TRUE(cfg_is_on("hssi_b"));
    for (const std::string& other : {testing::TempDir(), std::string("/dev/zero")}) {
        EXPECT_FALSE(cfg_load_file(other)) << other;
        EXPECT_TRUE(cfg_is_on("hssi_a")) << other;  // what was read stays
    }
    cfg_load_text("hssi_c=on\n");
    EXPECT_TRUE(cfg_is_on("hssi_c"));
    EXPECT_FALSE(cfg_is_on("hssi_a"));
}

TEST(CfgTestValues, SetAndRead) {
    EXPECT_EQ(tst_get_value("hssi_seed"), "");
    tst_set_value("hssi_seed", "17");
    EXPECT_EQ(tst_get_value("hssi_seed"), "17");
    tst_set_regtest_mode(true);
    EXPECT_TRUE(tst_is_regtest_mode());
    tst_set_regtest_mode(false);
    EXPECT_FALSE(tst_is_regtest_mode());
}
