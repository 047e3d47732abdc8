/*
 * Turns a device into its family's transceiver data, owned by a pointer that releases it through
 * the library's own destroy function.
 */
#include "host/host_device_data.h"

#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/hinf/hinf_device_data.h"

HOST_DEVICE_DATA host_device_data_of(const DEV_DEVICE* device) {
    const DEV_BASIC_INFO* info = device != nullptr ? device->get_basic_info() : nullptr;
    // unique_ptr does not call its deleter on null, so this empty result destroys nothing.
    if (info == nullptr) return {nullptr, hinf_device_data_destroy};
    const DEV_FAMILY_ENUM family = info->get_family_enum();
    return {hinf_device_data_create(DEV_FAMILY_MANAGER().get_base_family_enum(family), family, false),
            hinf_device_data_destroy};
}
