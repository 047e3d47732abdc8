// The clock select of a TX PLD adapter atom's first core clock (its enum parameter 15868). The values
// are the database's; their names come from the template library's translator (vtl_enum_translator.h),
// which synthetic designs and tests fill.
#pragma once

#include "platform/vtl/vtl_enum_translator.h"

#include <cstdint>

enum CDB_HDPLDADAPT_TX_CHNL_PLD_CLK1_SEL_ENUM : int32_t {};

template <>
VTL_ENUM_TRANSLATOR<CDB_HDPLDADAPT_TX_CHNL_PLD_CLK1_SEL_ENUM>&
VTL_ENUM_TRANSLATOR<CDB_HDPLDADAPT_TX_CHNL_PLD_CLK1_SEL_ENUM>::get();
