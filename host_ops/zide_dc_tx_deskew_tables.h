// The fixed tables of the ZC TX deskew: the signed clock-line segment offset of each setting of the
// four counted clock multiplexers, and per MCGB position the rows of deskew settings by distance.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ZIDE_DC_CLOCK_MUX {
    std::string name;
    std::vector<std::pair<std::string, int>> settings;  // setting name, segment offset
};

// A row covers the distances lo to hi; values[d - lo] is the setting for distance d.
struct ZIDE_DC_DESKEW_ROW {
    int lo;
    int hi;
    std::vector<int> values;
};

const std::vector<ZIDE_DC_CLOCK_MUX>& zide_dc_clock_mux_table();
// Positions 0 to 7, each with its rows in table order.
const std::vector<std::vector<ZIDE_DC_DESKEW_ROW>>& zide_dc_deskew_setting_table();
