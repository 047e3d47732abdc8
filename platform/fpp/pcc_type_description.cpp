/*
 * Keeps a process-wide table from placer type to readable text, with the type's own name as the
 * fallback.
 */
#include "platform/fpp/pcc_type_description.h"

#include <unordered_map>

namespace {
std::unordered_map<FPP_SYMBOL, std::string>& descriptions() {
    static std::unordered_map<FPP_SYMBOL, std::string> table;
    return table;
}
}  // namespace

void pcc_translator_set_type_description(FPP_SYMBOL type, const std::string& description) {
    if (!type.is_null()) descriptions()[type] = description;
}

std::string pcc_translator_type_description(FPP_SYMBOL type) {
    if (type.is_null()) return "";
    // Uses find so that a query adds no entry; a stored empty description is returned as empty,
    // not replaced by the name.
    auto it = descriptions().find(type);
    return it != descriptions().end() ? it->second : std::string(type.cname());
}
