// The internal error of an operation that has no variant for the flow's base family.
#pragma once

#include "platform/dev/dev_enums.h"

// Reports "Unsupported base family <base> for user family <user>" (the families' user-visible names)
// from the caller's source file and line; the process stops.
[[noreturn]] void hssi_unsupported_base_family(DEV_FAMILY_ENUM base_family, DEV_FAMILY_ENUM user_family,
                                               const char* file, int line);

#define HSSI_UNSUPPORTED_BASE_FAMILY(base_family, user_family)                                                         \
    hssi_unsupported_base_family((base_family), (user_family), __FILE__, __LINE__)
