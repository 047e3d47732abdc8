// The netlist the design reader makes of a design file, as the suite's netlists would hold it: an atom
// has the outputs of its primitive even where nothing loads them, and a reconfiguration interface serves
// a PLL's clocking or channels.
#include "host/host_design_reader.h"
#include "host/host_error.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<HOST_DESIGN> read_on_zb(const std::string& text) {
    static const std::unique_ptr<SYNTH_XCVR_DEVICE> part = [] {
        auto made = synth_make_xcvr_device({.family = SYNTH_XCVR_FAMILY::ZB, .channels_per_strip = 3});
        made->make_current();
        return made;
    }();
    return host_parse_design(text, "design", "design", {&part->device.device(), "ZB"});
}

TEST(HostDesignNetlist, AnAtomHasItsPrimitivesOutputsLoadedOrNot) {
    const auto design = read_on_zb(R"({"atoms": [
      {"name": "pad", "type": "IO_PAD", "basic_type": 205},
      {"name": "ibuf", "type": "IO_INPUT_BUFFER", "basic_type": 203, "connections": {"IBUF_PAD_IN": "pad.PAD_OUT"}},
      {"name": "osc", "type": "CORE_LAB", "basic_type": 30},
      {"name": "typeless_ibuf", "type": "IO_INPUT_BUFFER"}
    ]})");
    const auto outputs = [&](const char* atom) {
        std::vector<int> ports;
        for (const CDB_ATOM_OTERM* oterm : design->atom(atom)->oterms()) {
            EXPECT_FALSE(oterm->has_fanout()) << atom;
            ports.push_back(static_cast<int>(oterm->get_port_type()));
        }
        return ports;
    };
    EXPECT_EQ(outputs("ibuf"), std::vector<int>{114});
    EXPECT_EQ(outputs("osc"), std::vector<int>{388});
    // An atom without a basic type is of no primitive the library knows.
    EXPECT_EQ(outputs("typeless_ibuf"), std::vector<int>{});
}

// The plug-in tells such an interface a receiver's (it looks at the receiver and its CDR PLL first).
TEST(HostDesignNetlist, AReceiversInterfaceMayAlsoReachAPll) {
    const auto design = read_on_zb(R"({"atoms": [
      {"name": "ksmm", "type": "HSSI_KSMM_IF", "basic_type": 101},
      {"name": "rx_buf", "type": "HSSI_PMA_RX_BUF", "connections": {"KSMM": "ksmm.KSMM"}},
      {"name": "cdr", "type": "HSSI_PMA_CDR_PLL", "connections": {"KSMM": "ksmm.KSMM"}},
      {"name": "pll", "type": "HSSI_LC_PLL", "connections": {"KSMM": "ksmm.KSMM"}}
    ]})");
    EXPECT_NE(design->atom("ksmm"), nullptr);
    EXPECT_THROW(read_on_zb(R"({"atoms": [
      {"name": "ksmm", "type": "HSSI_KSMM_IF", "basic_type": 101},
      {"name": "tx_buf", "type": "HSSI_PMA_TX_BUF", "connections": {"KSMM": "ksmm.KSMM"}},
      {"name": "rx_buf", "type": "HSSI_PMA_RX_BUF", "connections": {"KSMM": "ksmm.KSMM"}},
      {"name": "cdr", "type": "HSSI_PMA_CDR_PLL", "connections": {"KSMM": "ksmm.KSMM"}},
      {"name": "pll", "type": "HSSI_LC_PLL", "connections": {"KSMM": "ksmm.KSMM"}}
    ]})"),
                 HOST_INPUT_ERROR);
}

}  // namespace
