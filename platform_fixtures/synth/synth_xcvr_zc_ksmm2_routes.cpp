/*
 * Gives each LC PLL group of a ZC part an interface block and one route from its output, which
 * fans out to the group's LC PLL and master CGB. The strips must already list those blocks, since
 * the loops read them to find what to connect.
 */
#include "platform_fixtures/synth/synth_xcvr_zc_ksmm2_routes.h"

#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_ksmm2_clusters.h"

using namespace synth_xcvr;

namespace {

// Beside the strip's fPLL select adapter (sub-location 8 of the strip's first row), one row a group.
constexpr int INTERFACE_SUBLOCATION = 9;

}  // namespace

void synth_place_zc_ksmm2_interfaces(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZC) return;
    SYNTH_DEVICE& dev = part.device;
    for (SYNTH_XCVR_STRIP& strip : part.strips) {
        const int column = strip.index % 2 == 1 ? strip.x - 3 : strip.x + 3;
        for (size_t g = 0; g < strip.lc_plls.size(); ++g) {
            const int y = strip.y0 + static_cast<int>(PLL_GROUP_CHANNELS * g);
            // An interface already listed for the group is reused. Otherwise the push lands at
            // index g, as g rises by one from 0, so the lookup below stays in range.
            if (g >= strip.ksmm2_interfaces.size())
                strip.ksmm2_interfaces.push_back(
                    dev.add_block(SECOND_KSMM_INTERFACE, column, y, INTERFACE_SUBLOCATION));
            const DEV_GLOBAL_ID ksmm = strip.ksmm2_interfaces[g];
            dev.add_late_port_res(ksmm);
            const DEV_GLOBAL_ID route = dev.add_re(synth::HSSI_ROUTE_RE, column, y, ksmm);
            dev.connect(dev.oport_re(ksmm, OPORT_KSMM), route);
            for (const std::vector<DEV_GLOBAL_ID>* blocks : {&strip.lc_plls, &strip.master_cgbs}) {
                // A group without a master CGB, or with an illegal id in either list, skips that
                // block but keeps its interface and route.
                if (g >= blocks->size() || (*blocks)[g] == DEV_ILLEGAL_GLOBAL_ID) continue;
                dev.add_late_port_res((*blocks)[g]);
                const DEV_GLOBAL_ID input = dev.iport_re((*blocks)[g], IPORT_KSMM);
                dev.connect_if_present(route, input);
                // The strip's first-generation interfaces reconfigure these blocks too.
                dev.connect_if_present(dev.oport_re(strip.ksmm, OPORT_KSMM), input);
                // The interfaces of all the strip's groups, not just group g's, are joined to this
                // input.
                for (const SYNTH_XCVR_GROUP_BLOCKS& group : strip.group_blocks)
                    if (group.ksmm != DEV_ILLEGAL_GLOBAL_ID)
                        dev.connect_if_present(dev.oport_re(group.ksmm, OPORT_KSMM), input);
            }
        }
    }
}
