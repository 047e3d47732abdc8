// A channel's dynamic-reconfiguration settings file: outside input, read afresh on every question, whose
// shapes and texts end in a data rate or in 0, never in a crash or an escaping exception.
#include "checker/hssi_reconfig_settings.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/fio/fio_path.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "tests/support/checker_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Feeds settings texts to the rate reader at two depths. The first tests parse in-memory strings
// and walk the resulting document directly; the RECONFIG_FILE tests start at a buffer cell, from
// which the reader must find the channel cluster, the adapter of the asked side and the file that
// adapter names. This helper drops the parse result, so a broken text reaches the walk as a null
// document and has to come out as 0. In the file tests, name_file has to run before read, because
// the path is stored on the adapter's atom and looked up from there.
uint64_t max_of_text(const std::string& text, int32_t* index = nullptr) {
    std::istringstream in(text);
    nlohmann::json document;
    hssi_parse_json_stream(in, document);
    return hssi_max_reconfig_datarate_of_document(document, "ch", "TX", index);
}

// Rates are pasted between quotes without escaping, so a rate holding a quote or a backslash would
// change the JSON itself. For {"5", "3"} the result is two settings, each with its own parameters
// object; an empty list gives an empty configurations array.
std::string settings(const std::vector<std::string>& rates) {
    std::string text = R"({"configurations": [)";
    for (size_t i = 0; i < rates.size(); ++i)
        text += (i != 0 ? "," : "") + std::string(R"({"parameters": {"datarate_bps": ")") + rates[i] + "\"}}";
    return text + "]}";
}

// The index counts settings that are objects with a parameters member, not positions in the array.
// Both array elements that are no objects and objects without parameters leave the counter alone,
// whereas a setting whose parameters lack a rate still moves it.
TEST(HssiReconfigSettings, TheHighestRateAndTheIndexOfItsFirstSetting) {
    struct CASE {
        const char* name;
        std::string text;
        uint64_t rate;
        int32_t index;
    };
    // Two rows are easy to misread. In the first, 26600000000 stands at 1 and 2 and the answer is
    // 1, so an equal rate does not replace the one found. In the object row, nlohmann::json keeps
    // keys sorted, so "a" (7) is setting 0 and "b" (8) is setting 1 although "b" is written first.
    const std::vector<CASE> cases = {
        {"first of the equal highest", settings({"9000000000", "26600000000", "26600000000"}), 26600000000, 1},
        {"a setting without parameters takes no index",
         R"({"configurations": [{"name": "a"}, {"parameters": {"datarate_bps": "9000000000"}}]})", 9000000000, 0},
        {"parameters without a rate take an index",
         R"({"configurations": [{"parameters": {"mode": "x"}}, {"parameters": {"datarate_bps": "5"}}]})", 5, 1},
        {"all zero", settings({"0", "0"}), 0, 0},
        {"an object of settings, in key order",
         R"({"configurations": {"b": {"parameters": {"datarate_bps": "8"}}, "a": {"parameters": {"datarate_bps": "7"}}}})",
         8, 1},
        {"the largest 64-bit rate", settings({"18446744073709551615"}), 18446744073709551615u, 0},
        {"settings that are no objects are passed over",
         R"({"configurations": [3, "x", [1], null, {"parameters": {"datarate_bps": "4"}}]})", 4, 0},
        {"other members at any level are ignored",
         R"({"version": 2, "configurations": [{"parameters": {"datarate_bps": "6", "pma": "x"}, "extra": [1]}]})", 6,
         0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from -1 shows that an expected 0 was really written by the call, also in the
        // all-zero row where no rate beats 0.
        int32_t index = -1;
        EXPECT_EQ(max_of_text(c.text, &index), c.rate);
        EXPECT_EQ(index, c.index);
    }
}

// A rate text that is not all digits, or too large for 64 bits, tells no rate; the other settings still
// count.
TEST(HssiReconfigSettings, ARefusedRateTextCountsAsNoRate) {
    // Several of these would yield a number if a leading part were accepted: "12x" would give 12
    // and beat the 3 that follows. 18446744073709551616 is 2^64, one more than the largest rate
    // the reader takes.
    for (const char* refused :
         {"12x", "-5", " 5", "5 ", "", "1e10", "0x10", "18446744073709551616", "99999999999999999999999", "\xd9\xa3"}) {
        SCOPED_TRACE(refused);
        int32_t index = -1;
        EXPECT_EQ(max_of_text(settings({refused, "3"}), &index), 3u);
        // The refused setting still has parameters and so uses up index 0, which puts the 3 at
        // index 1.
        EXPECT_EQ(index, 1);
    }
}

// Shapes the walk cannot take end the read with no rate at all.
TEST(HssiReconfigSettings, ShapesAndTextsThatTellNoRate) {
    // Unlike a refused rate text, a value of the wrong type throws away what was already found: in
    // the second row the first setting offers a good 5, yet the numeric "x" in the next setting
    // brings the answer to 0. The rows of 100000 brackets are for depth, since code that called
    // itself once per level would need that many stack frames.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a numeric rate", R"({"configurations": [{"parameters": {"datarate_bps": 9000000000}}]})"},
        {"another parameter numeric",
         R"({"configurations": [{"parameters": {"datarate_bps": "5"}}, {"parameters": {"x": 1}}]})"},
        {"an object for a parameter", R"({"configurations": [{"parameters": {"datarate_bps": {"v": "5"}}}]})"},
        {"a null parameter", R"({"configurations": [{"parameters": {"datarate_bps": null}}]})"},
        {"numeric parameters", R"({"configurations": [{"parameters": 5}]})"},
        {"no configurations", R"({"config": [{"parameters": {"datarate_bps": "5"}}]})"},
        {"a root array", R"([{"configurations": [{"parameters": {"datarate_bps": "5"}}]}])"},
        {"a root text", R"("configurations")"},
        {"configurations a number", R"({"configurations": 5})"},
        {"a broken document", R"({"configurations": [{"parameters": {"datarate_bps": "5"}})"},
        {"a comment", "// rates\n" + settings({"5"})},
        {"an empty file", ""},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
        {"a broken deep nesting", R"({"configurations": )" + std::string(100000, '[')},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(max_of_text(text), 0u);
    }
}

// The same document object is used throughout, so its content from one parse is still there when
// the next begins. That is what makes the null check after the broken text meaningful: a failure
// has to clear the earlier rate of 7, not just leave the object untouched.
TEST(HssiReconfigSettings, OnlyTheFirstCompleteValueIsReadAndAFailedParseLeavesNoDocument) {
    std::istringstream trailing(settings({"7"}) + " {\"configurations\": [ garbage");
    nlohmann::json document;
    EXPECT_TRUE(hssi_parse_json_stream(trailing, document));
    EXPECT_EQ(hssi_max_reconfig_datarate_of_document(document, "ch", "TX"), 7u);

    std::istringstream broken(R"({"configurations": [{"parameters": {"datarate_bps": "7"}}, )");
    EXPECT_FALSE(hssi_parse_json_stream(broken, document));
    EXPECT_TRUE(document.is_null());

    // A document longer than the bound is never complete (a small bound: parsing the real one's worth of
    // text takes long under the sanitizers).
    const std::string long_text = R"({"pad": ")" + std::string(1000, 'x') + "\"}";
    // The text is 9 + 1000 + 2 = 1011 characters. A bound of 1000 cuts it off before the closing
    // brace, and a bound of exactly 1011 lets it through, so the bound itself is still allowed.
    std::istringstream long_one(long_text);
    EXPECT_FALSE(hssi_parse_json_stream(long_one, document, 1000));
    std::istringstream fitting(long_text);
    EXPECT_TRUE(hssi_parse_json_stream(fitting, document, long_text.size()));
}

// --- the file of a channel

struct RECONFIG_FILE : ::testing::Test {
    // The buffer sits two levels down, under HSSI_XCVR, while the adapters hang directly on the
    // cluster. A read that starts at the buffer therefore has to climb to the cluster before it
    // can go down to an adapter.
    RECONFIG_FILE() {
        MSG_SINK::get().set_echo(false);
        MSG_SINK::get().clear();
        // mkdtemp writes the generated name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/hssi_reconfig_XXXXXX";
        directory = mkdtemp(pattern);
        cluster = f.cell("HSSI_TX_CHANNEL_CLUSTER", "cluster");
        FPP_CELL* inner = f.cell("HSSI_XCVR", "xcvr");
        cluster->add_child(inner);
        // The last argument gives the cell an atom. The buffer and the adapters need one because
        // read and name_file go through get_atom_from_fpp_cell.
        buffer = f.cell("HSSI_PMA_TX_BUF", "buffer", true);
        inner->add_child(buffer);
        for (const char* side : {"TX", "RX"}) {
            FPP_CELL* adapter = f.cell(std::string("HSSI_PLDADAPT_") + side, std::string("adapter_") + side, true);
            cluster->add_child(adapter);
            adapters.push_back(adapter);
        }
    }
    ~RECONFIG_FILE() override { std::filesystem::remove_all(directory); }

    std::string write(const std::string& name, const std::string& text) {
        const std::string path = directory + "/" + name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. Writing to an existing name replaces its content.
        std::ofstream(path) << text;
        return path;
    }
    void name_file(FPP_CELL* adapter, const std::string& path) {
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // with an adapter that names no file.
        ASSERT_TRUE(cga_current_interface()->set_string_data(f.framework.get_atom_from_fpp_cell(adapter), 64, path));
    }
    uint64_t read(const std::string& side) {
        return hssi_read_max_reconfig_datarate(f.framework.get_atom_from_fpp_cell(buffer), buffer, side);
    }

    CHECKER_FIXTURE f;
    std::string directory;
    FPP_CELL* cluster = nullptr;
    FPP_CELL* buffer = nullptr;
    std::vector<FPP_CELL*> adapters;  // TX, RX
};

// RX is chosen by the exact text "RX" alone; the lower-case, empty and space-padded texts tried
// here get the TX adapter's file. The two files hold different rates, so the result tells which
// one was read.
TEST_F(RECONFIG_FILE, TheSideTextPicksTheAdapterAndEachCallReadsTheFileAgain) {
    name_file(adapters[0], write("tx.json", settings({"10000000000"})));
    name_file(adapters[1], write("rx.json", settings({"25000000000"})));
    EXPECT_EQ(read("RX"), 25000000000u);
    for (const char* side : {"TX", "rx", "", "RX "}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(read(side), 10000000000u);
    }
    // The adapter keeps the same path and only the content changes, so 12000000000 can come from
    // nothing but a new read.
    write("tx.json", settings({"12000000000"}));
    EXPECT_EQ(read("TX"), 12000000000u) << "nothing is cached";
}

TEST_F(RECONFIG_FILE, TheTracesNameTheFileTheSettingsAndTheMaximumInWholeMbps) {
    // The debug level has to be raised before the read, as the traces are emitted while the file
    // is walked.
    msg_set_debug_level(2);
    const std::string path =
        write("tx.json", R"({"configurations": [{"x": 1}, {"parameters": {"datarate_bps": "9000999999"}}]})");
    name_file(adapters[0], path);
    EXPECT_EQ(read("TX"), 9000999999u);
    // 9000999999 bps is shown as 9000 Mbps, cut off and not rounded to 9001. The setting is number
    // 0 because {"x": 1} in front of it has no parameters and takes no index.
    const std::vector<std::string> expected = {"\tRECONFIG FILE: " + path,
                                               "\t\tbuffer reconfig setting 0 TX data-rate :9000 Mbps",
                                               "\tMaximum reconfig setting 0, TX data-rate 9000 Mbps"};
    EXPECT_EQ(MSG_SINK::get().debug_lines(), expected);
}

TEST_F(RECONFIG_FILE, WhatIsNotAReadableRegularFileGivesNoRate) {
    name_file(adapters[0], directory + "/missing.json");
    EXPECT_EQ(read("TX"), 0u);
    // A directory passes a plain existence check, so the file's type has to be looked at as well.
    name_file(adapters[0], directory);
    EXPECT_EQ(read("TX"), 0u) << "a directory";
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so an attempt
    // to open it would hang the test.
    const std::string fifo = directory + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    name_file(adapters[0], fifo);
    EXPECT_EQ(read("TX"), 0u) << "a FIFO is never opened, so nothing blocks";
    name_file(adapters[0], write("bad.json", "{\"configurations\": ["));
    EXPECT_EQ(read("TX"), 0u);

    nlohmann::json document;
    // The file is readable, so the refusal is due to the null target alone. This line also creates
    // good.json, which the next one loads.
    EXPECT_FALSE(hssi_load_json_file(FIO_PATH(write("good.json", settings({"1"}))), nullptr));
    EXPECT_TRUE(hssi_load_json_file(FIO_PATH(directory + "/good.json"), &document));
}

// Each call stops at a different step: a buffer outside any cluster, no cell at all, an adapter
// without a path, and a cluster that has no adapter below it.
TEST_F(RECONFIG_FILE, WithoutChannelClusterAdapterOrParameterTheFileIsNotAsked) {
    FPP_CELL* loose = f.cell("HSSI_PMA_TX_BUF", "loose", true);
    EXPECT_EQ(hssi_read_max_reconfig_datarate(nullptr, loose, "TX"), 0u);
    EXPECT_EQ(hssi_read_max_reconfig_datarate(nullptr, nullptr, "TX"), 0u);
    EXPECT_EQ(read("TX"), 0u) << "the adapter names no file";
    FPP_CELL* bare = f.cell("HSSI_RX_CHANNEL_CLUSTER", "bare");
    EXPECT_EQ(hssi_read_max_reconfig_datarate(nullptr, bare, "RX"), 0u);
}

}  // namespace
