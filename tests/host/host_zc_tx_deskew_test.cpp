// The ZC TX deskew in whole runs: the setting each channel of a bonded interface gets from its distance
// along the tile's bonding line, the driving master CGB's position and the tile's parameters.
#include "tests/host/host_process.h"

#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct DESKEW_CASE {
    const char* label;
    std::vector<std::string> more_args;
    std::vector<std::string> settings;  // the log's lines of tx_deskew0 to tx_deskew5
};

void PrintTo(const DESKEW_CASE& c, std::ostream* out) { *out << c.label; }

std::vector<std::string> settings_in(const std::string& out) {
    std::vector<std::string> settings;
    std::istringstream lines(out);
    const std::string prefix = "Info: TX deskew setting of tx_deskew";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) == 0) settings.push_back(line);
    }
    return settings;
}

class HostZcTxDeskew : public ::testing::TestWithParam<DESKEW_CASE> {};

TEST_P(HostZcTxDeskew, SetsEachChannelByItsDistanceAndTheMasterCgbsPosition) {
    const DESKEW_CASE& c = GetParam();
    const std::filesystem::path folder = host_source_dir() / "corpus" / "zc_tx_deskew";
    std::vector<std::string> args = {"--examples-dir", (host_source_dir() / "corpus").string(), "--example",
                                     "zc_tx_deskew"};
    for (const std::string& arg : c.more_args)
        args.push_back(arg.rfind("@", 0) == 0 ? (folder / arg.substr(1)).string() : arg);
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    ASSERT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_EQ(settings_in(output.out), c.settings) << output.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostZcTxDeskew,
    ::testing::Values(
        // Position 0, distances 0 to 5: the row (0, 5) gives 8 throughout; the "mk1" tile writes it
        // unchanged to 5142.
        DESKEW_CASE{
            "FirstMasterCgb",
            {},
            {"Info: TX deskew setting of tx_deskew0: 8 (5142)", "Info: TX deskew setting of tx_deskew1: 8 (5142)",
             "Info: TX deskew setting of tx_deskew2: 8 (5142)", "Info: TX deskew setting of tx_deskew3: 8 (5142)",
             "Info: TX deskew setting of tx_deskew4: 8 (5142)", "Info: TX deskew setting of tx_deskew5: 8 (5142)"}},
        // Position 1, distances 0 to 5: the narrowest row that covers them, (-3, 8), from its fourth value.
        DESKEW_CASE{
            "SecondMasterCgb",
            {"--settings", "@second_mcgb.vsf"},
            {"Info: TX deskew setting of tx_deskew0: 10 (5142)", "Info: TX deskew setting of tx_deskew1: 10 (5142)",
             "Info: TX deskew setting of tx_deskew2: 10 (5142)", "Info: TX deskew setting of tx_deskew3: 9 (5142)",
             "Info: TX deskew setting of tx_deskew4: 9 (5142)", "Info: TX deskew setting of tx_deskew5: 9 (5142)"}},
        // An mk2 tile whose mode parameter (4846) enables the setting: the value less 7, to 4848.
        DESKEW_CASE{
            "Mk2Tile",
            {"--tile", "mk2", "--design", "@mk2_tile.json", "--settings", "@second_mcgb.vsf"},
            {"Info: TX deskew setting of tx_deskew0: 3 (4848)", "Info: TX deskew setting of tx_deskew1: 3 (4848)",
             "Info: TX deskew setting of tx_deskew2: 3 (4848)", "Info: TX deskew setting of tx_deskew3: 2 (4848)",
             "Info: TX deskew setting of tx_deskew4: 2 (4848)", "Info: TX deskew setting of tx_deskew5: 2 (4848)"}},
        // The mode parameter of the other tile kind leaves the mk2 tile's fallback, 1.
        DESKEW_CASE{
            "Mk2TileWithoutItsMode",
            {"--tile", "mk2", "--settings", "@second_mcgb.vsf"},
            {"Info: TX deskew setting of tx_deskew0: 1 (4848)", "Info: TX deskew setting of tx_deskew1: 1 (4848)",
             "Info: TX deskew setting of tx_deskew2: 1 (4848)", "Info: TX deskew setting of tx_deskew3: 1 (4848)",
             "Info: TX deskew setting of tx_deskew4: 1 (4848)", "Info: TX deskew setting of tx_deskew5: 1 (4848)"}}),
    CASE_NAME());

}  // namespace
