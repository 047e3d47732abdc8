/*
 * Keeps the described families in one process-wide map that every DEV_FAMILY_MANAGER reads, since
 * the class itself holds no data.
 */
#include "platform/dev/dev_family_manager.h"
#include "platform/dev/dev_family_manager_testing.h"

#include <map>

namespace {

struct FAMILY_RECORD {
    DEV_FAMILY_ENUM base_family;
    std::string user_name;
};

std::map<int32_t, FAMILY_RECORD>& families() {
    static std::map<int32_t, FAMILY_RECORD> records;
    return records;
}

}  // namespace

DEV_FAMILY_ENUM DEV_FAMILY_MANAGER::get_base_family_enum(DEV_FAMILY_ENUM family) const {
    auto it = families().find(family);
    // The stored base is returned as it is, without looking up that family's own base in turn.
    return it != families().end() ? it->second.base_family : family;
}

std::string DEV_FAMILY_MANAGER::get_user_string_name(DEV_FAMILY_ENUM family) const {
    auto it = families().find(family);
    return it != families().end() ? it->second.user_name : std::string();
}

// The builder (dev_family_manager_testing.h) stays beside the records it fills.
void dev_family_manager_add_family(DEV_FAMILY_ENUM family, DEV_FAMILY_ENUM base_family, const std::string& user_name) {
    // Replaces the whole record, so both the base family and the name must be given again.
    families()[family] = FAMILY_RECORD{base_family, user_name};
}
