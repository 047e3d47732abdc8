// The netlist the design reader makes of a design file, as the suite's netlists would hold it: an atom
// has the outputs of its primitive even where nothing loads them, and a reconfiguration interface serves
// a PLL's clocking or channels.
#include "host/host_design_reader.h"
#include "host/host_error.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/gen/big_time.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<HOST_DESIGN> read_on_zb(const std::string& text) {
    static const std::unique_ptr<SYNTH_XCVR_DEVICE> part = [] {
        auto made = synth_make_xcvr_device({.family = SYNTH_XCVR_FAMILY::ZB, .channels_per_strip = 3});
        made->make_current();
        return made;
    }();
    return host_parse_design(text, "design", "design", {&part->device.device(), "ZB", ""});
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

// "data_rate", "otn_sdi" and a PLL's clocks land where the plug-in's rules read them on each kind: a
// buffer's data-rate bits (of the generation its basic type names), a TX CGB's rate as a time value, a
// master CGB's as a time value and as bits, a PLL's rate bits, its OTN/SDI flag, and its VCO and output
// clock in hertz (an fPLL's VCO in a parameter of its own).
TEST(HostDesignNetlist, RatesAndOtnSdiModesLandOnTheParametersOfTheirKind) {
    const auto design = read_on_zb(R"({"atoms": [
      {"name": "tx_buf", "type": "HSSI_PMA_TX_BUF", "parameters": {"data_rate": 14000000000}},
      {"name": "rx_buf", "type": "HSSI_PMA_RX_BUF", "parameters": {"data_rate": 9830400000}},
      {"name": "master_cgb", "type": "HSSI_PMA_CGB_MASTER", "parameters": {"data_rate": 17000000000}},
      {"name": "pll", "type": "HSSI_LC_PLL", "parameters": {"data_rate": 10000000000, "otn_sdi": true}},
      {"name": "fpll", "type": "HSSI_CMU_FPLL", "parameters": {"data_rate": 2970000000, "otn_sdi": false,
       "vco_frequency": 5940000000, "output_frequency": 1485000000}},
      {"name": "tx_cgb", "type": "HSSI_PMA_TX_CGB", "parameters": {"data_rate": 12500000000}}
    ]})");
    const auto bits = [&](const char* atom, uint32_t id) {
        const auto& vectors = design->atom(atom)->parameters().bit_vectors;
        return vectors.count(id) != 0 ? vectors.at(id).to_u64() : 0;
    };
    EXPECT_EQ(bits("tx_buf", 4624), 14000000000u);
    EXPECT_EQ(bits("rx_buf", 4607), 9830400000u);
    EXPECT_EQ(bits("master_cgb", 4434), 17000000000u);
    EXPECT_EQ(design->atom("master_cgb")->parameters().times.at(157).get_base_value(), 17000000000);
    EXPECT_EQ(design->atom("tx_cgb")->parameters().times.at(185).get_base_value(), 12500000000);
    EXPECT_EQ(bits("pll", 4449), 10000000000u);
    EXPECT_EQ(bits("fpll", 2625), 2970000000u);
    EXPECT_EQ(design->atom("pll")->parameters().enums.at(4456), 1);
    EXPECT_EQ(design->atom("fpll")->parameters().enums.at(3233), 0);
    const auto hertz = [&](const char* atom, uint32_t id) {
        const BIG_TIME& time = design->atom(atom)->parameters().times.at(id);
        return time.get_value_in(TIME_UNIT_HZ);
    };
    EXPECT_EQ(hertz("fpll", 78), 5940000000.0);
    EXPECT_EQ(hertz("fpll", 5), 1485000000.0);
}

// A ZC buffer of basic type 139 or 136 carries the rate where the plug-in reads that type's; without a
// basic type, where its element's generation does.
TEST(HostDesignNetlist, AZcBuffersRateFollowsItsBasicType) {
    const std::unique_ptr<SYNTH_XCVR_DEVICE> part =
        synth_make_xcvr_device({.family = SYNTH_XCVR_FAMILY::ZC, .channels_per_strip = 3});
    part->make_current();
    const auto design = host_parse_design(R"({"atoms": [
      {"name": "tx_typed", "type": "HSSI_MK2_PMA_TX_BUF", "basic_type": 139, "parameters": {"data_rate": 1}},
      {"name": "rx_typed", "type": "HSSI_MK2_PMA_RX_BUF", "basic_type": 136, "parameters": {"data_rate": 2}},
      {"name": "tx", "type": "HSSI_MK2_PMA_TX_BUF", "parameters": {"data_rate": 3}},
      {"name": "rx", "type": "HSSI_MK2_PMA_RX_BUF", "parameters": {"data_rate": 4}}
    ]})",
                                          "design", "design", {&part->device.device(), "ZC", ""});
    const auto ids = [&](const char* atom) {
        std::vector<uint32_t> found;
        for (const auto& [id, value] : design->atom(atom)->parameters().bit_vectors) found.push_back(id);
        return found;
    };
    EXPECT_EQ(ids("tx_typed"), std::vector<uint32_t>{4624});
    EXPECT_EQ(ids("rx_typed"), std::vector<uint32_t>{4607});
    EXPECT_EQ(ids("tx"), std::vector<uint32_t>{4540});
    EXPECT_EQ(ids("rx"), std::vector<uint32_t>{4495});
}

// The two older ATX kinds carry their VCO as hertz bits beside the time value every LC PLL has, and a TX
// buffer its master CGB offset in five bits of sign and magnitude.
TEST(HostDesignNetlist, OlderAtxVcosAndMasterCgbOffsetsLandAsBits) {
    const auto design = read_on_zb(R"({"atoms": [
      {"name": "atx119", "type": "HSSI_LC_PLL", "basic_type": 119, "parameters": {"vco_frequency": 12000000000}},
      {"name": "atx134", "type": "HSSI_LC_PLL", "basic_type": 134, "parameters": {"vco_frequency": 12050000000}},
      {"name": "tx_before", "type": "HSSI_PMA_TX_BUF", "parameters": {"master_cgb_offset": 5}},
      {"name": "tx_after", "type": "HSSI_PMA_TX_BUF", "parameters": {"master_cgb_offset": -3}}
    ]})");
    const auto bits = [&](const char* atom, uint32_t id) {
        const auto& vectors = design->atom(atom)->parameters().bit_vectors;
        return vectors.count(id) != 0 ? vectors.at(id).to_u64() : 0;
    };
    EXPECT_EQ(bits("atx119", 4489), 12000000000u);
    EXPECT_EQ(bits("atx134", 4605), 12050000000u);
    EXPECT_EQ(design->atom("atx119")->parameters().times.at(174).get_value_in(TIME_UNIT_HZ), 12000000000.0);
    EXPECT_EQ(bits("tx_before", 29915), 0b00101u);
    EXPECT_EQ(bits("tx_after", 29915), 0b10011u);
}

// A hierarchical name puts the atom in the instances it names, each made once, and connections cross them.
TEST(HostDesignNetlist, AHierarchicalNamePutsTheAtomInItsInstances) {
    const auto design = read_on_zb(R"({"atoms": [
      {"name": "seq_a|ip|pad", "type": "IO_PAD"},
      {"name": "seq_a|ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "seq_a|ip|pad.PAD_OUT"}},
      {"name": "pad", "type": "IO_PAD"}
    ]})");
    const CDB_ATOM_NODE* pad = design->atom("seq_a|ip|pad");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->get_instance_name(), "pad");
    EXPECT_EQ(pad->get_string_hpath(), "seq_a|ip|pad");
    EXPECT_EQ(design->atom("seq_a|ibuf")->get_string_hpath(), "seq_a|ibuf");
    EXPECT_EQ(design->atom("pad")->get_string_hpath(), "pad");
    EXPECT_EQ(design->atom("seq_a|ibuf")->iterms().front()->get_source()->get_atom(), pad);
    // The top level holds the atom pad and the instance seq_a, which holds ibuf and the instance ip.
    std::vector<std::string> top;
    for (const CDB_ATOM_NODE* node : design->netlist().nodes()) top.push_back(node->get_instance_name());
    EXPECT_EQ(top, (std::vector<std::string>{"pad", "seq_a"}));
    EXPECT_EQ(design->netlist().nodes(CDB_TRAVERSAL_HIERARCHY).size(), 5u);
}
