// Builder of a part's element descriptions (dev_basic_info.h), for the tests, the generators and
// the stand-in fitter.
#pragma once

#include "platform/dev/dev_basic_info.h"

// Adds (or returns the existing) description of an element.
DEV_ELEMENT_DESC& dev_basic_info_add_element(DEV_BASIC_INFO& info, DEV_ELEMENT_ENUM element);
