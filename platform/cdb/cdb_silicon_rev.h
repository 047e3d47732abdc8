// The silicon revision of an atom (its enum parameter 628). The values are the database's; their
// names come from the template library's translator (vtl_enum_translator.h), which synthetic designs
// and tests fill.
#pragma once

#include "platform/vtl/vtl_enum_translator.h"

#include <cstdint>

enum CDB_SILICON_REV_ENUM : int32_t {};

template <> VTL_ENUM_TRANSLATOR<CDB_SILICON_REV_ENUM>& VTL_ENUM_TRANSLATOR<CDB_SILICON_REV_ENUM>::get();
