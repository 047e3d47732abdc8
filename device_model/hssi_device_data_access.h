// The transceiver device data, one object per (base family, family): created on first use and kept
// until the library is unloaded, so that every module and the HSSI utility may borrow it, and no
// family ever reads another's.
#pragma once

#include "platform/dev/dev_enums.h"

class HINF_DEVICE_DATA;

const HINF_DEVICE_DATA* hssi_get_device_data(DEV_FAMILY_ENUM base_family, DEV_FAMILY_ENUM family);
// That of the flow environment's base family and user family.
const HINF_DEVICE_DATA* hssi_get_device_data();
