// examples/README.md and --help stay true: the same options with the same ranges, the same exit codes,
// the assignment names with the scopes the settings reader applies, and the examples --help lists.
#include "tests/host/host_process.h"

#include "platform/hdb/hdb_assignment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The table rows of the README section that starts with `heading` ("" for the text before the first
// section).
std::vector<std::string> table_rows(const std::string& heading) {
    std::vector<std::string> rows;
    bool inside = heading.empty();
    for (const std::string& line : lines_of(read_text(host_source_dir() / "examples/README.md"))) {
        if (line.rfind("## ", 0) == 0) inside = line == heading;
        if (inside && line.rfind("| ", 0) == 0) rows.push_back(line);
    }
    return rows;
}

std::string help_text() {
    HOST_SCRATCH scratch;
    const HOST_OUTPUT help = run_host({"--help"}, scratch.dir());
    EXPECT_EQ(help.exit_code, 0);
    return help.out;
}

// "--option" -> the "N to M" range its text gives ("" when none).
std::map<std::string, std::string> options_with_ranges(const std::vector<std::string>& lines, const std::regex& row) {
    static const std::regex range("(\\d+) to (\\d+)");
    std::map<std::string, std::string> options;
    for (const std::string& line : lines) {
        std::smatch match;
        if (!std::regex_search(line, match, row)) continue;
        std::smatch numbers;
        options[match[1]] = std::regex_search(line, numbers, range) ? numbers[0].str() : "";
    }
    return options;
}

TEST(HostReadme, OptionsAndRangesAreThoseOfTheHelp) {
    const auto readme = options_with_ranges(table_rows("## Options"), std::regex("^\\| `(--[a-z-]+)"));
    const auto help = options_with_ranges(lines_of(help_text()), std::regex("^  (--[a-z-]+)"));
    EXPECT_EQ(readme, help);
    EXPECT_EQ(readme.at("--channels"), "1 to 128");
}

TEST(HostReadme, ExitCodesAreThoseOfTheHelp) {
    std::set<std::string> readme;
    for (const std::string& row : table_rows("")) {
        std::smatch match;
        if (std::regex_search(row, match, std::regex("^\\| (\\d) \\|"))) readme.insert(match[1]);
    }
    std::set<std::string> help;
    for (const std::string& line : lines_of(help_text())) {
        std::smatch match;
        if (std::regex_search(line, match, std::regex("^  (\\d)  "))) help.insert(match[1]);
    }
    EXPECT_EQ(readme, (std::set<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(readme, help);
}

// --help lists the examples: every folder of examples/, and nothing else.
TEST(HostReadme, TheHelpListsEveryExampleFolder) {
    const std::string help = help_text();
    const size_t start = help.find("The examples");
    ASSERT_NE(start, std::string::npos) << help;
    std::set<std::string> listed;
    std::istringstream lines(help.substr(help.find('\n', start) + 1));
    for (std::string line; std::getline(lines, line) && line.rfind("  --", 0) != 0;) {
        static const std::regex name("[a-z][a-z0-9_]*");
        for (auto it = std::sregex_iterator(line.begin(), line.end(), name); it != std::sregex_iterator(); ++it)
            listed.insert(it->str());
    }
    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(host_source_dir() / "examples")) {
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    }
    EXPECT_EQ(listed, folders);
}

TEST(HostReadme, EveryAssignmentNameWithItsScope) {
    std::map<std::string, std::string> readme;
    for (const std::string& row : table_rows("## The settings file")) {
        std::smatch match;
        if (std::regex_search(row, match, std::regex("^\\| `([A-Z_]+)` \\| ([a-z ]+) \\|")))
            readme[match[1]] = match[2];
    }
    std::map<std::string, std::string> read;
    for (const ACF_VARIABLE_INFO& info : acf_variable_table()) {
        if (info.variable == ACF_LOCATION_VARIABLE) continue;  // set_location_assignment's
        read[info.name] = info.scope == ACF_SCOPE::BOTH     ? "instance or global"
                          : info.scope == ACF_SCOPE::GLOBAL ? "global"
                                                            : "instance";
    }
    EXPECT_EQ(readme, read);
}

// The README's example of a pin the pre-placement check refuses: the command it quotes, run as written,
// exits with 1 and shows the error line it quotes, pin name included.
TEST(HostReadme, TheQuotedReferenceClockPinErrorIsWhatTheQuotedCommandShows) {
    const std::string readme = read_text(host_source_dir() / "examples/README.md");
    const std::string program = "build/release/bin/gxlink-host";
    const std::vector<std::string> args = {"--example", "zb_refclk_reset_pin"};
    const std::string error = "Error (12344): Reference clock: refclk_pad are locked to pin PERST0L, which is not a "
                              "legal HSSI reference clock pin location";
    EXPECT_NE(readme.find("`" + program + " " + args[0] + " " + args[1] + "`"), std::string::npos);
    EXPECT_NE(readme.find("\n    " + error + "\n"), std::string::npos);
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_host(args, scratch.dir());
    EXPECT_EQ(output.exit_code, 1) << output.out << output.err;
    EXPECT_NE(("\n" + output.out).find("\n" + error + "\n"), std::string::npos) << output.out;
}

}  // namespace
