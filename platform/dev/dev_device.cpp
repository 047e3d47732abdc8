/*
 * Keeps the pointer to the current device, which the getter and the setter reach through one
 * static variable that starts as null. The device is not owned, so the pointer must be changed or
 * cleared before that device is destroyed.
 */
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_device_testing.h"

#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dev/dev_power_supply_info.h"
#include "platform/dtm/dtm_timing_info.h"
#include "platform/udm/udm_db.h"

// Both are defined here because the unique_ptr members need the complete types to delete their
// objects, and the header only declares those types.
DEV_DEVICE::DEV_DEVICE() = default;
DEV_DEVICE::~DEV_DEVICE() = default;

namespace {
DEV_DEVICE*& current_device() {
    static DEV_DEVICE* device = nullptr;
    return device;
}
}  // namespace

DEV_DEVICE* DMGR_UTILITY::get_current_device() { return current_device(); }
// The flow's setter (dev_device_testing.h) stays beside the state it sets.
void dmgr_utility_set_current_device(DEV_DEVICE* device) { current_device() = device; }
