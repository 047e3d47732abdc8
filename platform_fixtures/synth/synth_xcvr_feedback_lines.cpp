/*
 * Gives each master CGB a clock routing element of its own, joins the CGB's PLL output to it and
 * fans it out to the feedback inputs of the PLLs with the same group index, then records the same
 * path in the device data.
 */
#include "platform_fixtures/synth/synth_xcvr_feedback_lines.h"

#include "platform_fixtures/synth/synth_xcvr_device.h"

using namespace synth_xcvr;

void synth_add_xcvr_feedback_lines(SYNTH_XCVR_DEVICE& part) {
    SYNTH_DEVICE& dev = part.device;
    const FAMILY_TABLE& t = part.table;
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        for (size_t g = 0; g < strip.master_cgbs.size(); ++g) {
            const DEV_GLOBAL_ID master = strip.master_cgbs[g];
            dev.add_late_port_res(master);
            // The line stands at the group's middle channel: with groups of three, group 1 lands
            // on row y0 + 4.
            const DEV_GLOBAL_ID line =
                dev.add_re(synth::HSSI_CLOCK_RE, strip.x, strip.y0 + static_cast<int>(PLL_GROUP_CHANNELS * g + 1));
            dev.connect_if_present(dev.oport_re(master, OPORT_MASTER_CGB_PLL), line);
            for (const std::vector<DEV_GLOBAL_ID>* plls : {&strip.lc_plls, &strip.fplls}) {
                // A PLL list may be shorter than the master CGB list or hold an illegal id; that
                // PLL is passed over.
                if (g >= plls->size() || (*plls)[g] == DEV_ILLEGAL_GLOBAL_ID) continue;
                dev.add_late_port_res((*plls)[g]);
                dev.connect_if_present(line, dev.iport_re((*plls)[g], IPORT_PLL_FEEDBACK));
            }
        }
    }

    HINF_DEVICE_DATA_DESC& data = part.device_data;
    data.m_element_iports.push_back({t.master_cgb, {static_cast<DB_INPUT_PORT_TYPE>(IPORT_MASTER_CGB_CLOCK)}});
    for (DEV_ELEMENT_ENUM pll : {t.lc_pll, t.fpll}) {
        // An element of 0 is a role the family lacks, so it gets no feedback record.
        if (pll == 0) continue;
        data.m_pll_feedbacks[pll] = {static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_MASTER_CGB_PLL),
                                     {{static_cast<DB_INPUT_PORT_TYPE>(IPORT_PLL_FEEDBACK), 0}}};
    }
}
