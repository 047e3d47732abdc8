/*
 * Keeps speed and I/O standard names in two separate maps that the setters here fill, while part
 * names are read from the part records. Setting a name again replaces the earlier one.
 */
#include "platform/dev/dstr.h"
#include "platform/dev/dstr_testing.h"

#include "platform/dev/dev_part_manager_testing.h"

#include <map>

namespace {

// A function-local static is built on first use, so a setter called during another file's static
// initialization still finds a live map.
std::map<int32_t, std::string>& speed_names() {
    static std::map<int32_t, std::string> names;
    return names;
}

std::map<int32_t, std::string>& io_standard_names() {
    static std::map<int32_t, std::string> names;
    return names;
}

// Looks up with find instead of operator[], so asking for an unnamed value adds no entry.
std::string find(const std::map<int32_t, std::string>& names, int32_t value) {
    auto it = names.find(value);
    return it != names.end() ? it->second : std::string();
}

}  // namespace

std::string dstr_get_user_string(DEV_SPEED_ENUM speed) { return find(speed_names(), speed); }

std::string dstr_get_user_string(DEV_IO_STANDARD_ENUM io_standard) { return find(io_standard_names(), io_standard); }

std::string dstr_get_user_string(DEV_PART_ENUM part) {
    const DEV_PART_RECORD* record = dev_part_manager_find_part(part);
    return record != nullptr ? record->name : std::string();
}

// The builders (dstr_testing.h) stay beside the names they fill.
void dstr_set_user_string(DEV_SPEED_ENUM speed, const std::string& text) { speed_names()[speed] = text; }

void dstr_set_user_string(DEV_IO_STANDARD_ENUM io_standard, const std::string& text) {
    io_standard_names()[io_standard] = text;
}
