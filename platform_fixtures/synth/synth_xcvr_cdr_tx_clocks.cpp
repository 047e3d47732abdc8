#include "platform_fixtures/synth/synth_xcvr_cdr_tx_clocks.h"

#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <algorithm>

using namespace synth_xcvr;

namespace {

bool lends_its_cdr_pll(size_t channel_in_bank) { return channel_in_bank == 1 || channel_in_bank == 4; }

}  // namespace

void synth_add_xcvr_cdr_tx_clocks(SYNTH_XCVR_DEVICE& part) {
    SYNTH_DEVICE& dev = part.device;
    // The device data names the x1 input among the TX CGB's clock inputs, behind which the CDR PLL rule looks
    // for the CDR PLLs that clock another channel's transmitter.
    part.device_data.m_tx_cgb_clock_iports = {{static_cast<DB_INPUT_PORT_TYPE>(IPORT_TX_CGB_X1), 0}};
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        const size_t channels = strip.channels.size();
        for (size_t c = 0; c < channels; ++c) {
            const DEV_GLOBAL_ID cdr = strip.channels[c].cdr_pll;
            if (!lends_its_cdr_pll(c % BANK_CHANNELS) || cdr == DEV_ILLEGAL_GLOBAL_ID) continue;
            const DEV_GLOBAL_ID clock = dev.oport_re(cdr, OPORT_CDR_CLOCK, 0);
            const size_t first = c / BANK_CHANNELS * BANK_CHANNELS;
            for (size_t t = first; t < std::min(channels, first + BANK_CHANNELS); ++t) {
                const DEV_GLOBAL_ID cgb = strip.channels[t].tx_cgb;
                if (cgb == DEV_ILLEGAL_GLOBAL_ID || clock == DEV_ILLEGAL_GLOBAL_ID) continue;
                const DEV_GLOBAL_ID x1 = dev.iport_re(cgb, IPORT_TX_CGB_X1, 0);
                if (x1 != DEV_ILLEGAL_GLOBAL_ID) dev.connect(clock, x1);
            }
        }
    }
}
