// Device families: each family belongs to a base family (the family of its silicon) and has a
// user-visible name. A family that was never described (dev_family_manager_testing.h) is its own
// base family.
#pragma once

#include "platform/dev/dev_enums.h"

#include <string>

class DEV_FAMILY_MANAGER {
public:
    DEV_FAMILY_ENUM get_base_family_enum(DEV_FAMILY_ENUM family) const;
    // "" for a family that was never described.
    std::string get_user_string_name(DEV_FAMILY_ENUM family) const;
};
