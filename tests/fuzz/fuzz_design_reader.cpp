// Fuzzes the design reader: whatever the text, it ends in a design or in the one bad-input error
// (HOST_INPUT_ERROR); anything else that escapes, or a crash, is a finding.
#include "host/host_design_reader.h"
#include "host/host_error.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {
SYNTH_XCVR_DEVICE* g_part = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_part = synth_make_xcvr_device({.family = SYNTH_XCVR_FAMILY::ZB}).release();
    g_part->make_current();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        host_parse_design(text, "design file 'fuzz.json'", "fuzz", {&g_part->device.device(), "ZB", ""});
    } catch (const HOST_INPUT_ERROR&) {
    }
    return 0;
}
