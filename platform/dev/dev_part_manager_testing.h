// The records behind the part and device queries (dev_part_manager.h): builders and read-backs for
// the tests, the generators and the stand-in fitter.
#pragma once

#include "platform/dev/dev_part_manager.h"

#include <map>
#include <set>
#include <string>
#include <vector>

struct DEV_DEVICE_RECORD {
    DEV_DEVICE_ENUM device = static_cast<DEV_DEVICE_ENUM>(0);
    DEV_FAMILY_ENUM family = static_cast<DEV_FAMILY_ENUM>(0);
    DEV_DEVICE_ENUM base_device = static_cast<DEV_DEVICE_ENUM>(0);  // 0: the device is its own base
    std::set<int32_t> traits;
};

struct DEV_PART_RECORD {
    DEV_PART_ENUM part = DEV_PART_INVALID;
    std::string name;  // the user string of the part
    DEV_DEVICE_ENUM device = static_cast<DEV_DEVICE_ENUM>(0);
    DEV_SPEED_ENUM speed = static_cast<DEV_SPEED_ENUM>(0);
    int marketing_speed = 0;
    int sip_tile = 0;
    std::set<int32_t> traits;
    std::string device_group;
    std::map<int32_t, int> resource_counts;  // by DEV_DEVICE_RESOURCE_ENUM
    std::vector<std::string> cxl_die_locations;
    int family_variant = 0;
    std::string package_code;
};

// A later record of the same device or part replaces the earlier one.
void dev_part_manager_add_device(const DEV_DEVICE_RECORD& record);
void dev_part_manager_add_part(const DEV_PART_RECORD& record);
// Null when unknown.
const DEV_DEVICE_RECORD* dev_part_manager_find_device(DEV_DEVICE_ENUM device);
const DEV_PART_RECORD* dev_part_manager_find_part(DEV_PART_ENUM part);
