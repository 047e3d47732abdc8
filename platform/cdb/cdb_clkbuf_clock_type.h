// The clock networks a clock may be promoted onto, as a clock buffer's enum parameter 42 and the
// core-clock periphery module's preferred clock types give them. The values are the database's; in
// a list of preferred clock types the value -1 stands for no global clock at all (the net may stay
// on non-global routing).
#pragma once

#include <cstdint>

enum CDB_CLKBUF_CLOCK_TYPE_ENUM : int32_t {};
inline constexpr CDB_CLKBUF_CLOCK_TYPE_ENUM CDB_CLKBUF_NO_GLOBAL_CLOCK = static_cast<CDB_CLKBUF_CLOCK_TYPE_ENUM>(-1);
// The stand-in's networks, widest first.
inline constexpr CDB_CLKBUF_CLOCK_TYPE_ENUM CDB_CLKBUF_GLOBAL_CLOCK = static_cast<CDB_CLKBUF_CLOCK_TYPE_ENUM>(1);
inline constexpr CDB_CLKBUF_CLOCK_TYPE_ENUM CDB_CLKBUF_REGIONAL_CLOCK = static_cast<CDB_CLKBUF_CLOCK_TYPE_ENUM>(2);
inline constexpr CDB_CLKBUF_CLOCK_TYPE_ENUM CDB_CLKBUF_PERIPHERY_CLOCK = static_cast<CDB_CLKBUF_CLOCK_TYPE_ENUM>(3);
