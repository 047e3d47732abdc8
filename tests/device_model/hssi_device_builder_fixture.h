// A hand-made transceiver corner for the device-builder tests: an RX and a TX block in a tile, the
// routing between them with a core-side input node, a core-side output node and a core-fabric RE,
// and device information filled member by member (no init), so that each test sees exactly the
// node flags it sets.
//
//   tx_out -> r0 -> r1 -> rx_in0          pld_in -> r1          r0 -> pld_out
//                    \-> rx_in1           r0 -> core -> r2 -> rx_in1
#pragma once

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_routing_graph.h"
#include "platform/dev/dsym.h"
#include "platform/dev/dsym_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/hssi_device_info_test_access.h"

#include <memory>

struct HSSI_BUILDER_FIXTURE {
    using ACCESS = HSSI_DEVICE_INFO_TEST_ACCESS;

    using GRAPH = HSSI_ROUTING_GRAPH;
    static constexpr uint32_t SECTION_0 = GRAPH::section_bit(0);
    static constexpr uint32_t SECTION_1 = GRAPH::section_bit(1);
    static constexpr uint32_t SECTION_2 = GRAPH::section_bit(2);
    static constexpr uint32_t SECTION_4 = GRAPH::section_bit(4);
    // Downstream of a transceiver output and upstream of an input (relevance condition 2), and the
    // other way round (condition 1).
    static constexpr uint32_t FROM_HSSI_OPORT = GRAPH::REACHABLE_BY_HSSI_OPORT | GRAPH::REACHABLE_BY_ANY_IPORT;
    static constexpr uint32_t TO_HSSI_IPORT = GRAPH::REACHABLE_BY_HSSI_IPORT | GRAPH::REACHABLE_BY_ANY_OPORT;

    HSSI_BUILDER_FIXTURE() {
        dsym_register_element(synth::RX_BUF_ZC, "RX_BUF_ZC");
        dsym_register_element(synth::TX_BUF_ZC, "TX_BUF_ZC");
        dsym_register_element(synth::HSSI_TILE, "HSSI_TILE");
        dsym_register_input_port_type(synth::IPORT_DATA_IN, "DATA_IN");
        dsym_register_output_port_type(synth::OPORT_DATA_OUT, "DATA_OUT");
        dev.define_re_element(synth::HSSI_OPORT_RE, synth::RE_TYPE_PERIPH_A);
        dev.define_re_element(synth::HSSI_IPORT_RE, synth::RE_TYPE_PERIPH_A);
        dev.define_re_element(synth::HSSI_ROUTE_RE, synth::RE_TYPE_PERIPH_A);
        dev.define_re_element(synth::HSSI_BOUNDARY_RE, synth::RE_TYPE_PERIPH_C);
        dev.define_re_element(synth::CORE_ROUTE_RE, synth::RE_TYPE_CORE_A);
        dev.define_block_type(synth::HSSI_TILE, /*hierarchical=*/true);
        dev.define_block_type(synth::TX_BUF_ZC).output(synth::OPORT_DATA_OUT, 1, synth::HSSI_OPORT_RE);
        dev.define_block_type(synth::RX_BUF_ZC).input(synth::IPORT_DATA_IN, 2, synth::HSSI_IPORT_RE);

        tile = dev.add_block(synth::HSSI_TILE, 3, 4);
        tx = dev.add_block(synth::TX_BUF_ZC, 3, 4, 0, tile);
        rx = dev.add_block(synth::RX_BUF_ZC, 3, 4, 1, tile);
        tx_out = dev.oport_re(tx, synth::OPORT_DATA_OUT);
        rx_in0 = dev.iport_re(rx, synth::IPORT_DATA_IN, 0);
        rx_in1 = dev.iport_re(rx, synth::IPORT_DATA_IN, 1);
        r0 = dev.add_re(synth::HSSI_ROUTE_RE, 3, 4, tile);
        r1 = dev.add_re(synth::HSSI_ROUTE_RE, 3, 4, tile);
        r2 = dev.add_re(synth::HSSI_ROUTE_RE, 3, 4, tile);
        pld_in = dev.add_re(synth::HSSI_BOUNDARY_RE, 2, 4);
        pld_out = dev.add_re(synth::HSSI_BOUNDARY_RE, 2, 4);
        core = dev.add_re(synth::CORE_ROUTE_RE, 1, 4);
        dev.chain({tx_out, r0, r1, rx_in0});
        dev.connect(r1, rx_in1).connect(pld_in, r1).connect(r0, pld_out);
        dev.chain({r0, core, r2, rx_in1});
        dev.make_current();
    }

    // Default flags: every node as the tagging passes would leave it.
    void set_default_flags() {
        flags = {
            {tx_out, SECTION_2 | GRAPH::BLOCK_OPORT_RE | FROM_HSSI_OPORT},
            {rx_in0, SECTION_2 | GRAPH::BLOCK_IPORT_RE | GRAPH::BUS_PORT_RE | TO_HSSI_IPORT},
            {rx_in1, SECTION_2 | GRAPH::BLOCK_IPORT_RE | GRAPH::BUS_PORT_RE | TO_HSSI_IPORT},
            {r0, SECTION_2 | FROM_HSSI_OPORT},
            {r1, SECTION_2 | FROM_HSSI_OPORT | TO_HSSI_IPORT},
            {r2, SECTION_4 | TO_HSSI_IPORT},
            {pld_in, GRAPH::PLD_TO_PERIPH_IPORT | TO_HSSI_IPORT},
            {pld_out, GRAPH::PERIPH_TO_PLD_OPORT | FROM_HSSI_OPORT},
            {core, SECTION_0 | SECTION_1 | FROM_HSSI_OPORT | TO_HSSI_IPORT},
        };
    }

    // The device data and device information from the description and the flags.
    HSSI_DEVICE_INFO& make_info(bool with_pld_routing = true) {
        if (flags.empty()) set_default_flags();
        data = std::make_unique<HINF_DEVICE_DATA>(desc);
        info = std::make_unique<HSSI_DEVICE_INFO>(&dev.device(), data.get(), with_pld_routing ? 1 : 0, false);
        ACCESS::section_block_types(*info)[2] = {synth::RX_BUF_ZC, synth::TX_BUF_ZC};
        for (const auto& [gid, bits] : flags) ACCESS::routing_graph(*info).add_node(gid, bits);
        ACCESS::routing_graph(*info).build();
        ACCESS::iport_re_info_array(*info) = {{rx_in0, rx, synth::IPORT_DATA_IN, 0},
                                              {rx_in1, rx, synth::IPORT_DATA_IN, 1}};
        ACCESS::oport_re_info_array(*info) = {{tx_out, tx, oport_symbol(synth::OPORT_DATA_OUT), 0}};
        return *info;
    }

    static uint32_t oport_symbol(uint32_t port_type) {
        return dsym_enum_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(port_type)).get().id();
    }
    HINF_ELEMENT_IPORT_INFO rx_iport(uint16_t index) const {
        return {synth::RX_BUF_ZC, static_cast<DB_INPUT_PORT_TYPE>(synth::IPORT_DATA_IN), index};
    }
    HINF_ELEMENT_OPORT_INFO tx_oport() const {
        return {synth::TX_BUF_ZC, static_cast<DB_OUTPUT_PORT_TYPE>(synth::OPORT_DATA_OUT), 0};
    }

    SYNTH_DEVICE dev;
    DEV_GLOBAL_ID tile, tx, rx, tx_out, rx_in0, rx_in1, r0, r1, r2, pld_in, pld_out, core;
    std::vector<std::pair<DEV_GLOBAL_ID, uint32_t>> flags;
    HINF_DEVICE_DATA_DESC desc;
    std::unique_ptr<HINF_DEVICE_DATA> data;
    std::unique_ptr<HSSI_DEVICE_INFO> info;
};
