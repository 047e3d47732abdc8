#include "platform_fixtures/synth/synth_ze_soc_hps.h"

#include "platform/dev/dsym_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

using namespace synth_xcvr;

namespace {

// The user clock goes to a global clock first, to a regional one when no global is left.
constexpr CDB_CLKBUF_CLOCK_TYPE_ENUM GLOBAL_CLOCK = static_cast<CDB_CLKBUF_CLOCK_TYPE_ENUM>(1);
constexpr CDB_CLKBUF_CLOCK_TYPE_ENUM REGIONAL_CLOCK = static_cast<CDB_CLKBUF_CLOCK_TYPE_ENUM>(2);
constexpr int USER_CLOCK_PRIORITY = 60;

}  // namespace

void synth_describe_ze_soc_hps_type(SYNTH_DEVICE& device) {
    device.define_block_type(SOC_HPS).output(OPORT_HPS_USER_CLOCK, 1, UNROUTED);
    dsym_register_element(static_cast<uint16_t>(SOC_HPS), "SOC_HPS");
}

void synth_add_ze_soc_hps_data(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZE) return;
    HINF_CORE_CLOCK_DESC& clocks = part.device_data.m_core_clock;
    clocks.m_auto_promoted_clock_oports.push_back({SOC_HPS,
                                                   static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_HPS_USER_CLOCK),
                                                   0,
                                                   USER_CLOCK_PRIORITY,
                                                   {GLOBAL_CLOCK, REGIONAL_CLOCK}});
    clocks.m_uses_port_type_promotion = true;
}
