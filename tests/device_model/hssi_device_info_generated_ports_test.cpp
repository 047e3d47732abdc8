// The port model, pad tables and powered-down quads of generated parts of each family, built
// through the HSSI utility. Expected sizes and entries follow the generator's layout
// (synth_xcvr_device.h) and its pads (synth_xcvr_pads.h).
#include "device_model/hssi_device_info.h"

#include "device_model/hssi_port_names.h"
#include "device_model/hssi_util.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cut/cut_quad_down.h"
#include "platform/cut/cut_quad_down_testing.h"
#include "platform_fixtures/synth/synth_pads.h"
#include "platform_fixtures/synth/synth_xcvr_bonding.h"
#include "platform_fixtures/synth/synth_xcvr_channel_muxes.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace synth_xcvr;
using IPORT = HINF_ELEMENT_IPORT_INFO;
using OPORT = HINF_ELEMENT_OPORT_INFO;
using ELEMENTS = std::set<DEV_ELEMENT_ENUM>;

constexpr DEV_ELEMENT_ENUM NONE = static_cast<DEV_ELEMENT_ENUM>(0);

IPORT in(DEV_ELEMENT_ENUM e, uint32_t type, uint16_t index = 0) {
    return IPORT(e, static_cast<DB_INPUT_PORT_TYPE>(type), index);
}
OPORT out(DEV_ELEMENT_ENUM e, uint32_t type, uint16_t index = 0) {
    return OPORT(e, static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
}

// Per strip of six channels (two PLL groups), counted from the layout by hand.
struct PORT_COUNTS {
    size_t oport_records;  // one per bit of every block's output ports
    size_t iport_records;
    size_t oport_keys;  // one per output port bit of every element
    size_t iport_keys;
};

PORT_COUNTS counts_of(SYNTH_XCVR_FAMILY family) {
    switch (family) {
    case SYNTH_XCVR_FAMILY::ZB:
        // Outputs per channel: TX 1, RX 3, CDR, TX CGB, two adapters, IO input buffer 1 each (9);
        // per PLL group LC PLL, fPLL 2 (its two clock outputs), master CGB (4); per strip divider, hard IP 2, KSMM,
        // PMA_AUX and the reference-clock and reset IO input buffers (7); beside the second group a reference-clock
        // IO input buffer, its divider and a KSMM interface (3). Inputs per channel: TX 6, RX 4, CDR 2, TX CGB
        // 4, adapters 1 each, IO buffers 1 each (20); per group 3; per strip divider, hard IP 2 and the two IO input
        // buffers (5); beside the second group the IO input buffer and the divider (2). The reference-clock
        // multiplexers add an output and an input each (one per channel, two per group), the deserializer and the
        // serializer an input each. The two PCS and the bonding pulse add three outputs and eight inputs per
        // channel. The LC PLL's line into the hard IP adds an output and the fPLL select's channel clock input an
        // input per group, the hard IP's input of that line one per strip. The feedback path adds the master CGB's
        // output back to its PLLs and the LC PLL's and fPLL's feedback inputs per group.
        return {6 * 13 + 2 * 8 + 7 + 3, 6 * 31 + 2 * 8 + 6 + 2, 26, 43};
    case SYNTH_XCVR_FAMILY::ZC:
        // As ZB without PMA_AUX (one output per strip, one input on each buffer fewer), and with the LC PLL's
        // KSMM input routed from its group's second-generation interface (an input per group), and the master
        // CGB's KSMM input, whose RE comes with its feedback output (an input per group).
        return {6 * 13 + 2 * 8 + 6 + 3, 6 * 29 + 2 * 10 + 6 + 2, 25, 43};
    case SYNTH_XCVR_FAMILY::ZE:
        // No CDR PLL, TX CGB, fPLL or master CGB: outputs per channel 6, inputs 10, one PLL per group; per
        // strip the HVIO pin's input buffer adds an output and an input. The FIFO ports of the PLD datapath and
        // its partners (synth_ze_fifo_clocks.h) add two outputs and four inputs per channel, and an output and an
        // input on the hard IP.
        return {6 * 8 + 2 * 1 + 6, 6 * 14 + 2 * 1 + 5, 13, 18};
    }
    return {};
}

// A generated part of two strips of six channels with its pads, made current.
struct GENERATED_PART {
    explicit GENERATED_PART(SYNTH_XCVR_FAMILY family) {
        SYNTH_XCVR_PART_SHAPE shape;
        shape.family = family;
        shape.strips = 2;
        shape.channels_per_strip = 6;
        part = synth_make_xcvr_device(shape);
        synth_add_xcvr_pads(*part);
        part->make_current();
    }
    ~GENERATED_PART() { hssi_destroy_util(); }

    HSSI_DEVICE_INFO* init() {
        hssi_get_util()->init(&part->device.device(), nullptr, 1, true, false);
        return hssi_get_util()->get_device_info();
    }

    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
};

struct GENERATED_PORTS : ::testing::TestWithParam<SYNTH_XCVR_FAMILY> {
    GENERATED_PORTS() : generated(GetParam()), part(generated.part) {}
    HSSI_DEVICE_INFO* init() { return generated.init(); }

    GENERATED_PART generated;
    std::unique_ptr<SYNTH_XCVR_DEVICE>& part;
};

TEST_P(GENERATED_PORTS, PortMapsFollowTheLayout) {
    HSSI_DEVICE_INFO* info = init();
    const FAMILY_TABLE& t = part->table;
    const PORT_COUNTS c = counts_of(GetParam());
    const bool ze = GetParam() == SYNTH_XCVR_FAMILY::ZE;

    EXPECT_EQ(info->oport_re_info_array().size(), 2 * c.oport_records);
    EXPECT_EQ(info->iport_re_info_array().size(), 2 * c.iport_records);
    EXPECT_EQ(info->oport_dst_iport_set_map().size(), c.oport_keys);
    EXPECT_EQ(info->iport_src_oport_set_map().size(), c.iport_keys);

    // Entries read off the routing of one channel and one strip.
    const auto dsts = [&](const OPORT& o) { return info->oport_dst_iport_set_map().at(o); };
    std::set<IPORT> pin_loads = {in(t.rx_buf, IPORT_RX_DATA_IN), in(t.refclk_divider, IPORT_IBUF_PAD_IN)};
    if (!ze) pin_loads.insert(in(t.hard_ip, IPORT_HIP_PERST));
    EXPECT_EQ(dsts(out(synth::IO_INPUT_BUFFER, OPORT_IBUF_DATA_OUT)), pin_loads);
    EXPECT_EQ(dsts(out(t.tx_buf, OPORT_TX_DATA_OUT)), std::set<IPORT>{in(synth::IO_OUTPUT_BUFFER, IPORT_OBUF_DATA_IN)});
    EXPECT_EQ(dsts(out(t.ksmm, OPORT_KSMM)), (std::set<IPORT>{in(t.tx_buf, IPORT_KSMM), in(t.rx_buf, IPORT_KSMM)}));
    std::set<IPORT> refclk_loads;
    for (DEV_ELEMENT_ENUM e : {t.cdr_pll, t.lc_pll, t.fpll}) {
        if (e != NONE) refclk_loads.insert(in(e, IPORT_PLL_REFCLK));
    }
    if (!ze) {
        for (DEV_ELEMENT_ENUM mux : {CDR_REFCLK_SELECT_MUX, LC_REFCLK_SELECT_MUX, FPLL_REFCLK_SELECT})
            refclk_loads.insert(in(mux, IPORT_SELECT_MUX_CLOCK));
    }
    EXPECT_EQ(dsts(out(t.refclk_divider, OPORT_REFCLK_CORE)), refclk_loads);
    // The TX buffer's clock comes from its TX CGB, or straight from the PLL where there is none.
    EXPECT_EQ(info->iport_src_oport_set_map().at(in(t.tx_buf, IPORT_TX_CGB_CLOCK_IN)),
              std::set<OPORT>{ze ? out(t.lc_pll, OPORT_PLL_CLOCK) : out(t.tx_cgb, OPORT_CGB_CLOCK)});
    if (ze) {
        EXPECT_TRUE(dsts(out(t.rx_buf, OPORT_RX_LOOPBACK)).empty());
    }

    // Only the adapters and the hard IP meet the core fabric.
    EXPECT_EQ(info->oports_driving_core().size(), 2u);
    EXPECT_TRUE(info->does_oport_drive_core(t.pld_adapt_rx, static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_PLD_ADAPT_DCM), 0));
    EXPECT_TRUE(info->does_oport_drive_core(t.hard_ip, static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_HIP_CORE), 0));
    EXPECT_FALSE(info->does_oport_drive_core(t.tx_buf, static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_TX_DATA_OUT), 0));
    EXPECT_EQ(info->iports_driven_by_core().size(), 2u);
    EXPECT_TRUE(
        info->is_iport_driven_by_core(t.pld_adapt_tx, static_cast<DB_INPUT_PORT_TYPE>(IPORT_PLD_ADAPT_CORE), 0));
    EXPECT_TRUE(info->is_iport_driven_by_core(t.hard_ip, static_cast<DB_INPUT_PORT_TYPE>(IPORT_HIP_IN), 0));

    // Logical bundles: the direct one-to-one links of a channel (on ZB and ZC the CDR PLL's and the TX CGB's
    // clocks also clock the deserializer and the serializer).
    std::set<OPORT> bundle_oports = {out(t.rx_buf, OPORT_RX_DATA_OUT), out(t.pld_adapt_tx, OPORT_PLD_ADAPT_MUX)};
    std::set<IPORT> bundle_iports = {in(t.pld_adapt_rx, IPORT_PLD_ADAPT_RX), in(t.tx_buf, IPORT_TX_DATA_IN)};
    if (!ze) {
        bundle_oports.insert(out(t.rx_buf, OPORT_RX_LOOPBACK));
        bundle_iports.insert(in(t.cdr_pll, IPORT_CDR_LOOPBACK));
    }
    EXPECT_EQ(info->logical_bundle_oports(), bundle_oports);
    EXPECT_EQ(info->logical_bundle_iports(), bundle_iports);

    EXPECT_TRUE(info->oports_to_dcm().empty());
    EXPECT_TRUE(info->iports_from_dcm().empty());
    EXPECT_TRUE(info->te_test_atom_oport_dst_iport_set_map().empty());
    EXPECT_TRUE(info->shared_iport_sets().empty());

    // The top-BLC tags are the ZE family's.
    const HSSI_ROUTING_GRAPH& graph = info->get_routing_graph();
    bool top_blc_tagged = false;
    for (uint32_t n = 0; n < graph.get_node_count(); ++n) {
        top_blc_tagged |= (graph.get_flags(HSSI_NODE_ID{n}) & HSSI_ROUTING_GRAPH::REACHABLE_BY_TOP_BLC_PORT) != 0;
    }
    EXPECT_EQ(top_blc_tagged, ze);
}

TEST_P(GENERATED_PORTS, EveryIoRoutingElementIsANodeWhenTheTestElementIsModelled) {
    // The part has no test blocks; modelling the test element still tags every IO RE, which the
    // registration must have made a node (the IO buffers' port REs).
    const HINF_DEVICE_DATA data(part->device_data);
    HSSI_DEVICE_INFO info(&part->device.device(), &data, 1, true);
    HSSI_ELEMENT_ENUM_SET model;
    model.insert(synth::TE_TEST_ATOM);
    const FAMILY_TABLE& t = part->table;
    for (DEV_ELEMENT_ENUM e : {t.tx_buf, t.rx_buf, t.cdr_pll, t.tx_cgb, t.lc_pll, t.fpll, t.master_cgb, t.pld_adapt_tx,
                               t.pld_adapt_rx, t.refclk_divider, t.hard_ip, t.ksmm, t.pma_aux}) {
        if (e != NONE) model.insert(e);
    }
    if (GetParam() != SYNTH_XCVR_FAMILY::ZE) {
        for (DEV_ELEMENT_ENUM e : {RX_DESER, TX_SER, CDR_REFCLK_SELECT_MUX, LC_REFCLK_SELECT_MUX, FPLL_REFCLK_SELECT,
                                   TX_PCS_8G, RX_PCS_8G, TX_BONDING_PULSE})
            model.insert(e);
    }
    info.init(model, false);
    ASSERT_TRUE(info.is_routing_graph_built());

    const HSSI_ROUTING_GRAPH& graph = info.get_routing_graph();
    uint32_t io_nodes = 0;
    for (uint32_t n = 0; n < graph.get_node_count(); ++n) {
        io_nodes += (graph.get_flags(HSSI_NODE_ID{n}) & HSSI_ROUTING_GRAPH::IO_RE) != 0 ? 1 : 0;
    }
    // Per channel the IO input buffer's two port REs and the output buffer's one; per strip the
    // reference-clock input buffer's two and, on ZE, the HVIO pin's input buffer's two, else the reset input
    // buffer's two and those of the reference-clock input buffer beside the second PLL group.
    EXPECT_EQ(io_nodes, 2u * (6u * 3u + (GetParam() == SYNTH_XCVR_FAMILY::ZE ? 4u : 6u)));
    EXPECT_TRUE(info.te_test_atom_oports_reaching_io().empty());
    EXPECT_EQ(info.oport_dst_iport_set_map().size(), counts_of(GetParam()).oport_keys);
}

TEST(GeneratedPorts, RotatedClockInputsOfTheTxCgb) {
    GENERATED_PART generated(SYNTH_XCVR_FAMILY::ZC);
    HSSI_DEVICE_INFO* info = generated.init();
    const FAMILY_TABLE& t = generated.part->table;
    // Bit 0 of the TX CGB clock input is fed by the LC PLL, bit 1 by the fPLL; the two bits rotate.
    EXPECT_TRUE(info->does_oport_drive_iport(out(t.fpll, OPORT_PLL_CLOCK), in(t.tx_cgb, IPORT_TX_CGB_CLOCK, 0), false));
    EXPECT_TRUE(info->is_iport_driven_by_oport(in(t.tx_cgb, IPORT_TX_CGB_CLOCK, 1), out(t.lc_pll, OPORT_PLL_CLOCK)));
    EXPECT_FALSE(info->does_oport_drive_iport(out(t.fpll, OPORT_PLL_CLOCK), in(t.tx_cgb, IPORT_TX_CGB_X1), false));
    // The PLL outputs rotate, but a rotated output keeps its own element: the fPLL's rotations are
    // fPLL ports, and none reaches the x1 input the LC PLL's line reaches.
    EXPECT_FALSE(info->does_oport_drive_iport(out(t.fpll, OPORT_PLL_CLOCK), in(t.tx_cgb, IPORT_TX_CGB_X1), true));
    EXPECT_TRUE(info->does_oport_drive_iport(out(t.lc_pll, OPORT_PLL_CLOCK), in(t.tx_cgb, IPORT_TX_CGB_X1), false));
}

TEST_P(GENERATED_PORTS, PadTablesOfTheFamilyTile) {
    HSSI_DEVICE_INFO* info = init();
    using namespace synth;
    const std::vector<DEV_IO_STANDARD_ENUM> serial = {IO_STD_1_8V_CML, IO_STD_HSSI_DIFF, IO_STD_CML};
    switch (GetParam()) {
    case SYNTH_XCVR_FAMILY::ZB:
        // An earlier-generation tile: channel numbers cut off, port prefixes added; the reference-clock pins
        // (two names per strip) add the ref category, the hard IPs' reset pins (one per strip) the PCI
        // Express one.
        EXPECT_EQ(info->port_io_standards().size(), 8u);
        EXPECT_EQ(info->port_io_standards().at("DB_IPORT_I_RX_SERIAL"), serial);
        EXPECT_EQ(info->tile_category_io_standards().size(), 4u);
        EXPECT_EQ(info->tile_category_io_standards().at({"y4430c", "tx"}), serial);
        break;
    case SYNTH_XCVR_FAMILY::ZC:
        // A later-generation tile, renamed: every function name whole, and names are unique on the part
        // (twelve channels across the two strips, two reference-clock pins, a PCI Express and a GPIO pin per
        // strip).
        EXPECT_EQ(info->port_io_standards().size(), 12u + 12u + 4u + 2u + 2u);
        EXPECT_EQ(info->port_io_standards().at("TX_SERIAL_CH11"), serial);
        EXPECT_EQ(info->tile_category_io_standards().size(), 5u);
        EXPECT_EQ(info->tile_category_io_standards().at({"y4420c", "pcie"}),
                  (std::vector<DEV_IO_STANDARD_ENUM>{IO_STD_1_8V_LVCMOS, IO_STD_LVTTL_3_0}));
        break;
    case SYNTH_XCVR_FAMILY::ZE: {
        // Channel numbers cut off; the PCI Express and GPIO pins of the two strips keep their own names.
        EXPECT_EQ(info->port_io_standards().size(), 8u);
        EXPECT_EQ(info->tile_category_io_standards().size(), 5u);
        CDB_ATOM_NODE pll(nullptr, 1, "pll", static_cast<CDB_ATOM_TYPE>(1), ZE_HSSI_PLL_WRAP);
        cdb_atom_node_set_atom_type_debug_string(pll, "ZE_HSSI_PLL_WRAP");
        EXPECT_EQ(info->get_port_io_standards("DB_IPORT_REFCLK0", &pll),
                  (std::vector<DEV_IO_STANDARD_ENUM>{IO_STD_1_8V_LVCMOS, IO_STD_HCSL, IO_STD_LVPECL}));
        break;
    }
    }
}

TEST(GeneratedPorts, PoweredDownQuadLeavesItsChannelsOut) {
    GENERATED_PART generated(SYNTH_XCVR_FAMILY::ZE);
    // Strip 0 holds quads of four channels: channels 0-3 and 4-5; the second is powered down.
    const SYNTH_XCVR_STRIP& strip = generated.part->strips[0];
    _QUAD_DOWN_BOND_INFO_ quad;
    quad.m_quad_key = "ZE_KORA_S_X2_Y1";
    quad.m_quad_name = "1B";
    quad.m_top_blc_gid = strip.tiles[1];
    quad.m_powered_down_pins = {"rx_serial_ch4", "rx_serial_ch5"};
    quad.m_is_powered_down = true;
    cut_ze_set_info_for_hssi_powered_down_quads({{"quad_1b", quad}});
    HSSI_DEVICE_INFO* info = generated.init();

    const PORT_COUNTS c = counts_of(SYNTH_XCVR_FAMILY::ZE);
    // Channels 4 and 5 lose the ports of their four quad blocks: 7 output and 12 input bits each, the FIFO
    // ports among them (their IO buffers lie outside the quad); the quad's PLL, the strip's second, its clock
    // output and its reference-clock input.
    EXPECT_EQ(info->oport_re_info_array().size(), 2 * c.oport_records - 2 * 7 - 1);
    EXPECT_EQ(info->iport_re_info_array().size(), 2 * c.iport_records - 2 * 12 - 1);
    EXPECT_TRUE(info->is_gid_disabled(strip.lc_plls[1]));
    EXPECT_TRUE(info->is_gid_disabled(strip.channels[4].tx_buf));
    EXPECT_FALSE(info->is_gid_disabled(strip.channels[3].tx_buf));
    EXPECT_FALSE(info->is_gid_disabled(strip.channels[4].io_in));  // not in the quad's hierarchy
    EXPECT_TRUE(info->is_powered_down_quad("1B"));
    EXPECT_FALSE(info->is_powered_down_quad("1A"));
}

INSTANTIATE_TEST_SUITE_P(Families, GENERATED_PORTS,
                         ::testing::Values(SYNTH_XCVR_FAMILY::ZB, SYNTH_XCVR_FAMILY::ZC, SYNTH_XCVR_FAMILY::ZE),
                         CASE_NAME());

}  // namespace
