// The clock-network types a clock buffer can drive, as the core-clock periphery module ranks them
// for promotion. -1 in a list of preferred types means "no global clock": the net may stay on
// non-global routing.
#pragma once

enum CDB_CLKBUF_CLOCK_TYPE_ENUM : int {
    CDB_CLKBUF_NO_GLOBAL_CLOCK = -1,
    CDB_CLKBUF_GLOBAL_CLOCK = 0,
    CDB_CLKBUF_REGIONAL_CLOCK = 1,
    CDB_CLKBUF_PERIPHERY_CLOCK = 2,
    CDB_CLKBUF_LARGE_PERIPHERY_CLOCK = 3,
};
