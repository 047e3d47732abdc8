// The corpus of whole runs (corpus/index): each line's command ends with the line's exit code, and every
// message the line names as the rule it shows stands in the run's log. `make reach` measures what the
// same runs reach of the plug-in.
#include "tests/host/host_process.h"

#include "tests/support/case_names.h"
#include "tests/support/hssi_child_process.h"

#include "corpus_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CORPUS_CASE {
    int line = 0;
    int exit_code = 0;
    std::vector<std::string> args;  // after "gxlink-host"
    std::string rule;
};

// What the case is: its example and, where the line gives a design or settings of its own, those files,
// the ini switches it sets, the part's speed grade and the counts of its device resources.
void PrintTo(const CORPUS_CASE& c, std::ostream* out) {
    std::string example;
    std::string files;
    for (size_t i = 0; i + 1 < c.args.size(); ++i) {
        const std::string& value = c.args[i + 1];
        if (c.args[i] == "--example") example = value;
        if (c.args[i] == "--design" || c.args[i] == "--settings" || c.args[i] == "--script") {
            const size_t slash = value.rfind('/');
            const size_t dot = value.rfind('.');
            const std::string stem =
                " " + value.substr(slash + 1, dot == std::string::npos ? std::string::npos : dot - slash - 1);
            // A design and its settings of one name (bank_4b_down.json, bank_4b_down.vsf) name it once.
            if (files.find(stem) == std::string::npos) files += stem;
        }
        if (c.args[i] == "--ini") files += " " + value;
        // Lines that differ by the part's speed grade alone run one design on two parts.
        if (c.args[i] == "--speed-grade") files += " grade " + value;
        // ... or by a count of the part's device resources.
        if (c.args[i] == "--device-resource") files += " resource " + value;
        // Lines that differ by the part's size alone run one design on two parts.
        if (c.args[i] == "--channels") files += " " + value + " channels";
    }
    // ... or by a report the fitter adds after placement.
    for (const std::string& arg : c.args)
        if (arg == "--analog-settings") files += " analog settings";
    *out << example << files;
}

// The line's words before its comment; a word in double quotes may hold blanks.
std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool any = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

bool is_number(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::vector<CORPUS_CASE> corpus_cases() {
    std::vector<CORPUS_CASE> cases;
    std::istringstream index(CORPUS_INDEX);
    std::string line;
    for (int number = 1; std::getline(index, line); ++number) {
        const size_t hash = line.find('#');
        std::vector<std::string> words = words_of(line.substr(0, hash));
        if (words.empty()) continue;
        CORPUS_CASE c;
        c.line = number;
        // A malformed line is a case that fails (below), never one left out.
        c.exit_code = words.size() >= 2 && words[1] == "gxlink-host" && is_number(words[0]) ? std::stoi(words[0]) : -1;
        if (words.size() >= 2) c.args.assign(words.begin() + 2, words.end());
        if (hash != std::string::npos) c.rule = line.substr(hash + 1);
        cases.push_back(std::move(c));
    }
    return cases;
}

class HostCorpus : public ::testing::TestWithParam<CORPUS_CASE> {};

TEST_P(HostCorpus, EndsAsItsLineSays) {
    const CORPUS_CASE& c = GetParam();
    SCOPED_TRACE("corpus/index:" + std::to_string(c.line));
    ASSERT_GE(c.exit_code, 0) << "not '<exit> gxlink-host <options>  # <rule>'";
    ASSERT_NE(c.rule.find_first_not_of(' '), std::string::npos) << "the line names no rule";
    // Files the line names from the clone's root; the run stands in a scratch folder.
    std::vector<std::string> args = c.args;
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--design" || args[i] == "--settings" || args[i] == "--examples-dir" || args[i] == "--script")
            args[i + 1] = (host_source_dir() / args[i + 1]).string();
    }
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    EXPECT_EQ(output.exit_code, c.exit_code) << output.out << output.err;
    const std::regex named("\\b(Error|Warning|Info) \\(([0-9]+)\\)");
    for (std::sregex_iterator it(c.rule.begin(), c.rule.end(), named), end; it != end; ++it) {
        const std::regex posted("(^|\n) *" + (*it)[1].str() + " \\(" + (*it)[2].str() + "\\): ");
        EXPECT_TRUE(std::regex_search(output.out, posted)) << it->str() << " is not in the log:\n" << output.out;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLine, HostCorpus, ::testing::ValuesIn(corpus_cases()), CASE_NAME());

// What `make reach` prints, run on this build over a corpus of its own: the folders, a line for each message
// no run posted, and last the one line of the README; a line that ends otherwise is named and fails it.
TEST(HostReach, PrintsWhatTheCorpusReaches) {
    const std::string build = host_program().parent_path().parent_path().string();
    const std::string python = find_on_path({"python3"});
    ASSERT_FALSE(python.empty());
    HOST_SCRATCH scratch;
    const std::string script = (host_source_dir() / "scripts/reach.py").string();

    const std::string index = (scratch.dir() / scratch.write("index", "1 gxlink-host --example zb_bank_plls  # Error "
                                                                      "(11686): three ATX PLLs in one bank\n"))
                                  .string();
    const CHILD_RESULT reached = run_program(python, {script, build, index}, {}, "");
    EXPECT_EQ(reached.exit_code, 0) << reached.err;
    const std::vector<std::string> lines = lines_of(reached.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::regex_match(
        lines.back(), std::regex("reach: lines [0-9]+\\.[0-9]% functions [0-9]+\\.[0-9]% messages [1-9][0-9]* of 215")))
        << lines.back();
    EXPECT_TRUE(has_line(reached.out, "not posted: 13054 EHSSI_HSSI_EXCEED_MAX_GX_GT_CHANNELS_IN_TRIPLET"))
        << reached.out;
    EXPECT_EQ(reached.out.find("not posted: 11686 "), std::string::npos) << reached.out;
    for (const char* folder : {"foundation", "checker", "family_modules", "entry"})
        EXPECT_NE(reached.out.find(std::string("\n") + folder + " "), std::string::npos) << folder;

    const std::string wrong =
        (scratch.dir() / scratch.write("wrong", "0 gxlink-host --example zb_bank_plls  # the bank\n"
                                                "0 gxlink-host --example zb  # Error (13054)\n"))
            .string();
    const CHILD_RESULT failed = run_program(python, {script, build, wrong}, {}, "");
    EXPECT_EQ(failed.exit_code, 1) << failed.err;
    EXPECT_NE(failed.err.find(wrong + ":1: --example zb_bank_plls: exit 1 (expected 0)"), std::string::npos)
        << failed.err;
    EXPECT_NE(failed.err.find(wrong + ":2: --example zb: exit 0 (expected 0), no Error (13054) in its log"),
              std::string::npos)
        << failed.err;
}

}  // namespace
