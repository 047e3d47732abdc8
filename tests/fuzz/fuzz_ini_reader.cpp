// Fuzzes the host's ini reader against the stand-in configuration's: whatever the text, the host reads
// switches with names (never blank, never padded by the facility's rule of blanks) and warnings, and the
// switch facility, reading the same text, holds the value the host shows for every switch, since the log
// must show what the plug-in reads. Anything that escapes, a crash or a disagreement is a finding.
#include "host/host_error.h"
#include "host/host_ini.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    HOST_INI ini;
    try {
        ini = host_parse_ini(text, "fuzz.ini", {}, host_plugin_switch_names());
    } catch (const HOST_INPUT_ERROR&) {
        return 0;
    }
    for (const HOST_INI_SWITCH& value : ini.in_effect) {
        if (value.name.empty() || value.name != cfg_trim(value.name)) std::abort();
    }
    // The facility drops a byte-order mark the host's file reader drops before the text gets here; a
    // name cut short by a NUL cannot be asked for.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) return 0;
    cfg_load_text(text);
    for (const HOST_INI_SWITCH& value : ini.in_effect) {
        if (value.name.find('\0') != std::string::npos) continue;
        if (cfg_is_on(value.name.c_str(), !value.on) != value.on) std::abort();
    }
    return 0;
}
