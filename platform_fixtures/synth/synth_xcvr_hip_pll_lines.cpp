/*
 * Joins the hard-IP clock outputs of a strip's first LC PLLs to one shared input of its hard IP.
 */
#include "platform_fixtures/synth/synth_xcvr_hip_pll_lines.h"

#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <algorithm>

using namespace synth_xcvr;

void synth_add_xcvr_hip_pll_lines(SYNTH_XCVR_DEVICE& part) {
    SYNTH_DEVICE& dev = part.device;
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        // This runs before the hard-IP check, so LC PLLs get their late ports even in a strip
        // without one.
        for (DEV_GLOBAL_ID pll : strip.lc_plls)
            if (pll != DEV_ILLEGAL_GLOBAL_ID) dev.add_late_port_res(pll);
        if (strip.hard_ip == DEV_ILLEGAL_GLOBAL_ID) continue;
        dev.add_late_port_res(strip.hard_ip);
        const DEV_GLOBAL_ID hip_in = dev.iport_re(strip.hard_ip, IPORT_HIP_PLL_CLOCK);
        // The groups at the hard IP's channels: one group a three channels from the strip's first.
        const size_t served = std::min(strip.channels.size(), static_cast<size_t>(HIP_CHANNELS));
        // A group counts if its first channel is served: with 8 served channels and groups of
        // three, groups 0, 1 and 2 (channels 0, 3, 6) connect and group 3 (channel 9) does not.
        for (size_t g = 0; g < strip.lc_plls.size() && PLL_GROUP_CHANNELS * g < served; ++g) {
            const DEV_GLOBAL_ID pll_out = dev.oport_re(strip.lc_plls[g], OPORT_PLL_HIP_CLOCK);
            dev.connect_if_present(pll_out, hip_in);
        }
    }
}
