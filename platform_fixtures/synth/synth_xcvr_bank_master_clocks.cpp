/*
 * Cross-connects the PLL groups within a bank by linking each group's LC PLL and fPLL clock
 * outputs to the master CGB inputs of the groups that for_bank_neighbours passes back, using
 * blocks the strips must already hold.
 */
#include "platform_fixtures/synth/synth_xcvr_bank_master_clocks.h"

#include "platform_fixtures/synth/synth_xcvr_device.h"

using namespace synth_xcvr;

void synth_add_xcvr_bank_master_clocks(SYNTH_XCVR_DEVICE& part) {
    SYNTH_DEVICE& dev = part.device;
    auto link = [&dev](DEV_GLOBAL_ID from, DEV_GLOBAL_ID to) { dev.connect_if_present(from, to); };
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        const size_t channels = strip.channels.size();
        for (size_t g = 0; g < strip.master_cgbs.size(); ++g) {
            for_bank_neighbours(g, strip.master_cgbs.size(), channels, [&](size_t other) {
                const DEV_GLOBAL_ID master_in = dev.iport_re(strip.master_cgbs[other], IPORT_MASTER_CGB_CLOCK);
                // The loop counts master CGBs, so the index is checked against each PLL list
                // before use.
                if (g < strip.lc_plls.size()) link(dev.oport_re(strip.lc_plls[g], OPORT_PLL_CLOCK), master_in);
                if (g < strip.fplls.size())
                    for (int bit = 0; bit < 2; ++bit)
                        link(dev.oport_re(strip.fplls[g], OPORT_PLL_CLOCK, bit), master_in);
            });
        }
    }
}
