// Which reconfiguration groups the ZB module reads: an interface of one kind of block joins its group, one
// that reconfigures a pair already (here a duplex channel) stays out of every group without a word, so a
// group it shares with another interface holds that one alone.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

namespace {

// An RX channel whose atoms carry the basic types the interface's route to its pin reads, `ksmm` on
// its RX buffer (and on `tx_buf` too when `duplex`), and a master CGB with an interface of its own. The
// receiver is a reference pin, whose CDR PLL the RX pin reference clocks from the CLKUSR pin.
std::string design(bool duplex) {
    return std::string(R"({"atoms": [
  {"name": "ksmm", "type": "HSSI_KSMM_IF", "basic_type": 101},
  {"name": "ksmm_cgb", "type": "HSSI_KSMM_IF", "basic_type": 101},
  {"name": "rx_pad", "type": "IO_PAD", "basic_type": 205},
  {"name": "rx_ibuf", "type": "IO_INPUT_BUFFER", "basic_type": 203, "connections": {"IBUF_PAD_IN": "rx_pad.PAD_OUT"}},
  {"name": "rx_buf", "type": "HSSI_PMA_RX_BUF", "basic_type": 170,
   "connections": {"RX_DATA_IN": "rx_ibuf.IBUF_DATA_OUT", "KSMM": "ksmm.KSMM"}},
  {"name": "tx_buf", "type": "HSSI_PMA_TX_BUF", "basic_type": 175)") +
           (duplex ? R"(, "connections": {"KSMM": "ksmm.KSMM"})" : "") + R"(},
  {"name": "pll", "type": "HSSI_LC_PLL"},
  {"name": "master_cgb", "type": "HSSI_PMA_CGB_MASTER",
   "connections": {"MASTER_CGB_CLOCK": "pll.PLL_CLOCK", "KSMM": "ksmm_cgb.KSMM"}},
  {"name": "clkusr_pad", "type": "IO_PAD", "basic_type": 205},
  {"name": "clkusr_ibuf", "type": "IO_INPUT_BUFFER", "basic_type": 203, "connections": {"IBUF_PAD_IN": "clkusr_pad.PAD_OUT"}}
]})";
}

const char* const GROUP_OF_KSMM = "set_instance_assignment -name XCVR_RECONFIG_GROUP grp -to ksmm\n";
const std::string CLKUSR_ON_ITS_PIN = "set_location_assignment PIN_CLKUSR -to clkusr_pad\n";
const char* const GROUP_OF_KSMM_CGB = "set_instance_assignment -name XCVR_RECONFIG_GROUP grp -to ksmm_cgb\n";

struct GROUP_CASE {
    const char* label;
    bool duplex;
    std::string settings;
    std::string warning;  // the group's Warning (11947), "" for none
};

void PrintTo(const GROUP_CASE& c, std::ostream* out) { *out << c.label; }

class HostReconfigGroups : public ::testing::TestWithParam<GROUP_CASE> {};

TEST_P(HostReconfigGroups, HoldTheInterfacesOfOneKind) {
    const GROUP_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output =
        run_host_in_child({"--design", scratch.write("design.json", design(c.duplex)), "--settings",
                           scratch.write("settings.vsf", c.settings + CLKUSR_ON_ITS_PIN)},
                          scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    if (c.warning.empty()) {
        EXPECT_EQ(output.out.find("XCVR_RECONFIG_GROUP"), std::string::npos) << output.out;
    } else {
        EXPECT_TRUE(has_line(output.out, c.warning)) << c.warning << "\n" << output.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostReconfigGroups,
    ::testing::Values(GROUP_CASE{"the interface of a simplex channel alone", false, GROUP_OF_KSMM,
                                 "Warning (11947): Only one XCVR_RECONFIG_GROUP \"grp\" .vsf setting for interface "
                                 "instance \"ksmm\". Check .vsf setting's validity."},
                      GROUP_CASE{"the interface of a duplex channel alone", true, GROUP_OF_KSMM, ""},
                      GROUP_CASE{"the interface of a duplex channel beside a master CGB's", true,
                                 std::string(GROUP_OF_KSMM) + GROUP_OF_KSMM_CGB,
                                 "Warning (11947): Only one XCVR_RECONFIG_GROUP \"grp\" .vsf setting for interface "
                                 "instance \"ksmm_cgb\". Check .vsf setting's validity."}),
    CASE_NAME());

}  // namespace
