// The device-graph view of one die: its placement and its routing information.
#pragma once

#include "platform/dygr/dygr_place_info.h"
#include "platform/dygr/dygr_route_info.h"

class DYGR_DIE_INFO {
public:
    DYGR_DIE_INFO() = default;
    DYGR_DIE_INFO(const DYGR_DIE_INFO&) = delete;
    DYGR_DIE_INFO& operator=(const DYGR_DIE_INFO&) = delete;

    DYGR_PLACE_INFO* get_place_info() const { return &m_place_info; }
    DYGR_ROUTE_INFO* get_route_info() const { return &m_route_info; }

private:
    // The die hands out writable views, as the suite does; the builders fill them.
    mutable DYGR_PLACE_INFO m_place_info;
    mutable DYGR_ROUTE_INFO m_route_info;
};
