// Enumerated parameters of transceiver atoms whose values the checks read as their names: the
// function mode of a transceiver block (parameter 16931) and of an N-Tile block (parameter 30798),
// and the xN clock-source selection of a TX CGB (parameter 16171). The values are the database's;
// their names come from the template library's translator (vtl_enum_translator.h), which synthetic
// designs and tests fill.
#pragma once

#include "platform/vtl/vtl_enum_translator.h"

#include <cstdint>

enum CDB_M3XCVR_FUNC_MODE_ENUM : int32_t {};
enum CDB_Y4410C_FUNC_MODE_ENUM : int32_t {};
enum CDB_PM_CGB_XN_CLOCK_SOURCE_SEL_ENUM : int32_t {};

template <> VTL_ENUM_TRANSLATOR<CDB_M3XCVR_FUNC_MODE_ENUM>& VTL_ENUM_TRANSLATOR<CDB_M3XCVR_FUNC_MODE_ENUM>::get();
template <> VTL_ENUM_TRANSLATOR<CDB_Y4410C_FUNC_MODE_ENUM>& VTL_ENUM_TRANSLATOR<CDB_Y4410C_FUNC_MODE_ENUM>::get();
template <>
VTL_ENUM_TRANSLATOR<CDB_PM_CGB_XN_CLOCK_SOURCE_SEL_ENUM>&
VTL_ENUM_TRANSLATOR<CDB_PM_CGB_XN_CLOCK_SOURCE_SEL_ENUM>::get();
