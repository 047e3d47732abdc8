/*
 * Adds one clock line per bank of a strip and routes it from the master CGBs, to the neighbouring
 * lines and on to the TX CGBs' bonding inputs.
 */
#include "platform_fixtures/synth/synth_xcvr_xn_lines.h"

#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <algorithm>
#include <vector>

using namespace synth_xcvr;

void synth_add_xcvr_xn_lines(SYNTH_XCVR_DEVICE& part) {
    SYNTH_DEVICE& dev = part.device;
    auto link = [&dev](DEV_GLOBAL_ID from, DEV_GLOBAL_ID to) { dev.connect_if_present(from, to); };
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        const size_t channels = strip.channels.size();
        // Rounds up, so a partly filled bank counts: with six channels a bank, 8 channels give (8
        // + 5) / 6 = 2.
        const size_t banks = (channels + BANK_CHANNELS - 1) / BANK_CHANNELS;
        // One bank has no other to reach.
        if (banks < 2 || strip.master_cgbs.empty()) continue;
        std::vector<DEV_GLOBAL_ID> lines;
        for (size_t b = 0; b < banks; ++b)
            lines.push_back(dev.add_re(synth::HSSI_CLOCK_RE, strip.x, strip.y0 + static_cast<int>(b * BANK_CHANNELS)));
        for (size_t g = 0; g < strip.master_cgbs.size(); ++g)
            link(dev.oport_re(strip.master_cgbs[g], OPORT_CGB_CLOCK, 0), lines[3 * g / BANK_CHANNELS]);
        for (size_t b = 0; b + 1 < banks; ++b) {
            link(lines[b], lines[b + 1]);
            link(lines[b + 1], lines[b]);
        }
        for (size_t c = 0; c < channels; ++c)
            link(lines[c / BANK_CHANNELS], dev.iport_re(strip.channels[c].tx_cgb, IPORT_TX_CGB_BONDING, 0));
    }
}
