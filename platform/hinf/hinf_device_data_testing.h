// Registration of a family's device data (hinf_device_data.h), for the tests and synthetic devices.
#pragma once

#include "platform/hinf/hinf_device_data.h"

// Registers the description of a family's device data (replacing an earlier one). The
// registration of a user family wins over that of its base family (hinf_device_data_create).
void hinf_device_data_register(DEV_FAMILY_ENUM family, const HINF_DEVICE_DATA_DESC& desc);
