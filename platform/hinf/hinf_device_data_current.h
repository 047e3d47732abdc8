// The transceiver device data of the current part (DMGR_UTILITY's current device): made from the
// description registered for its family, else for its base family. The caller owns the result and
// releases it with hinf_device_data_destroy.
#pragma once

class HINF_DEVICE_DATA;

// Null when there is no current device or it has no basic information.
HINF_DEVICE_DATA* hinf_device_data_create_from_current_device(bool full);
