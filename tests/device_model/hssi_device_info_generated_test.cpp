// Device information of generated transceiver parts of each family, built through the HSSI
// utility as the modules build it. Expected counts follow the generator's layout.
#include "device_model/hssi_device_info.h"

#include "device_model/hssi_util.h"
#include "platform/dygr/dygr_route_info.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/synth/synth_xcvr_bonding.h"
#include "platform_fixtures/synth/synth_xcvr_channel_muxes.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <set>

namespace hssi_device_info_generated_test {

namespace {

using ELEMENTS = std::set<DEV_ELEMENT_ENUM>;

// Routing elements of a part, counted from the layout by hand.
struct LAYOUT_COUNTS {
    int hssi_port_res_per_channel;
    int hssi_port_res_per_pll_group;
    int hssi_port_res_per_strip;
    int clock_res_per_pll_group;
    int route_res_per_channel;
    int route_res_per_strip;
    int io_res_per_strip;  // besides three per channel
};

LAYOUT_COUNTS counts_of(SYNTH_XCVR_FAMILY family) {
    switch (family) {
    case SYNTH_XCVR_FAMILY::ZB:
        // TX 6 in + 1 out, RX 4 in + 3 out, CDR 3, TX CGB 5, two adapters 2 each; LC PLL and master CGB 2
        // each, fPLL 3 (two clock outputs); divider 2, hard IP 4, KSMM 1, PMA_AUX 1. Routing per channel RX, TX and the
        // loop-back; per strip KSMM, PMA_AUX, the hard IP's output and its reset. IO per strip the
        // reference-clock and the reset input buffers. ZB and ZC also: per channel the deserializer and the
        // serializer 1 each and the CDR PLL's multiplexer 2, per PLL group the LC PLL's and the fPLL's 2 each;
        // per PLL group the LC PLL's line into the hard IP and the fPLL select's channel clock input 1 each, per
        // strip the hard IP's input of that line. Per PLL group the feedback path: the master CGB's output back
        // to its PLLs, the LC PLL's and the fPLL's feedback input (3 port REs), and its line (1 clock RE).
        return {7 + 7 + 3 + 5 + 2 + 2 + 4, 7 + 4 + 2 + 3, 8 + 1, 2 + 1, 3, 4, 4};
    case SYNTH_XCVR_FAMILY::ZC:
        // Per PLL group also the LC PLL's KSMM input, which ZC routes from its group's KSMM2 interface, and the
        // master CGB's, whose RE comes with the master CGB's feedback output.
        return {6 + 6 + 3 + 5 + 2 + 2 + 4, 7 + 4 + 2 + 1 + 3 + 1, 7 + 1, 2 + 1, 3, 3, 4};
    case SYNTH_XCVR_FAMILY::ZE:
        // No CDR PLL, TX CGB, fPLL or master CGB, loop-back, hard-IP output or reset pin; IO per strip the
        // reference-clock and the HVIO pin's input buffers. The FIFO ports (synth_ze_fifo_clocks.h): the PLD
        // datapath's 4 and the PTP ingress's 2 a channel, the hard IP's 2.
        return {4 + 5 + 2 + 2 + 4 + 2, 2, 5 + 2, 1, 2, 1, 4};
    }
    return {};
}

struct GENERATED : ::testing::TestWithParam<SYNTH_XCVR_FAMILY> {
    SYNTH_XCVR_PART_SHAPE shape() const {
        SYNTH_XCVR_PART_SHAPE s;
        s.family = GetParam();
        s.strips = 3;
        s.channels_per_strip = 8;
        s.fabric_columns = 5;
        s.fabric_rows = 3;
        s.fabric_tracks = 2;
        return s;
    }
    ~GENERATED() override { hssi_destroy_util(); }
};

TEST_P(GENERATED, InitModelsEveryBlockAndRoutingElement) {
    const SYNTH_XCVR_PART_SHAPE s = shape();
    auto part = synth_make_xcvr_device(s);
    part->make_current();
    const synth_xcvr::FAMILY_TABLE& t = part->table;

    hssi_get_util()->init(&part->device.device(), nullptr, 1, true, false);
    HSSI_DEVICE_INFO* info = hssi_get_util()->get_device_info();
    ASSERT_TRUE(info->is_routing_graph_built());

    // Sections: a ZB or ZC tile is hierarchical, so its children stand for it; a ZE quad is a placement block
    // of its own beside its children.
    ELEMENTS hssi = {t.tx_buf,       t.rx_buf,       t.cdr_pll,        t.tx_cgb,  t.lc_pll, t.fpll,    t.master_cgb,
                     t.pld_adapt_tx, t.pld_adapt_rx, t.refclk_divider, t.hard_ip, t.ksmm,   t.pma_aux, t.pm_uc};
    hssi.erase(static_cast<DEV_ELEMENT_ENUM>(0));
    if (GetParam() == SYNTH_XCVR_FAMILY::ZE) hssi.insert(t.tile);
    using namespace synth_xcvr;
    if (GetParam() != SYNTH_XCVR_FAMILY::ZE)
        hssi.insert({RX_DESER, TX_SER, CDR_REFCLK_SELECT_MUX, LC_REFCLK_SELECT_MUX, FPLL_REFCLK_SELECT, TX_PCS_8G,
                     RX_PCS_8G, TX_BONDING_PULSE});
    EXPECT_EQ(info->section_element_set(2), hssi);
    EXPECT_EQ(info->element_section_map().at(t.tile), 2);
    EXPECT_EQ(info->section_element_set(4), (ELEMENTS{synth::IO_INPUT_BUFFER, synth::IO_OUTPUT_BUFFER, synth::IO_PAD}));
    EXPECT_TRUE(info->section_element_set(1).empty());
    EXPECT_EQ(info->element_section_map().at(synth::CORE_LAB), 1);
    EXPECT_EQ(info->hssi_subblock_types(), (ELEMENTS{t.tx_buf, t.rx_buf}));
    EXPECT_TRUE(info->unmodelled_hssi_elements().empty());

    // Every RE of the die is a node except one misplaced core-interface RE per strip.
    const LAYOUT_COUNTS c = counts_of(s.family);
    const int channels = s.strips * s.channels_per_strip;
    const int pll_groups = s.strips * ((s.channels_per_strip + 2) / 3);
    // ZB and ZC: beside every PLL group but a strip's first, a reference-clock input buffer (2 IO REs), its
    // divider (2 port REs) with its clock line, and a KSMM interface (1 port RE) with its route.
    const int further_groups = GetParam() == SYNTH_XCVR_FAMILY::ZE ? 0 : pll_groups - s.strips;
    const int hssi_port_res = channels * c.hssi_port_res_per_channel + pll_groups * c.hssi_port_res_per_pll_group +
                              s.strips * c.hssi_port_res_per_strip + further_groups * 3;
    const int io_res = channels * 3 + s.strips * c.io_res_per_strip + further_groups * 2;
    const int route_res = channels * c.route_res_per_channel + s.strips * c.route_res_per_strip + further_groups;
    const int clock_res = pll_groups * c.clock_res_per_pll_group + s.strips + further_groups;
    const int boundary_res = channels * 2 + s.strips * 2;
    const int core_res = channels * 2 + s.strips * 2;
    const int fabric_res = s.fabric_columns * s.fabric_rows * (s.fabric_tracks + 1);
    // ZB and ZC: a channel's two PCS (four port REs each) and bonding pulse (three), and a strip's xN clock
    // line per bank when it has two banks or more.
    const bool bonding = GetParam() != SYNTH_XCVR_FAMILY::ZE;
    const int banks = (s.channels_per_strip + 5) / 6;
    const int bonding_res = bonding ? channels * 11 + (banks >= 2 ? s.strips * banks : 0) : 0;
    // ZE: a PLL's lines into the two quads of its strip of eight channels, one into its own, two into the other.
    const int pll_path_res = GetParam() == SYNTH_XCVR_FAMILY::ZE ? pll_groups * 3 : 0;
    // ZE: a channel's two FIFO clock multiplexers of two inputs each.
    const int fifo_clock_res = GetParam() == SYNTH_XCVR_FAMILY::ZE ? channels * 4 : 0;
    // ZE: a strip's receive-clock tile, its buffer enable and a down multiplexer for each of its two quads.
    const int clkrx_res = GetParam() == SYNTH_XCVR_FAMILY::ZE ? s.strips * 3 : 0;
    const int nodes = hssi_port_res + io_res + route_res + clock_res + boundary_res + core_res + fabric_res +
                      bonding_res + pll_path_res + fifo_clock_res + clkrx_res;
    EXPECT_EQ(part->device.route_info().get_route_element_count(), static_cast<uint32_t>(nodes + s.strips));
    EXPECT_EQ(info->get_routing_graph().get_node_count(), static_cast<uint32_t>(nodes));

    const HSSI_ROUTING_GRAPH& graph = info->get_routing_graph();
    const auto flags = [&](DEV_GLOBAL_ID gid) {
        const HSSI_NODE_ID node = graph.get_node_id(gid);
        // The registration's flags; the port-model passes add their own afterwards.
        constexpr uint32_t registration = 0x7Fu | HSSI_ROUTING_GRAPH::TOP_BLC_PORT_RE;
        return node == HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID ? 0u : graph.get_flags(node) & registration;
    };
    const SYNTH_XCVR_STRIP& strip = part->strips[1];
    const SYNTH_XCVR_CHANNEL& ch = strip.channels[4];
    EXPECT_EQ(flags(ch.boundary_tx), HSSI_ROUTING_GRAPH::section_bit(2));
    EXPECT_EQ(flags(ch.core_rx), HSSI_ROUTING_GRAPH::section_bit(1));
    EXPECT_EQ(flags(part->device.oport_re(ch.io_in, synth_xcvr::OPORT_IBUF_DATA_OUT)),
              HSSI_ROUTING_GRAPH::section_bit(4));
    EXPECT_EQ(graph.get_node_id(strip.misplaced_boundary), HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID);
    const uint32_t top_blc = s.family == SYNTH_XCVR_FAMILY::ZE ? HSSI_ROUTING_GRAPH::TOP_BLC_PORT_RE : 0;
    // The transceiver routing RE behind the IO input buffer carries the top-BLC flag on ZE.
    const HSSI_NODE_ID io_node = graph.get_node_id(part->device.oport_re(ch.io_in, synth_xcvr::OPORT_IBUF_DATA_OUT));
    ASSERT_EQ(graph.get_fanout_size(io_node), 1u);
    const DEV_GLOBAL_ID rx_route = graph.get_gid(graph.get_fanout(io_node, 0));
    EXPECT_EQ(flags(rx_route), HSSI_ROUTING_GRAPH::section_bit(2) | top_blc);
}

TEST_P(GENERATED, DesignModelsItsChannelsAndTheAutoInsertedElements) {
    auto part = synth_make_xcvr_device(shape());
    part->make_current();
    const synth_xcvr::FAMILY_TABLE& t = part->table;
    CDB_NETLIST_BUILDER design;
    design.atom("tx0", t.tx_buf);
    design.atom("rx0", t.rx_buf);

    hssi_get_util()->init(&part->device.device(), &design.netlist(), 1, true, false);
    const HSSI_DEVICE_INFO* info = hssi_get_util()->get_device_info();
    ELEMENTS unmodelled(info->unmodelled_hssi_elements().begin(), info->unmodelled_hssi_elements().end());
    ELEMENTS expected = info->section_element_set(2);
    for (DEV_ELEMENT_ENUM e : {t.tx_buf, t.rx_buf, t.pma_aux, t.pm_uc}) expected.erase(e);
    EXPECT_EQ(unmodelled, expected);
}

INSTANTIATE_TEST_SUITE_P(Families, GENERATED,
                         ::testing::Values(SYNTH_XCVR_FAMILY::ZB, SYNTH_XCVR_FAMILY::ZC, SYNTH_XCVR_FAMILY::ZE),
                         CASE_NAME());

}  // namespace

}  // namespace hssi_device_info_generated_test
