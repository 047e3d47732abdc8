// What HSSI_DEVICE_INFO::init needs while it registers the REs and forgets afterwards: where
// core-interface REs may be used. Lives on the stack of init only.
#pragma once

#include "foundation/hssi_element_enum_set.h"

#include <vector>

struct HSSI_DEVICE_INFO_TRANSIENT_DATA {
    int m_nx = 0;
    int m_ny = 0;
    // Bit x * m_ny + y: (column x, row y) is a valid core-interface location.
    std::vector<bool> m_valid_core_interface_locations;
    // RE element types whose REs are used only at valid core-interface locations.
    HSSI_ELEMENT_ENUM_SET m_core_interface_elements;
};
