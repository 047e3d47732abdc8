/*
 * Makes the transceiver device data for the current device, handing the factory both the device's
 * family and the base family it maps to.
 */
#include "platform/hinf/hinf_device_data_current.h"

#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/hinf/hinf_device_data.h"

HINF_DEVICE_DATA* hinf_device_data_create_from_current_device(bool full) {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    // Both pointers must be non-null before the family is read.
    if (device == nullptr || device->get_basic_info() == nullptr) return nullptr;
    const DEV_FAMILY_ENUM family = device->get_basic_info()->get_family_enum();
    return hinf_device_data_create(DEV_FAMILY_MANAGER().get_base_family_enum(family), family, full);
}
