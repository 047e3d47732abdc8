// Fuzzes the option parser and the parser of an example's device.options: the text up to the first
// NUL is a device.options, each line after it one word of the command line (the examples folder of
// the sources comes first, so that the default example reads). Whatever the words, they end in options
// within the stated ranges or in the one bad-input error (HOST_INPUT_ERROR); anything else that
// escapes, or a crash, is a finding.
#include "host/host_error.h"
#include "host/host_options.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What every successful parse holds, whatever the words.
void check(const HOST_OPTIONS& options) {
    if (options.family != "ZB" && options.family != "ZC" && options.family != "ZE") std::abort();
    if (options.strips < 1 || options.strips > HOST_MAX_STRIPS) std::abort();
    if (options.channels < 1 || options.channels > HOST_MAX_CHANNELS) std::abort();
    if (options.fabric != 0 && (options.fabric < HOST_MIN_FABRIC || options.fabric > HOST_MAX_FABRIC)) std::abort();
    if (options.base_device < 0 || options.base_device > HOST_MAX_BASE_DEVICE) std::abort();
    if (options.base_family != 0 && options.base_family != 29 && options.base_family != 52) std::abort();
    if (options.tile.size() > HOST_MAX_TILE_NAME ||
        options.tile.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") != std::string::npos)
        std::abort();
    if (options.sip_tile < 0 || options.sip_tile > HOST_MAX_SIP_TILE) std::abort();
    for (const std::vector<int>* traits : {&options.part_traits, &options.device_traits})
        for (int trait : *traits)
            if (trait < 0 || trait > HOST_MAX_TRAIT) std::abort();
    for (const auto& [kind, count] : options.device_resources)
        if (kind < 0 || kind > HOST_MAX_DEVICE_RESOURCE || count < 0 || count > HOST_MAX_DEVICE_RESOURCE_COUNT)
            std::abort();
    for (const std::string& ini : options.ini) {
        const size_t eq = ini.find('=');
        if (eq == std::string::npos || ini.find_first_not_of(" \t\r\n") >= eq) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string device_options = input.substr(0, nul);

    try {
        HOST_OPTIONS options;
        host_apply_device_options(device_options, "fuzz", options);
        check(options);
    } catch (const HOST_INPUT_ERROR&) {
    }

    std::vector<std::string> args = {"--examples-dir", GXLINK_FUZZ_EXAMPLES};
    if (nul != std::string::npos) {
        const std::string words = input.substr(nul + 1);
        size_t start = 0;
        while (start <= words.size() && args.size() < 64) {
            size_t end = words.find('\n', start);
            if (end == std::string::npos) end = words.size();
            args.push_back(words.substr(start, end - start));
            start = end + 1;
        }
    }
    try {
        const HOST_OPTIONS options = host_parse_options(args);
        if (!options.help) {
            check(options);
            if (options.design.empty()) std::abort();  // an example, or the design given
        }
    } catch (const HOST_INPUT_ERROR&) {
    }
    return 0;
}
