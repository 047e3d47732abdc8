/*
 * Translates enum values to names and back through two maps per enum type, one for each direction.
 * The setters and the translator reach the same maps through names(), so a name is known to every
 * later look-up in the process. Without a match, both directions fall back to decimal text.
 */
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_enum_translator_testing.h"

#include <cerrno>
#include <cstdlib>
#include <map>

namespace {

template <typename ENUM> struct NAMES {
    std::map<long, std::string> by_value;
    std::map<std::string, long> by_name;
};

// One table exists per ENUM, built on first use, so names can be registered from another file's
// static initialisation.
template <typename ENUM> NAMES<ENUM>& names() {
    static NAMES<ENUM> table;
    return table;
}

}  // namespace

template <typename ENUM> std::string DEV_ENUM_TRANSLATOR<ENUM>::to_string(ENUM value) {
    const auto& table = names<ENUM>();
    auto it = table.by_value.find(static_cast<long>(value));
    return it != table.by_value.end() ? it->second : std::to_string(static_cast<long>(value));
}

template <typename ENUM> bool DEV_ENUM_TRANSLATOR<ENUM>::to_enum(const std::string& name, ENUM& value) {
    const auto& table = names<ENUM>();
    auto it = table.by_name.find(name);
    // Registered names go first: if "12" names value 5, it reads as 5 and not as 12.
    if (it != table.by_name.end()) {
        value = static_cast<ENUM>(it->second);
        return true;
    }
    // strtol would read an empty text as 0 and stop at its end, which the check below would
    // accept.
    if (name.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would reject
    // a good number.
    errno = 0;
    const long number = std::strtol(name.c_str(), &end, 10);
    // The whole text must be a number: "12" converts, "12x" stops at the x and fails, with value
    // left unchanged.
    if (errno != 0 || end == nullptr || *end != '\0') return false;
    value = static_cast<ENUM>(number);
    return true;
}

// The builder (dev_enum_translator_testing.h) stays beside the table it fills.
template <typename ENUM> void dev_enum_translator_set_name(ENUM value, const std::string& name) {
    auto& table = names<ENUM>();
    table.by_value[static_cast<long>(value)] = name;
    table.by_name[name] = static_cast<long>(value);
}

template <typename ENUM> void dev_enum_translator_add_name(ENUM value, const std::string& name) {
    // Only the name-to-value map changes, so to_string is unaffected.
    names<ENUM>().by_name[name] = static_cast<long>(value);
}

// The template bodies live in this file, so another enum needs its own instantiation here to link.
template class DEV_ENUM_TRANSLATOR<DEV_PIN_BOOL_DATA_ENUM>;
template class DEV_ENUM_TRANSLATOR<DEV_POWER_SUPPLY_ENUM>;
template class DEV_ENUM_TRANSLATOR<DEV_POWER_REGION_ENUM>;
template class DEV_ENUM_TRANSLATOR<DEV_IO_STANDARD_ENUM>;
template void dev_enum_translator_set_name<DEV_PIN_BOOL_DATA_ENUM>(DEV_PIN_BOOL_DATA_ENUM, const std::string&);
template void dev_enum_translator_set_name<DEV_POWER_SUPPLY_ENUM>(DEV_POWER_SUPPLY_ENUM, const std::string&);
template void dev_enum_translator_set_name<DEV_POWER_REGION_ENUM>(DEV_POWER_REGION_ENUM, const std::string&);
template void dev_enum_translator_set_name<DEV_IO_STANDARD_ENUM>(DEV_IO_STANDARD_ENUM, const std::string&);
template void dev_enum_translator_add_name<DEV_POWER_SUPPLY_ENUM>(DEV_POWER_SUPPLY_ENUM, const std::string&);
template void dev_enum_translator_add_name<DEV_POWER_REGION_ENUM>(DEV_POWER_REGION_ENUM, const std::string&);
