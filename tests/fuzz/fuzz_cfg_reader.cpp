// Fuzzes the stand-in configuration's ini reader: whatever the text, reading it and then asking for
// the switches it names (and for names it does not hold) must end in an answer; a crash, a leak or
// undefined behaviour is a finding.
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    cfg_load_text(text);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t eq = line.find('=');
        cfg_is_on(line.substr(0, eq).c_str());
        cfg_is_on(line.c_str(), true);
    }
    cfg_is_on("");
    cfg_is_on("hssi_debug_msg", true);
    return 0;
}
