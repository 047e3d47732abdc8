/*
 * Gives each fPLL two more kinds of reference source: the RX clock outputs of its bank's channels,
 * through its select, and the clock outputs of the neighbouring fPLLs, directly. The strips must
 * already hold their channels, fPLLs and selects.
 */
#include "platform_fixtures/synth/synth_xcvr_cascade_lines.h"

#include "platform_fixtures/synth/synth_xcvr_device.h"

using namespace synth_xcvr;

void synth_add_xcvr_cascade_lines(SYNTH_XCVR_DEVICE& part) {
    SYNTH_DEVICE& dev = part.device;
    auto link = [&dev](DEV_GLOBAL_ID from, DEV_GLOBAL_ID to) { dev.connect_if_present(from, to); };
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        const size_t channels = strip.channels.size();
        for (size_t g = 0; g < strip.fplls.size(); ++g) {
            const BANK_SPAN bank = bank_of_group(g, channels);
            // The select list may be shorter than the fPLL list, hence the bound check.
            const DEV_GLOBAL_ID select =
                g < strip.fpll_refclk_selects.size() ? strip.fpll_refclk_selects[g] : DEV_ILLEGAL_GLOBAL_ID;
            // The late input gets its RE here, before the loop below looks that RE up as a link
            // target.
            if (select != DEV_ILLEGAL_GLOBAL_ID) dev.add_late_port_res(select);
            for (size_t c = bank.first; c < bank.end; ++c)
                link(dev.oport_re(strip.channels[c].pld_adapt_rx, OPORT_PLD_ADAPT_DCM),
                     dev.iport_re(select, IPORT_SELECT_PLD_CLOCK));
            // Both clock outputs of the fPLL, a rotation group, reach the other fPLLs of its bank.
            for_bank_neighbours(g, strip.fplls.size(), channels, [&](size_t other) {
                for (int bit = 0; bit < 2; ++bit)
                    link(dev.oport_re(strip.fplls[g], OPORT_PLL_CLOCK, bit),
                         dev.iport_re(strip.fplls[other], IPORT_PLL_REFCLK));
            });
        }
    }
}
