// Where the device database places a gid: a fixed set of numbered coordinates. The plug-in reads
// coordinate 13, the index of the transceiver strip that holds the block; coordinates the die was
// not given read 0. A location the translator parsed from a location text (dloc_translator.h) also
// names the element placed there and the place's gid.
#pragma once

#include "platform/dev/dev_enums.h"

#include <array>

class DEV_LOCATION {
public:
    static constexpr int COORDINATE_COUNT = 16;
    static constexpr int STRIP_COORDINATE = 13;

    // 0 for a coordinate outside 0 .. COORDINATE_COUNT - 1.
    int operator[](int coordinate) const {
        return coordinate >= 0 && coordinate < COORDINATE_COUNT ? m_coordinates[coordinate] : 0;
    }

    DEV_ELEMENT_ENUM element() const { return m_element; }
    DEV_GLOBAL_ID gid() const { return m_gid; }

private:
    friend class DLOC_TRANSLATOR;        // fills the element and gid of a parsed location
    friend struct DEV_DIE_INFO_TESTING;  // the die's builder sets coordinates (dev_die_info_testing.h)
    std::array<int, COORDINATE_COUNT> m_coordinates{};
    DEV_ELEMENT_ENUM m_element{};
    DEV_GLOBAL_ID m_gid = DEV_ILLEGAL_GLOBAL_ID;
};
