// The plug-in's messages name a port as the design file does: by the name the port has on its atom's type,
// whatever port type stands behind it, and never by a number.
#include "host/host_ports.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dsym.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <regex>
#include <set>

namespace {

struct FAMILY_CASE {
    SYNTH_XCVR_FAMILY family;
    const char* tag;
    int channels;
};

void PrintTo(const FAMILY_CASE& c, std::ostream* out) { *out << c.tag; }

// A design of one atom of every type of the family that has ports, each output driving core logic and each
// input driven by it; `names` gets the port names the design gives each type.
std::string every_port_into_the_core(const FAMILY_CASE& c, std::map<std::string, std::set<std::string>>& names) {
    const std::unique_ptr<SYNTH_XCVR_DEVICE> part =
        synth_make_xcvr_device({.family = c.family, .channels_per_strip = c.channels});
    const DEV_DEVICE& device = part->device.device();
    nlohmann::ordered_json atoms = nlohmann::ordered_json::array();
    atoms.push_back({{"name", "core"}, {"type", "CORE_LAB"}});
    int loads = 0;
    for (DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) {
        const std::string type = dsym_enum_to_string(element, DSYM_STRING_NAME);
        if (type == "CORE_LAB" || device.get_basic_info()->get_element_by_enum(element) == nullptr) continue;
        const HOST_ELEMENT_PORTS ports = host_element_ports(device, element);
        if (ports.inputs.empty() && ports.outputs.empty()) continue;
        const std::string atom = "a_" + type;
        nlohmann::ordered_json connections = nlohmann::ordered_json::object();
        for (const HOST_PORT& port : ports.inputs) {
            const std::string name = host_input_port_name(port.type, type);
            names[type].insert(name);
            connections[name] = "core.CORE_OUT";
        }
        nlohmann::ordered_json entry = {{"name", atom}, {"type", type}, {"connections", connections}};
        // A test atom names the element it stands for; its messages name it as that element.
        if (type == "TE_TEST_ATOM") entry["parameters"] = {{"te_test_atom_ip_type", "HSSI_PMA_TX_CGB"}};
        atoms.push_back(entry);
        for (const HOST_PORT& port : ports.outputs) {
            const std::string name = host_output_port_name(port.type, type);
            names[type].insert(name);
            atoms.push_back({{"name", "load" + std::to_string(loads++)},
                             {"type", "CORE_LAB"},
                             {"connections", {{"CORE_IN", atom + "." + name}}}});
        }
    }
    names["CORE_LAB"] = {"CORE_IN", "CORE_OUT"};
    return nlohmann::ordered_json{{"atoms", atoms}}.dump(1);
}

class HostPortNames : public ::testing::TestWithParam<FAMILY_CASE> {};

// Every port of the family wired where it cannot go: each message that names a port names it as the design
// does on that type.
TEST_P(HostPortNames, AreTheDesignsOnEveryType) {
    const FAMILY_CASE& c = GetParam();
    std::map<std::string, std::set<std::string>> names;
    HOST_SCRATCH scratch;
    const std::string design = scratch.write("design.json", every_port_into_the_core(c, names));
    const HOST_OUTPUT output = run_host_in_child(
        {"--family", c.tag, "--channels", std::to_string(c.channels), "--design", design}, scratch.dir());
    ASSERT_EQ(output.exit_code, 1) << output.out << output.err;
    const std::regex numbered("DB_[IO]PORT_[0-9]");
    const std::regex named(R"re((?:Input port|Output port|Port) "([A-Za-z0-9_]+)(?:\[\d+\])?" of "([A-Z0-9_]+)")re");
    int ports = 0;
    for (const std::string& line : lines_of(output.out)) {
        EXPECT_FALSE(std::regex_search(line, numbered)) << line;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), named); it != std::sregex_iterator(); ++it) {
            EXPECT_EQ(names[(*it)[2]].count((*it)[1]), 1u) << line;
            ++ports;
        }
    }
    EXPECT_GT(ports, 20) << output.out;
}

INSTANTIATE_TEST_SUITE_P(Families, HostPortNames,
                         ::testing::Values(FAMILY_CASE{SYNTH_XCVR_FAMILY::ZB, "ZB", 6},
                                           FAMILY_CASE{SYNTH_XCVR_FAMILY::ZC, "ZC", 6},
                                           FAMILY_CASE{SYNTH_XCVR_FAMILY::ZE, "ZE", 4}),
                         CASE_NAME());

// Port types that several kinds of block share, each named as the design file names it on its kind.
TEST(HostPortNames, OfASharedPortTypeAreThoseOfTheAtomsKind) {
    HOST_SCRATCH scratch;
    const std::string design = scratch.write("design.json", R"({"atoms": [
  {"name": "pad", "type": "IO_PAD"},
  {"name": "rx_buf", "type": "HSSI_PMA_RX_BUF", "connections": {"RX_DATA_IN": "pad.PAD_OUT"}},
  {"name": "obuf", "type": "IO_OUTPUT_BUFFER"},
  {"name": "tx_buf", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_DATA_IN": "obuf.OBUF_PIN_ROUTE"}},
  {"name": "clock", "type": "CORE_LAB"},
  {"name": "cgb", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_X1": "clock.CLOCK_DIVIDER_OUT"}}
]})");
    const HOST_OUTPUT output =
        run_host_in_child({"--family", "ZB", "--channels", "3", "--design", design}, scratch.dir());
    for (const char* line :
         {"Error (11215): Input port \"RX_DATA_IN\" of \"HSSI_PMA_RX_BUF\" cannot connect to PLD port \"PAD_OUT\" of "
          "\"IO_PAD\" for node \"pad\".",
          "Error (11215): Input port \"TX_DATA_IN\" of \"HSSI_PMA_TX_BUF\" cannot connect to PLD port "
          "\"OBUF_PIN_ROUTE\" of \"IO_OUTPUT_BUFFER\" for node \"obuf\".",
          "Error (11215): Input port \"TX_CGB_X1\" of \"HSSI_PMA_TX_CGB\" cannot connect to PLD port "
          "\"CLOCK_DIVIDER_OUT\" of \"CORE_LAB\" for node \"clock\"."}) {
        EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out << output.err;
    }
}

}  // namespace
