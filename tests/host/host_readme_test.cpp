// examples/README.md and --help stay true: the same options with the same ranges, the same exit codes,
// the assignment names with the scopes the settings reader applies, and the examples --help lists.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"
#include "tests/support/hssi_child_process.h"

#include "platform/dygr/dygr_place_info.h"
#include "platform/dygr/dygr_route_element.h"
#include "platform/dygr/dygr_route_info.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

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

// What a text states that the other must state too: its numbers, its paths and file names, and the
// families it names. Prose may differ; a limit, a default or a rule of one that the other lacks shows.
std::set<std::string> stated_terms(const std::string& text) {
    static const std::regex term(
        "(\\.{0,2}/)?[A-Za-z0-9_.]*/[A-Za-z0-9_./]*|[A-Za-z0-9_.]+\\.so|\\b[0-9]+\\b|\\bZ[BCE]\\b");
    std::set<std::string> terms;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), term); it != std::sregex_iterator(); ++it) {
        std::string found = it->str();
        while (!found.empty() && found.back() == '.') found.pop_back();  // a sentence's full stop
        if (found.find(".md") == std::string::npos) terms.insert(found);
    }
    return terms;
}

// "--option" -> the terms of its README row, or of its lines of --help (up to the next option).
std::map<std::string, std::set<std::string>> option_terms(const std::vector<std::string>& lines,
                                                          const std::regex& start) {
    std::map<std::string, std::string> texts;
    std::string* current = nullptr;
    for (const std::string& line : lines) {
        std::smatch match;
        if (std::regex_search(line, match, start)) {
            current = &texts[match[1]];
        } else if (line.empty() || line.rfind("    ", 0) != 0) {
            current = nullptr;
        }
        if (current != nullptr) *current += line + "\n";
    }
    std::map<std::string, std::set<std::string>> terms;
    for (const auto& [option, text] : texts) terms[option] = stated_terms(text);
    return terms;
}

// Every option of the README's table is one of --help and states the same ranges, rules, paths and
// defaults: a rule only one of them gives (the multiple of 3 on ZB and ZC, the bare plug-in name) fails.
TEST(HostReadme, OptionsAndRangesAreThoseOfTheHelp) {
    const auto readme = options_with_ranges(table_rows("## Options"), std::regex("^\\| `(--[a-z-]+)"));
    const auto help = options_with_ranges(lines_of(help_text()), std::regex("^  (--[a-z-]+)"));
    EXPECT_EQ(readme, help);
    EXPECT_EQ(readme.at("--channels"), "1 to 128");

    const auto readme_terms = option_terms(table_rows("## Options"), std::regex("^\\| `(--[a-z-]+)"));
    const auto help_terms = option_terms(lines_of(help_text()), std::regex("^  (--[a-z-]+)"));
    EXPECT_EQ(readme_terms, help_terms);
    EXPECT_EQ(readme_terms.at("--channels"), (std::set<std::string>{"1", "128", "3", "6", "ZB", "ZC"}));
    EXPECT_TRUE(readme_terms.at("--plugin").contains("./FILE"));
}

// The environment variables the README's table lists are those of --help, with the same terms.
TEST(HostReadme, EnvironmentVariablesAreThoseOfTheHelp) {
    std::vector<std::string> rows;
    bool inside = false;
    for (const std::string& line : lines_of(read_text(host_source_dir() / "examples/README.md"))) {
        if (line.rfind("Environment variables:", 0) == 0) inside = true;
        if (inside && line.rfind("| `GXLINK_", 0) == 0) rows.push_back(line);
        if (inside && line.rfind("## ", 0) == 0) break;
    }
    const std::string help = help_text();
    const std::vector<std::string> environment = lines_of(help.substr(help.find("\nEnvironment:\n") + 1));
    const auto readme = option_terms(rows, std::regex("^\\| `(GXLINK_[A-Z_]+)"));
    const auto listed = option_terms(environment, std::regex("^  (GXLINK_[A-Z_]+)"));
    EXPECT_EQ(readme, listed);
    EXPECT_EQ(readme.size(), 4u);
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

// --- the quoted logs and the commands of examples/README.md ------------------------------------------

// The indented blocks of the README (those a blank line opens, outside fenced blocks), without the
// indent.
std::vector<std::vector<std::string>> indented_blocks() {
    std::vector<std::vector<std::string>> blocks;
    bool fenced = false;
    bool after_blank = false;
    bool inside = false;
    for (const std::string& line : lines_of(read_text(host_source_dir() / "examples/README.md"))) {
        if (line.rfind("```", 0) == 0) fenced = !fenced;
        const bool indented = !fenced && line.rfind("    ", 0) == 0;
        if (indented && (inside || after_blank)) {
            if (!inside) blocks.emplace_back();
            blocks.back().push_back(line.substr(4));
        }
        inside = indented && (inside || after_blank);
        after_blank = line.empty();
    }
    return blocks;
}

bool is_log_line(const std::string& line) {
    static const std::regex log("^ *(Info|Warning|Error|Debug)( \\(|:)");
    return std::regex_search(line, log);
}

// Whether a line of the log is the quoted one, in which "..." and "…" stand for any text.
bool is_quoted(const std::string& quoted, const std::string& line) {
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < quoted.size();) {
        if (quoted.compare(i, 3, "...") == 0 || quoted.compare(i, 3, "…") == 0) {
            pieces.emplace_back();
            i += 3;
        } else {
            pieces.back() += quoted[i++];
        }
    }
    if (pieces.size() <= 1) return line == quoted;
    if (!line.starts_with(pieces.front())) return false;
    size_t at = pieces.front().size();
    for (size_t i = 1; i + 1 < pieces.size(); ++i) {
        at = line.find(pieces[i], at);
        if (at == std::string::npos) return false;
        at += pieces[i].size();
    }
    return line.size() >= at + pieces.back().size() && line.ends_with(pieces.back());
}

// Whether the quoted log lines stand in `log` in their order.
bool quoted_in(const std::vector<std::string>& quoted, const std::vector<std::string>& log) {
    auto at = log.begin();
    for (const std::string& line : quoted) {
        at = std::find_if(at, log.end(), [&](const std::string& logged) { return is_quoted(line, logged); });
        if (at == log.end()) return false;
        ++at;
    }
    return true;
}

std::vector<std::string> log_lines_of(const std::vector<std::string>& block) {
    std::vector<std::string> lines;
    std::copy_if(block.begin(), block.end(), std::back_inserter(lines), is_log_line);
    return lines;
}

// The host tests' sources with their adjacent string literals joined, as the compiler joins them.
std::string host_test_literals() {
    std::string sources;
    for (const auto& entry : std::filesystem::directory_iterator(host_source_dir() / "tests/host")) {
        if (entry.path().extension() == ".cpp") sources += read_text(entry.path());
    }
    return std::regex_replace(sources, std::regex("\"\\s*\n\\s*\""), "");
}

std::string as_literal(const std::string& line) {
    std::string literal;
    for (char c : line) literal += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return "\"" + literal + "\"";
}

// A quoted log without a command comes from the run of an example, whose reviewed log holds its lines
// in their order, or is a line a host test asserts word for word.
TEST(HostReadme, EveryQuotedLogIsAReviewedOrAssertedOne) {
    std::vector<std::vector<std::string>> logs;
    for (const auto& entry : std::filesystem::directory_iterator(host_source_dir() / "tests/host/expected"))
        logs.push_back(lines_of(read_text(entry.path())));
    const std::string literals = host_test_literals();
    size_t quoted_blocks = 0;
    for (const std::vector<std::string>& block : indented_blocks()) {
        const std::vector<std::string> quoted = log_lines_of(block);
        const bool with_command = std::any_of(block.begin(), block.end(), [](const std::string& line) {
            return line.rfind("build/", 0) == 0 || line.rfind("make ", 0) == 0;
        });
        if (quoted.empty() || with_command) continue;
        ++quoted_blocks;
        const bool reviewed =
            std::any_of(logs.begin(), logs.end(), [&](const auto& log) { return quoted_in(quoted, log); });
        const bool asserted = std::all_of(quoted.begin(), quoted.end(), [&](const std::string& line) {
            return literals.find(as_literal(line)) != std::string::npos;
        });
        EXPECT_TRUE(reviewed || asserted) << "quoted, but in no reviewed log nor a host test:\n" << quoted.front();
    }
    EXPECT_GE(quoted_blocks, 14u);
}

// A README command of gxlink-host, run as a user runs it from the repository's folder, ends as the
// block says: with exit code 1 when the block quotes an error, else 0, and with the log lines the
// block quotes, in their order.
TEST(HostReadme, EveryCommandRunsAsShown) {
    size_t commands = 0;
    for (const std::vector<std::string>& block : indented_blocks()) {
        const std::vector<std::string> quoted = log_lines_of(block);
        const bool error = std::any_of(quoted.begin(), quoted.end(),
                                       [](const std::string& line) { return line.rfind("Error", 0) == 0; });
        std::string command;
        for (const std::string& line : block) {
            if (command.empty() && line.rfind("build/release/bin/gxlink-host", 0) != 0) continue;
            command += line;
            if (!command.empty() && command.back() == '\\') {
                command.pop_back();
                continue;
            }
            ++commands;
            std::vector<std::string> args;
            std::istringstream words(command.substr(0, command.find('#')));
            for (std::string word; words >> word;) args.push_back(word);
            command.clear();
            SCOPED_TRACE(testing::PrintToString(args));
            HOST_SCRATCH db;
            const HOST_OUTPUT output =
                run_host({args.begin() + 1, args.end()}, host_source_dir(), {{"GXLINK_DB_DIR", db.dir().string()}});
            EXPECT_EQ(output.exit_code, error ? 1 : 0) << output.out << output.err;
            EXPECT_TRUE(quoted_in(quoted, lines_of(output.out))) << output.out;
        }
    }
    EXPECT_GE(commands, 4u);
}

// The design file the README shows is one: it runs on the default part.
TEST(HostReadme, TheDesignSampleRuns) {
    const std::vector<std::vector<std::string>> blocks = indented_blocks();
    const auto sample = std::find_if(blocks.begin(), blocks.end(),
                                     [](const std::vector<std::string>& block) { return block.front() == "{"; });
    ASSERT_NE(sample, blocks.end());
    std::string design;
    for (const std::string& line : *sample) design += line + "\n";
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_host({"--design", scratch.write("sample.json", design)}, scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_NE(output.out.find("Info: design zb_duplex_x2: 5 atoms, 4 connections\n"), std::string::npos) << output.out;
}

// --- the device the README describes ------------------------------------------------------------------

// "ZE" -> the number of neighbouring channels, counted from the strip's first, whose run the clock lines
// of a PLL group reach, as the README's table of the device states it ("channels 6b to 6b + 5 of the
// strip": 6); 0 for a row whose run does not read as such.
std::map<std::string, int> readme_clock_reach() {
    static const std::regex row(
        "^\\| (Z[BCE](?:, Z[BCE])*) \\| .*channels (\\d+)[a-z] to (\\d+)[a-z] \\+ (\\d+) of the strip");
    std::map<std::string, int> reach;
    for (const std::string& line : table_rows("## The device")) {
        std::smatch match;
        if (!std::regex_search(line, match, row)) continue;
        const int size = std::stoi(match[2]);
        const bool run = std::stoi(match[3]) == size && std::stoi(match[4]) == size - 1;
        std::istringstream families(match[1].str());
        for (std::string family; std::getline(families, family, ',');) {
            family.erase(0, family.find_first_not_of(' '));
            reach[family] = run ? size : 0;
        }
    }
    return reach;
}

// The farthest quad, from a PLL's own, that the clock lines of the family's PLLs reach, for each family
// whose row of the README's table of the device counts quads.
std::map<std::string, int> readme_quad_reach() {
    static const std::regex row("^\\| (Z[BCE]) \\| .*quads? of their strip at most (\\d+) quads from the PLL's own");
    std::map<std::string, int> reach;
    for (const std::string& line : table_rows("## The device")) {
        std::smatch match;
        if (std::regex_search(line, match, row)) reach[match[1]] = std::stoi(match[2]);
    }
    return reach;
}

// The routing elements that `sources` reach in the part's device graph.
std::set<DEV_GLOBAL_ID> reached_from(const SYNTH_XCVR_DEVICE& part, const std::vector<DEV_GLOBAL_ID>& sources) {
    const DYGR_ROUTE_INFO& routes = part.device.route_info();
    std::set<DEV_GLOBAL_ID> reached;
    std::deque<DEV_GLOBAL_ID> next;
    for (DEV_GLOBAL_ID gid : sources) {
        if (gid != DEV_ILLEGAL_GLOBAL_ID && reached.insert(gid).second) next.push_back(gid);
    }
    while (!next.empty()) {
        const DYGR_ROUTE_ELEMENT* element = routes.get_route_element(next.front());
        next.pop_front();
        for (uint32_t i = 0; element != nullptr && i < element->get_fanout_size(); ++i) {
            const DEV_GLOBAL_ID to = element->get_fanout(i);
            if (reached.insert(to).second) next.push_back(to);
        }
    }
    return reached;
}

// The channels of the strip (by their index in it) whose transmitter clock inputs, a TX CGB's or a TX
// buffer's, the routing elements `reached` hold.
std::set<size_t> clocked_channels(const SYNTH_XCVR_DEVICE& part, const SYNTH_XCVR_STRIP& strip,
                                  const std::set<DEV_GLOBAL_ID>& reached) {
    using namespace synth_xcvr;
    std::set<size_t> channels;
    for (size_t c = 0; c < strip.channels.size(); ++c) {
        const SYNTH_XCVR_CHANNEL& ch = strip.channels[c];
        for (DEV_GLOBAL_ID input :
             {part.device.iport_re(ch.tx_cgb, IPORT_TX_CGB_CLOCK, 0),
              part.device.iport_re(ch.tx_cgb, IPORT_TX_CGB_CLOCK, 1), part.device.iport_re(ch.tx_cgb, IPORT_TX_CGB_X1),
              part.device.iport_re(ch.tx_cgb, IPORT_TX_CGB_BONDING),
              part.device.iport_re(ch.tx_buf, IPORT_TX_CGB_CLOCK_IN)}) {
            if (input != DEV_ILLEGAL_GLOBAL_ID && reached.contains(input)) channels.insert(c);
        }
    }
    return channels;
}

struct REACH_CASE {
    SYNTH_XCVR_FAMILY family;
    const char* tag;
};

void PrintTo(const REACH_CASE& c, std::ostream* out) { *out << c.tag; }

class HostReadmeDevice : public ::testing::TestWithParam<REACH_CASE> {};

// The clock lines of every PLL group of a generated part, its LC PLL's, its fPLL's and its master CGB's,
// reach the run of channels the README's table gives the family, and no other channel: on a part of two
// strips of twelve channels, whose runs do not all start at the strip's first channel.
TEST_P(HostReadmeDevice, ThePllGroupsClockTheChannelsTheTableSays) {
    const REACH_CASE& c = GetParam();
    const std::map<std::string, int> reach = readme_clock_reach();
    const std::map<std::string, int> quad_reach = readme_quad_reach();
    // A family whose PLLs reach quads is seen on strips of eight quads, where the reach ends inside the strip.
    const bool by_quads = quad_reach.contains(c.tag);
    ASSERT_TRUE(by_quads || reach.contains(c.tag)) << "the README's table of the device has no row of " << c.tag;
    const int run = by_quads ? 0 : reach.at(c.tag);
    ASSERT_TRUE(by_quads || run > 0) << "the README's row of " << c.tag << " gives no run of channels";
    const auto part =
        synth_make_xcvr_device({.family = c.family, .strips = 2, .channels_per_strip = by_quads ? 32 : 12});
    using namespace synth_xcvr;
    for (const SYNTH_XCVR_STRIP& strip : part->strips) {
        for (size_t g = 0; g < strip.lc_plls.size(); ++g) {
            // The clock outputs of the group's blocks that the family has.
            std::vector<std::vector<DEV_GLOBAL_ID>> blocks;
            const auto add = [&](DEV_GLOBAL_ID block, uint32_t port, int bits) {
                if (block == DEV_ILLEGAL_GLOBAL_ID) return;
                blocks.emplace_back();
                for (int bit = 0; bit < bits; ++bit) blocks.back().push_back(part->device.oport_re(block, port, bit));
            };
            add(strip.lc_plls[g], OPORT_PLL_CLOCK, 1);
            add(strip.fplls[g], OPORT_PLL_CLOCK, 2);
            // A ZB or ZC master CGB reaches the other banks of its strip too, through their xN clock lines.
            const bool xn = std::string(c.tag) != "ZE";
            if (!xn) add(strip.master_cgbs[g], OPORT_CGB_CLOCK, 1);
            ASSERT_FALSE(blocks.empty());
            std::set<size_t> expected;
            std::set<size_t> strip_channels;
            const int per_quad = part->table.channels_per_tile;
            const int pll_quad = part->device.place_info().get_place_block(strip.lc_plls[g])->get_y() - strip.y0;
            for (size_t ch = 0; ch < strip.channels.size(); ++ch) {
                const bool reached = by_quads
                                         ? std::abs(static_cast<int>(ch) / per_quad - pll_quad) <= quad_reach.at(c.tag)
                                         : ch / static_cast<size_t>(run) == 3 * g / static_cast<size_t>(run);
                if (reached) expected.insert(ch);
                strip_channels.insert(ch);
            }
            if (xn && strip.master_cgbs[g] != DEV_ILLEGAL_GLOBAL_ID) {
                EXPECT_EQ(clocked_channels(
                              *part, strip,
                              reached_from(*part, {part->device.oport_re(strip.master_cgbs[g], OPORT_CGB_CLOCK, 0)})),
                          strip_channels)
                    << "strip " << strip.index << ", group " << g << ", master CGB";
            }
            for (const std::vector<DEV_GLOBAL_ID>& outputs : blocks) {
                EXPECT_EQ(clocked_channels(*part, strip, reached_from(*part, outputs)), expected)
                    << "strip " << strip.index << ", group " << g << ", clock output " << outputs.front();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, HostReadmeDevice,
                         ::testing::Values(REACH_CASE{SYNTH_XCVR_FAMILY::ZB, "ZB"},
                                           REACH_CASE{SYNTH_XCVR_FAMILY::ZC, "ZC"},
                                           REACH_CASE{SYNTH_XCVR_FAMILY::ZE, "ZE"}),
                         CASE_NAME());

// --- the coverage commands of README.md -------------------------------------------------------------

// The words of each command line the section `heading` of README.md shows indented.
std::vector<std::vector<std::string>> readme_commands(const std::string& heading) {
    std::vector<std::vector<std::string>> commands;
    bool inside = false;
    for (const std::string& line : lines_of(read_text(host_source_dir() / "README.md"))) {
        if (line.rfind("## ", 0) == 0) inside = line == heading;
        if (!inside || line.rfind("    ", 0) != 0) continue;
        std::istringstream words(line);
        commands.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
    }
    return commands;
}

bool has_word(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The README's coverage commands fit the names the build gives: gcov reads a layer's notes where the
// build writes them and writes its report under build/, not into the clone; an llvm-cov command that
// selects sources maps the compilation folder that the build writes into clang's mappings to the clone
// (llvm-cov takes the sources by absolute names, and without the map they match no mapping and the
// report lists every file). Running them takes a coverage build of the whole tree; this reads their
// words against the build's.
TEST(HostReadme, TheCoverageCommandsFitTheBuildsNames) {
    const std::string cmake = read_text(host_source_dir() / "CMakeLists.txt");
    std::smatch compilation_dir;
    ASSERT_TRUE(std::regex_search(cmake, compilation_dir, std::regex("-fcoverage-compilation-dir=([^\\s)]+)")));
    const std::string path_map = "-path-equivalence=" + compilation_dir[1].str() + ",$PWD";

    size_t gcov = 0;
    size_t selecting = 0;
    for (const std::vector<std::string>& words : readme_commands("## Coverage")) {
        SCOPED_TRACE(testing::PrintToString(words));
        if (words.front() == "gcov") {
            ++gcov;
            EXPECT_TRUE(has_word(words, "-t") || has_word(words, "--stdout")) << "gcov writes into the clone";
            const auto into = std::find(words.begin(), words.end(), ">");
            ASSERT_NE(into, words.end());
            ASSERT_NE(into + 1, words.end());
            EXPECT_TRUE(into[1].starts_with("build/")) << into[1];
            const auto data = std::find_if(words.begin(), words.end(),
                                           [](const std::string& word) { return word.ends_with(".gcda"); });
            ASSERT_NE(data, words.end());
            std::smatch notes;
            const std::regex layer_notes(
                "^build/[^/]+/([a-z_]+)/CMakeFiles/gxlink_([a-z_]+)\\.dir/([a-z_]+\\.cpp)\\.gcda$");
            ASSERT_TRUE(std::regex_match(*data, notes, layer_notes)) << *data;
            EXPECT_EQ(notes[1], notes[2]);
            EXPECT_TRUE(std::filesystem::exists(host_source_dir() / notes[1].str() / notes[3].str())) << *data;
        }
        if (words.front() == "llvm-cov") {
            // The sources: the words after the program that are neither options nor option values.
            std::vector<std::string> sources;
            for (size_t i = 3; i < words.size(); ++i) {
                if (words[i] == "-instr-profile") {
                    ++i;
                } else if (!words[i].starts_with("-")) {
                    sources.push_back(words[i]);
                }
            }
            for (const std::string& source : sources)
                EXPECT_TRUE(std::filesystem::exists(host_source_dir() / source)) << source;
            if (sources.empty()) continue;
            ++selecting;
            EXPECT_TRUE(has_word(words, path_map)) << "needs " << path_map;
        }
    }
    EXPECT_GE(gcov, 1u);
    EXPECT_GE(selecting, 1u);
}

// --- the README's make targets ----------------------------------------------------------------------

// What `make <args>` prints in the repository's folder, typed in a shell that sets none of the Makefile's
// variables: the tests themselves may run under `make test WERROR=ON`, whose variables a make started
// below would inherit.
std::string make_prints(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    std::vector<std::string> all;
    for (const char* inherited : {"MAKEFLAGS", "MFLAGS", "MAKELEVEL", "JOBS", "WERROR", "FUZZ_SECONDS"}) {
        if (env.count(inherited) == 0) all.insert(all.end(), {"-u", inherited});
    }
    all.insert(all.end(), {find_on_path({"make"}), "--no-print-directory", "-C", host_source_dir().string()});
    all.insert(all.end(), args.begin(), args.end());
    const CHILD_RESULT result = run_program(find_on_path({"env"}), all, env, "");
    EXPECT_TRUE(result.exited && result.exit_code == 0) << result.err;
    return result.out;
}

// What `make <args>` would run (make -n prints the commands instead).
std::string make_would_run(std::vector<std::string> args, const std::map<std::string, std::string>& env = {}) {
    args.insert(args.begin(), "-n");
    return make_prints(args, env);
}

// The targets named by the lines of `lines` that start with "make " (after `indent`).
std::set<std::string> make_targets(const std::vector<std::string>& lines, const std::string& indent) {
    std::set<std::string> targets;
    for (const std::string& line : lines) {
        std::smatch match;
        if (std::regex_search(line, match, std::regex("^" + indent + "make ([a-z-]+)"))) targets.insert(match[1]);
    }
    return targets;
}

// make run builds the release configuration and runs the zb example; make test the sanitizer build,
// with as many jobs as JOBS says and warnings as errors when WERROR=ON, as .ci/run asks; make fuzz
// builds every fuzz target of tests/fuzz with clang, of the build type FUZZ_BUILD_TYPE, and runs each for
// FUZZ_SECONDS.
TEST(HostReadme, TheMakeTargetsRunWhatTheReadmeSays) {
    const std::string run = make_would_run({"run"});
    EXPECT_NE(run.find("-DCMAKE_BUILD_TYPE=Release"), std::string::npos) << run;
    EXPECT_NE(run.find("build/release/bin/gxlink-host --example zb\n"), std::string::npos) << run;

    const std::string test = make_would_run({"test"}, {{"JOBS", "4"}});
    EXPECT_NE(test.find("-DGXLINK_SANITIZE=ON -DGXLINK_WARNINGS_AS_ERRORS=OFF"), std::string::npos) << test;
    EXPECT_NE(test.find("cmake --build build/asan -j 4\n"), std::string::npos) << test;
    EXPECT_NE(test.find("ctest --output-on-failure -j 4\n"), std::string::npos) << test;
    const std::string ci = make_would_run({"test", "WERROR=ON", "JOBS=2"});
    EXPECT_NE(ci.find("-DGXLINK_WARNINGS_AS_ERRORS=ON"), std::string::npos) << ci;
    EXPECT_NE(ci.find("cmake --build build/asan -j 2\n"), std::string::npos) << ci;
    const std::string ci_script = read_text(host_source_dir() / ".ci/run");
    EXPECT_NE(ci_script.find("\nmake format-check\nmake test WERROR=ON\n"), std::string::npos) << ci_script;
    // CI compiles the fuzz targets with clang too, so that a clang-only error cannot land.
    EXPECT_NE(ci_script.find("\nmake fuzz FUZZ_SECONDS=3 FUZZ_BUILD_TYPE=Debug WERROR=ON\n"), std::string::npos)
        << ci_script;
    const std::string ci_fuzz = make_would_run({"fuzz", "FUZZ_BUILD_TYPE=Debug", "WERROR=ON"});
    EXPECT_NE(ci_fuzz.find("CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGXLINK_FUZZ=ON"),
              std::string::npos)
        << ci_fuzz;
    EXPECT_NE(ci_fuzz.find("-DGXLINK_WARNINGS_AS_ERRORS=ON"), std::string::npos) << ci_fuzz;

    const std::string fuzz = make_would_run({"fuzz", "FUZZ_SECONDS=5"});
    EXPECT_NE(fuzz.find("scripts/fuzz.sh build/fuzz 5\n"), std::string::npos) << fuzz;
    const std::string runs = read_text(host_source_dir() / "scripts/fuzz.sh");
    size_t targets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(host_source_dir() / "tests/fuzz")) {
        // A target is a file with the fuzzer's entry point; a target may have other files too.
        if (entry.path().extension() != ".cpp" ||
            read_text(entry.path()).find("LLVMFuzzerTestOneInput") == std::string::npos)
            continue;
        ++targets;
        const std::string target = entry.path().stem().string();
        EXPECT_NE(fuzz.find(target), std::string::npos) << target << " is not built:\n" << fuzz;
        EXPECT_NE(runs.find("\nrun " + target + " "), std::string::npos) << target << " is not run";
    }
    EXPECT_EQ(targets, 8u);

    // make reach measures the corpus with a gcov build of the host of its own.
    const std::string reach = make_would_run({"reach"});
    EXPECT_NE(reach.find("-B build/reach -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGXLINK_COVERAGE=ON"), std::string::npos)
        << reach;
    EXPECT_NE(reach.find("--target gxlink-host\n"), std::string::npos) << reach;
    EXPECT_NE(reach.find("python3 scripts/reach.py build/reach\n"), std::string::npos) << reach;

    // `make` alone prints the targets as `make help` does, one line each, and the README's command list
    // names the same ones.
    const std::string help = make_prints({"help"});
    EXPECT_EQ(make_prints({}), help);
    const std::vector<std::string> help_lines = lines_of(help);
    const std::set<std::string> printed = make_targets(help_lines, "");
    EXPECT_EQ(printed.size(), std::count_if(help_lines.begin(), help_lines.end(),
                                            [](const std::string& line) { return line.starts_with("make "); }))
        << help;
    std::vector<std::string> commands;
    bool inside = false;
    for (const std::string& line : lines_of(read_text(host_source_dir() / "README.md"))) {
        if (line.rfind("## ", 0) == 0) inside = line == "## Commands";
        if (inside) commands.push_back(line);
    }
    EXPECT_EQ(make_targets(commands, "    "), printed) << help;
    EXPECT_TRUE(printed.contains("clean")) << help;
    EXPECT_EQ(make_would_run({"clean"}), "rm -rf build\n");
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

}  // namespace
