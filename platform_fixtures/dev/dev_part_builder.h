// Builds a synthetic part in a few lines: registers its family, device and part records and
// returns a DEV_DEVICE whose basic information names them.
//
//     auto device = DEV_PART_BUILDER(101, "TEST_PART_ZC").family(52).device(900).speed(2, "2").build();
//     dmgr_utility_set_current_device(device.get());
#pragma once

#include "platform/dev/dev_device.h"
#include "platform/dev/dev_part_manager_testing.h"

#include <memory>
#include <string>

class DEV_PART_BUILDER {
public:
    DEV_PART_BUILDER(int part, std::string name);

    // A base family of 0 makes the family its own base family.
    DEV_PART_BUILDER& family(int family, int base_family = 0, std::string user_name = "");
    // A device that is not given is numbered like the part.
    DEV_PART_BUILDER& device(int device, int base_device = 0);
    DEV_PART_BUILDER& speed(int speed, std::string user_string = "");
    DEV_PART_BUILDER& marketing_speed(int speed);
    DEV_PART_BUILDER& sip_tile(int kind);
    DEV_PART_BUILDER& device_trait(int trait);
    DEV_PART_BUILDER& part_trait(int trait);
    DEV_PART_BUILDER& device_group(std::string group);
    DEV_PART_BUILDER& resource_count(int kind, int count);
    DEV_PART_BUILDER& cxl_die_location(std::string location);
    DEV_PART_BUILDER& family_variant(int variant);
    DEV_PART_BUILDER& package_code(std::string code);

    // Registers the records; the device owns a DEV_BASIC_INFO of the part, family and device.
    std::unique_ptr<DEV_DEVICE> build() const;

private:
    DEV_PART_RECORD m_part;
    DEV_DEVICE_RECORD m_device;
    int m_base_family = 0;
    std::string m_family_name;
    std::string m_speed_name;
    bool m_has_device = false;
};
