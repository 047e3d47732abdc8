/*
 * Adds the processor system's user clock to a ZE part, first as a block type with one unrouted
 * output, then as an automatically promoted clock in the device data. Both functions use the same
 * element and port constants, which ties the promotion entry to the described output.
 */
#include "platform_fixtures/synth/synth_ze_soc_hps.h"

#include "platform/cdb/cdb_clkbuf_clock_type.h"
#include "platform/dev/dsym_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

using namespace synth_xcvr;

namespace {

constexpr int USER_CLOCK_PRIORITY = 60;

}  // namespace

void synth_describe_ze_soc_hps_type(SYNTH_DEVICE& device) {
    device.define_block_type(SOC_HPS).output(OPORT_HPS_USER_CLOCK, 1, UNROUTED);
    dsym_register_element(static_cast<uint16_t>(SOC_HPS), "SOC_HPS");
}

void synth_add_ze_soc_hps_data(SYNTH_XCVR_DEVICE& part) {
    // Other families leave here with their device data untouched, so a caller need not test the
    // family first.
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZE) return;
    HINF_CORE_CLOCK_DESC& clocks = part.device_data.m_core_clock;
    // Appended, so entries already in the list remain. The order of the clock types in the last
    // field is the order of preference.
    clocks.m_auto_promoted_clock_oports.push_back({SOC_HPS,
                                                   static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_HPS_USER_CLOCK),
                                                   0,
                                                   USER_CLOCK_PRIORITY,
                                                   // A global clock first, a regional one when none is left.
                                                   {CDB_CLKBUF_GLOBAL_CLOCK, CDB_CLKBUF_REGIONAL_CLOCK}});
    clocks.m_uses_port_type_promotion = true;
}
