// Builders of an element description's data (dev_element_desc.h), for the tests, the generators
// and the stand-in fitter. Each returns the description.
#pragma once

#include "platform/dev/dev_element_desc.h"

#include <string>
#include <vector>

DEV_ELEMENT_DESC& dev_element_desc_set_bool_data(DEV_ELEMENT_DESC& desc, int datum, bool value);
DEV_ELEMENT_DESC& dev_element_desc_set_int_data(DEV_ELEMENT_DESC& desc, int datum, int value);
DEV_ELEMENT_DESC& dev_element_desc_set_string_data(DEV_ELEMENT_DESC& desc, int datum, std::string value);
// An integer table, row by row (replacing an earlier one).
DEV_ELEMENT_DESC& dev_element_desc_set_2d_int_data(DEV_ELEMENT_DESC& desc, int datum,
                                                   std::vector<std::vector<int>> rows);
