#include "platform_fixtures/synth/synth_xcvr_te_test.h"

#include "platform/dev/dev_die_info_testing.h"
#include "platform/dev/dsym.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_core_reach.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <string>

using namespace synth_xcvr;

namespace {

// The blocks' places beside channel 0's own blocks, past every slot the other generators use.
constexpr int Z_ADAPTER = 30;
constexpr int Z_TX_CGB = 31;
constexpr int Z_AUX_TOP = 32;
constexpr int Z_AUX_BOTTOM = 33;

// The IP types of the auxiliary test blocks, by which the netlist preparation counts their atoms.
constexpr const char* AUX_TOP_IP_TYPE = "HSSI_AUX_TOP";
constexpr const char* AUX_BOTTOM_IP_TYPE = "HSSI_AUX_BOT";

// The core-fabric track that drives the adapter block's core input, clear of the tracks of the strip's
// channels and hard IP (synth_xcvr_device.cpp).
constexpr size_t CORE_TRACK_OFFSET = 995;

DEV_GLOBAL_ID place(SYNTH_XCVR_DEVICE& part, int x, int y, int z, const std::string& ip_type) {
    const DEV_GLOBAL_ID block = part.device.add_block(synth::TE_TEST_ATOM, x, y, z);
    dev_die_info_set_string_data(part.device.die_info(), block, synth::DIE_STRING_MAPPED_ELEMENT, ip_type);
    return block;
}

std::string name_of(DEV_ELEMENT_ENUM element) { return dsym_enum_to_string(element, DSYM_STRING_NAME); }

// The core reaches the adapter block as it reaches a channel's adapter: a core RE, then a core-interface RE
// on the strip's interface.
void route_adapter(SYNTH_XCVR_DEVICE& part, const SYNTH_XCVR_STRIP& strip, DEV_GLOBAL_ID block) {
    SYNTH_DEVICE& dev = part.device;
    const auto [boundary, core] = synth_add_xcvr_core_crossing(part, strip);
    dev.chain({synth_xcvr_fabric_re(part, static_cast<size_t>(strip.index) * 1000 + CORE_TRACK_OFFSET), core, boundary,
               dev.iport_re(block, IPORT_PLD_ADAPT_CORE)});
    dev.connect_if_present(dev.oport_re(block, OPORT_PLD_ADAPT_MUX),
                           dev.iport_re(strip.channels.front().tx_buf, IPORT_TX_DATA_IN));
}

void route_tx_cgb(SYNTH_XCVR_DEVICE& part, const SYNTH_XCVR_STRIP& strip, DEV_GLOBAL_ID block) {
    SYNTH_DEVICE& dev = part.device;
    if (!strip.lc_plls.empty()) {
        dev.connect_if_present(dev.oport_re(strip.lc_plls.front(), OPORT_PLL_CLOCK),
                               dev.iport_re(block, IPORT_TX_CGB_CLOCK, 0));
    }
    if (!strip.fplls.empty()) {
        for (int bit = 0; bit < 2; ++bit)
            dev.connect_if_present(dev.oport_re(strip.fplls.front(), OPORT_PLL_CLOCK, bit),
                                   dev.iport_re(block, IPORT_TX_CGB_CLOCK, 1));
    }
    dev.connect_if_present(dev.oport_re(block, OPORT_CGB_CLOCK),
                           dev.iport_re(strip.channels.front().tx_buf, IPORT_TX_CGB_CLOCK_IN));
}

}  // namespace

void synth_describe_te_test_type(SYNTH_DEVICE& device) {
    device.define_block_type(synth::TE_TEST_ATOM)
        .input(IPORT_PLD_ADAPT_CORE, 1, synth::HSSI_IPORT_RE)
        .output(OPORT_PLD_ADAPT_MUX, 1, synth::HSSI_OPORT_RE)
        .input(IPORT_TX_CGB_CLOCK, 2, synth::HSSI_IPORT_RE)
        .output(OPORT_CGB_CLOCK, 1, synth::HSSI_OPORT_RE);
}

void synth_place_xcvr_te_test_blocks(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family == SYNTH_XCVR_FAMILY::ZE || part.strips.empty()) return;
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        if (strip.channels.empty()) continue;
        const DEV_GLOBAL_ID adapter = place(part, strip.x, strip.y0, Z_ADAPTER, name_of(part.table.pld_adapt_tx));
        const DEV_GLOBAL_ID tx_cgb = place(part, strip.x, strip.y0, Z_TX_CGB, name_of(part.table.tx_cgb));
        if (strip.pma_aux != DEV_ILLEGAL_GLOBAL_ID) {
            place(part, strip.x, strip.y0, Z_AUX_TOP, AUX_TOP_IP_TYPE);
            place(part, strip.x, strip.y0, Z_AUX_BOTTOM, AUX_BOTTOM_IP_TYPE);
        }
        route_adapter(part, strip, adapter);
        route_tx_cgb(part, strip, tx_cgb);
    }
}
