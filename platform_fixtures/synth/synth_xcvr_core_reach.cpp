/*
 * Creates a strip's routing elements at the core edge and sets up the KSMM control inputs that
 * have no route. The crossing's two REs come back unlinked, so the caller connects them. The two
 * control functions must cover the same ports and bits.
 */
#include "platform_fixtures/synth/synth_xcvr_core_reach.h"

#include "platform/dygr/dygr_place_info_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

DEV_GLOBAL_ID synth_xcvr_fabric_re(const SYNTH_XCVR_DEVICE& part, size_t n) {
    const size_t per_tile = static_cast<size_t>(part.shape.fabric_tracks) + 1;
    const size_t tiles = part.fabric.res.size() / per_tile;
    // Each tile holds one entry more than its tracks, and the last is never picked. With 4 tracks
    // and 6 tiles, n = 7 gives tile 1, track 3, index 8. The fabric must already be filled, or the
    // modulo divides by zero.
    return part.fabric.res[(n % tiles) * per_tile + n % static_cast<size_t>(part.shape.fabric_tracks)];
}

SYNTH_XCVR_CORE_CROSSING synth_add_xcvr_core_crossing(SYNTH_XCVR_DEVICE& part, const SYNTH_XCVR_STRIP& strip) {
    SYNTH_DEVICE& dev = part.device;
    const bool right = strip.index % 2 == 1;
    // Odd strips are on the right, so inward is towards lower x.
    const int boundary_x = right ? strip.x - 2 : strip.x + 2;
    dygr_blk_interfaces_info_set_interface_name(dygr_place_info_make_blk_interfaces_info(dev.place_info()), 1,
                                                boundary_x, strip.y0, right ? "HSSI_IF_R" : "HSSI_IF_L");
    const DEV_GLOBAL_ID boundary = dev.add_re(synth::HSSI_BOUNDARY_RE, boundary_x, strip.y0);
    const DEV_GLOBAL_ID core = dev.add_re(synth::CORE_ROUTE_RE, boundary_x, strip.y0);
    return {boundary, core};
}

void synth_describe_xcvr_ksmm_controls(SYNTH_BLOCK_TYPE& ksmm) {
    using namespace synth_xcvr;
    for (uint32_t port : IPORT_KSMM_CONTROLS) ksmm.input(port, port == IPORT_KSMM_ADDRESS ? 2 : 1, UNROUTED);
}

void synth_exempt_xcvr_ksmm_controls(HINF_DEVICE_DATA_DESC& data, DEV_ELEMENT_ENUM ksmm) {
    using namespace synth_xcvr;
    for (uint32_t port : IPORT_KSMM_CONTROLS)
        data.m_route_exempt_iports.insert(HINF_ELEMENT_IPORT_INFO(ksmm, static_cast<DB_INPUT_PORT_TYPE>(port), 0));
    // The loop exempts bit 0 only; the address is declared two bits wide.
    data.m_route_exempt_iports.insert(
        HINF_ELEMENT_IPORT_INFO(ksmm, static_cast<DB_INPUT_PORT_TYPE>(IPORT_KSMM_ADDRESS), 1));
}
