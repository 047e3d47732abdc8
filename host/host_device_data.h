// The transceiver device data of a part's family, as the device-data library hands it out, for the
// design reader's rules.
#pragma once

#include <memory>

class DEV_DEVICE;
class HINF_DEVICE_DATA;

using HOST_DEVICE_DATA = std::unique_ptr<HINF_DEVICE_DATA, void (*)(HINF_DEVICE_DATA*)>;

// The device data of the device's family; null when there is no device or the family has none.
HOST_DEVICE_DATA host_device_data_of(const DEV_DEVICE* device);
