// The built-in delays of the ZB deskew settings: for each speed grade and junction temperature the
// range of delays (minimum, maximum, in thousandths of a picosecond) of each of the 15 settings,
// measured on silicon. The three power modes share one set of ranges.
#pragma once

#include "platform/dev/dev_enums.h"

#include <array>
#include <utility>
#include <vector>

struct ZIDE_DB_DESKEW_CORNER {
    DEV_SPEED_ENUM speed_grade;
    int temperature;
    std::array<std::pair<int, int>, 15> ranges;
};

// In the characterisation's order: speed grades HSSI_SPEED_47, _12, _16, _6; temperatures 0, 100, -40
// for each.
const std::vector<ZIDE_DB_DESKEW_CORNER>& zide_db_deskew_corner_table();
