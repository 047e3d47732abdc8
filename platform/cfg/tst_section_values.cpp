/*
 * Keeps string values in one process-wide map keyed by section and key together, so one key can
 * hold different values in different sections. Setting a pair again overwrites it.
 */
#include "platform/cfg/tst_section_values.h"

#include "platform/cfg/tst_section_values_testing.h"

#include <map>
#include <utility>

namespace {

std::map<std::pair<std::string, std::string>, std::string>& section_values() {
    static std::map<std::pair<std::string, std::string>, std::string> values;
    return values;
}

}  // namespace

bool tst_get_value(const std::string& section, const std::string& key, std::string* value) {
    auto it = section_values().find({section, key});
    if (it == section_values().end()) return false;
    // A null `value` makes the call a plain test of whether the pair exists.
    if (value != nullptr) *value = it->second;
    return true;
}

void tst_set_value(const std::string& section, const std::string& key, const std::string& value) {
    section_values()[{section, key}] = value;
}

size_t tst_section_value_count(const std::string& section) {
    size_t count = 0;
    // Walks the entries of every section, not just the one asked for.
    for (const auto& [key, value] : section_values()) count += key.first == section ? 1 : 0;
    return count;
}
