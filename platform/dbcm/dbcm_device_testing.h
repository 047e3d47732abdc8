// Builder of the design-intent view (dbcm_device.h), for the tests, the generators and the
// stand-in fitter.
#pragma once

#include "platform/dbcm/dbcm_device.h"

#include <string>
#include <vector>

// The instance at the position (replacing an earlier one), with the names of its intent's children.
void dbcm_device_add_instance(DBCM_DEVICE& device, int x, int y, int z, const std::string& name,
                              const std::vector<std::string>& child_names = {});
