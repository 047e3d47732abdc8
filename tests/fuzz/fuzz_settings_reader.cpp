// Fuzzes the settings reader over the zb example's design and a generated ZB part: whatever the
// text, it ends in assignments or in the one bad-input error (HOST_INPUT_ERROR); anything else that
// escapes, or a crash (Tcl's parser running out of stack included), is a finding.
#include "host/host_design_reader.h"
#include "host/host_error.h"
#include "host/host_pins.h"
#include "host/host_settings_reader.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"

#include <tcl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {
SYNTH_XCVR_DEVICE* g_part = nullptr;
HOST_PINS* g_pins = nullptr;
HOST_DESIGN* g_design = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    Tcl_FindExecutable((*argv)[0]);
    g_part = synth_make_xcvr_device({.family = SYNTH_XCVR_FAMILY::ZB}).release();
    synth_add_xcvr_pads(*g_part);
    g_part->make_current();
    g_pins = new HOST_PINS(host_pins_of(*g_part));
    g_design = host_read_design(GXLINK_FUZZ_DESIGN, {&g_part->device.device(), "ZB", ""}).release();
    host_register_design_instances(*g_design);
    pflow_env_set_netlist(*PFLOW_ENV::get(), &g_design->netlist());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    acf_manager_clear(ACF_MANAGER::get());
    try {
        host_parse_settings(text, "settings file 'fuzz.vsf'", *g_pins, *g_design);
    } catch (const HOST_INPUT_ERROR&) {
    }
    return 0;
}
