// The transceiver device data of the current device (DMGR_UTILITY), made from the description
// registered for the device's family (else its base family). Null when there is no current device or
// it carries no basic information. The caller releases it with hinf_device_data_destroy.
#pragma once

class HINF_DEVICE_DATA;

HINF_DEVICE_DATA* hinf_device_data_create_from_current_dev(bool full);
