/*
 * Assembles a small transceiver device in dependency order: element types, block types with their
 * ports, placed blocks, free routing REs, then connections. The fixture lives on the heap, so the
 * device address stored by make_current stays valid when the pointer is returned.
 */
#include "platform_fixtures/synth/synth_fixtures.h"

#include "platform_fixtures/synth/synth_vocabulary.h"

std::unique_ptr<SYNTH_TX_RX_DEVICE> synth_make_tx_rx_device() {
    auto fixture = std::make_unique<SYNTH_TX_RX_DEVICE>();
    SYNTH_DEVICE& dev = fixture->device;
    // These come before the block types because output() and input() would otherwise define the
    // port elements themselves, without an RE type.
    dev.define_re_element(synth::HSSI_OPORT_RE, synth::RE_TYPE_PERIPH_A);
    dev.define_re_element(synth::HSSI_IPORT_RE, synth::RE_TYPE_PERIPH_A);
    dev.define_re_element(synth::HSSI_ROUTE_RE, synth::RE_TYPE_PERIPH_A);
    dev.define_re_element(synth::CORE_ROUTE_RE, synth::RE_TYPE_CORE_A);
    dev.define_block_type(synth::HSSI_TILE, /*hierarchical=*/true);
    dev.define_block_type(synth::TX_BUF_ZC).output(synth::OPORT_DATA_OUT, 1, synth::HSSI_OPORT_RE);
    dev.define_block_type(synth::RX_BUF_ZC).input(synth::IPORT_DATA_IN, 1, synth::HSSI_IPORT_RE);

    fixture->tile = dev.add_block(synth::HSSI_TILE, 1, 1);
    fixture->tx_block = dev.add_block(synth::TX_BUF_ZC, 1, 1, 0, fixture->tile);
    fixture->rx_block = dev.add_block(synth::RX_BUF_ZC, 1, 1, 1, fixture->tile);
    fixture->tx_out = dev.oport_re(fixture->tx_block, synth::OPORT_DATA_OUT);
    fixture->rx_in = dev.iport_re(fixture->rx_block, synth::IPORT_DATA_IN);
    for (DEV_GLOBAL_ID& gid : fixture->route) gid = dev.add_re(synth::HSSI_ROUTE_RE, 1, 1, fixture->tile);
    fixture->core = dev.add_re(synth::CORE_ROUTE_RE, 2, 1);

    dev.chain({fixture->tx_out, fixture->route[0], fixture->route[1], fixture->route[2], fixture->rx_in});
    // Adds a second path, leaving route[0] with two fan-outs and route[1] with two drivers.
    dev.chain({fixture->route[0], fixture->core, fixture->route[1]});
    dev.make_current();
    return fixture;
}
