#include "platform_fixtures/synth/synth_xcvr_hip_sites.h"

#include "platform/dev/dev_die_info_testing.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

namespace {

// The die's block bool that marks a hard IP able to configure the device (CvP).
constexpr int DIE_BLOCK_BOOL_CVP_CAPABLE = 6;

}  // namespace

void synth_add_xcvr_hip_sites(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZB || part.strips.empty()) return;
    const DEV_GLOBAL_ID hip = part.strips.front().hard_ip;
    if (hip != DEV_ILLEGAL_GLOBAL_ID)
        dev_die_info_set_bool_data(part.device.die_info(), hip, DIE_BLOCK_BOOL_CVP_CAPABLE, true);
}
