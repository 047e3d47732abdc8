// The parts and devices the device database knows. A part is one orderable product of a
// device (speed grade, package, SiP tiles, part traits); a device is the die design that
// parts share (family, base device, device traits). Queries on an unknown part or device
// answer "nothing": 0, false or empty.
#pragma once

#include "platform/dev/dev_enums.h"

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
};

class DEV_PART_MANAGER {
public:
    // Devices.
    DEV_FAMILY_ENUM get_family_of(DEV_DEVICE_ENUM device) const;
    DEV_FAMILY_ENUM get_base_family_of(DEV_DEVICE_ENUM device) const;
    DEV_DEVICE_ENUM get_base_device_of(DEV_DEVICE_ENUM device) const;
    bool test_device_trait_of(DEV_DEVICE_ENUM device, DEV_DEVICE_TRAIT_ENUM trait) const;

    // Parts.
    DEV_DEVICE_ENUM get_device_of(DEV_PART_ENUM part) const;
    DEV_SPEED_ENUM get_speed_of(DEV_PART_ENUM part) const;
    // `numeric` is accepted as the suite has it; the stand-in keeps one number per part.
    int get_marketing_speed_of(DEV_PART_ENUM part, bool numeric) const;
    int get_sip_tile_of(DEV_PART_ENUM part) const;
    bool test_part_trait_of(DEV_PART_ENUM part, DEV_PART_TRAIT_ENUM trait) const;
    std::string get_device_group_of(DEV_PART_ENUM part) const;
    int get_device_resource_count_of(DEV_PART_ENUM part, DEV_DEVICE_RESOURCE_ENUM kind) const;
    std::vector<std::string> get_cxl_die_location(DEV_PART_ENUM part) const;

    // Builders and the records behind the queries (null when unknown).
    static void add_device(const DEV_DEVICE_RECORD& record);
    static void add_part(const DEV_PART_RECORD& record);
    static const DEV_DEVICE_RECORD* find_device(DEV_DEVICE_ENUM device);
    static const DEV_PART_RECORD* find_part(DEV_PART_ENUM part);
};
