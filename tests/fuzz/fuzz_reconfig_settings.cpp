// Feeds the reader of a channel's dynamic-reconfiguration settings file arbitrary text: parsing and
// the walk for the highest data rate must end in a rate or in 0. Any escaping exception, crash, leak
// or undefined behaviour is a finding.
#include "checker/hssi_reconfig_settings.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    nlohmann::json document;
    const bool parsed = hssi_parse_json_stream(in, document);
    // A failed parse leaves nothing behind for the walk.
    if (!parsed && !document.is_null()) std::abort();
    int32_t index = -1;
    const uint64_t rate = hssi_max_reconfig_datarate_of_document(document, "fuzz", "TX", &index);
    if (index < 0 || (rate == 0 && index != 0)) std::abort();
    return 0;
}
