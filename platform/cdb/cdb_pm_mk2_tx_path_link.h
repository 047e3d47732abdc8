// The link path of an MK2 PMA TX buffer atom (its enum parameter 4768). The values are the
// database's; their names ("lr" among them) come from the template library's translator
// (vtl_enum_translator.h), which synthetic designs and tests fill.
#pragma once

#include "platform/vtl/vtl_enum_translator.h"

#include <cstdint>

enum CDB_PM_MK2_TX_PATH_LINK_ENUM : int32_t {};

template <> VTL_ENUM_TRANSLATOR<CDB_PM_MK2_TX_PATH_LINK_ENUM>& VTL_ENUM_TRANSLATOR<CDB_PM_MK2_TX_PATH_LINK_ENUM>::get();
