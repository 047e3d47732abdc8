// Builder of the device families (dev_family_manager.h), for the tests, the generators and the
// stand-in fitter.
#pragma once

#include "platform/dev/dev_family_manager.h"

#include <string>

// Describes (or redescribes) a family.
void dev_family_manager_add_family(DEV_FAMILY_ENUM family, DEV_FAMILY_ENUM base_family, const std::string& user_name);
