// The device library's name of an element, for traces and placer names.
#pragma once

#include "platform/dev/dev_enums.h"

#include <string>

// The element must be a real one (1 .. generic - 1): anything else is the internal error
// "Invalid element %d".
std::string hssi_element_name(DEV_ELEMENT_ENUM element);
