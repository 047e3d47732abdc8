// Enumerations of atom parameters that the plug-in reads as enum values through the configurable-atom
// interface: the clock type of a clock buffer and the silicon revision of an atom.
#pragma once

#include "platform/vtl/vtl_enum_translator.h"

#include <cstdint>

// Clock networks a clock may be promoted onto (parameter 42 of a clock buffer). Values are the
// database's; in a list of preferred clock types the value -1 stands for no global clock at all.
enum CDB_CLKBUF_CLOCK_TYPE_ENUM : int32_t {};
inline constexpr CDB_CLKBUF_CLOCK_TYPE_ENUM CDB_CLKBUF_NO_GLOBAL_CLOCK = static_cast<CDB_CLKBUF_CLOCK_TYPE_ENUM>(-1);

// Silicon revisions (parameter 628). Their names come from the template library's translator, which
// synthetic designs and tests fill.
enum CDB_SILICON_REV_ENUM : int32_t {};

template <> VTL_ENUM_TRANSLATOR<CDB_SILICON_REV_ENUM>& VTL_ENUM_TRANSLATOR<CDB_SILICON_REV_ENUM>::get();
