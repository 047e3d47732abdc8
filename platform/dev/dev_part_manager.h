// The parts and devices the device database knows. A part is one orderable product of a
// device (speed grade, package, SiP tiles, part traits); a device is the die design that
// parts share (family, base device, device traits). Queries on an unknown part or device
// answer "nothing": 0, false or empty. The records come from dev_part_manager_testing.h.
#pragma once

#include "platform/dev/dev_enums.h"

#include <string>
#include <vector>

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
    // The part's family variant (0 when none) and its package code ("" when none).
    int get_family_variant_of(DEV_PART_ENUM part) const;
    std::string get_package_code_of(DEV_PART_ENUM part) const;
    int get_device_resource_count_of(DEV_PART_ENUM part, DEV_DEVICE_RESOURCE_ENUM kind) const;
    std::vector<std::string> get_cxl_die_location(DEV_PART_ENUM part) const;
};
