// Builders of a device (dev_device.h) and the flow's choice of the current device, for the tests,
// the generators and the stand-in fitter.
#pragma once

#include "platform/dev/dev_device.h"

#include <memory>

// The device takes ownership.
void dev_device_set_basic_info(DEV_DEVICE& device, std::unique_ptr<DEV_BASIC_INFO> info);
void dev_device_set_die_info(DEV_DEVICE& device, std::unique_ptr<DEV_DIE_INFO> info);
void dev_device_set_pad_info(DEV_DEVICE& device, std::unique_ptr<DEV_PAD_INFO> info);
void dev_device_set_pkg_info(DEV_DEVICE& device, std::unique_ptr<DEV_PKG_INFO> info);
// The device's package, for a builder to extend after it was set (null when there is none).
DEV_PKG_INFO* dev_device_pkg_info(DEV_DEVICE& device);
void dev_device_set_power_supply_info(DEV_DEVICE& device, std::unique_ptr<DEV_POWER_SUPPLY_INFO> info);
void dev_device_set_timing_info(DEV_DEVICE& device, std::unique_ptr<DTM_TIMING_INFO> info);
void dev_device_set_udm_db(DEV_DEVICE& device, std::unique_ptr<UDM_DB> db);

// Makes `device` the current device (DMGR_UTILITY::get_current_device; not owned); null clears it.
void dmgr_utility_set_current_device(DEV_DEVICE* device);
