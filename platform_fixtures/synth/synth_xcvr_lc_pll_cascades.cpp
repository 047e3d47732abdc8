/*
 * Cross-connects the two LC PLLs of a bank: each in turn is the source and its partner the sink,
 * and each output reaches its input through a clock RE of its own.
 */
#include "platform_fixtures/synth/synth_xcvr_lc_pll_cascades.h"

#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <utility>
#include <vector>

using namespace synth_xcvr;

void synth_add_xcvr_lc_pll_cascades(SYNTH_XCVR_DEVICE& part) {
    SYNTH_DEVICE& dev = part.device;
    constexpr size_t GROUPS_PER_BANK = BANK_CHANNELS / PLL_GROUP_CHANNELS;
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        const std::vector<DEV_GLOBAL_ID>& plls = strip.lc_plls;
        for (size_t g = 0; g < plls.size(); ++g) {
            // The bank's other PLL group: the one beside g in its pair.
            const size_t other = g % GROUPS_PER_BANK == 0 ? g + 1 : g - 1;
            // With two groups per bank and three PLLs, g = 2 looks for index 3, past the end, and
            // gets no cascade.
            if (other >= plls.size() || plls[g] == DEV_ILLEGAL_GLOBAL_ID || plls[other] == DEV_ILLEGAL_GLOBAL_ID)
                continue;
            // The ports come first, as the lookups by oport_re and iport_re below need their REs.
            dev.add_late_port_res(plls[g]);
            dev.add_late_port_res(plls[other]);
            const int y = strip.y0 + static_cast<int>(PLL_GROUP_CHANNELS * g + 1);
            for (const auto& [output, input] : {std::pair{OPORT_PLL_CASCADE_1, IPORT_PLL_CASCADE_A},
                                                std::pair{OPORT_PLL_CASCADE_2, IPORT_PLL_CASCADE_B}}) {
                const DEV_GLOBAL_ID line = dev.add_re(synth::HSSI_CLOCK_RE, strip.x, y);
                dev.connect_if_present(dev.oport_re(plls[g], output), line);
                dev.connect_if_present(line, dev.iport_re(plls[other], input));
            }
        }
    }
}
