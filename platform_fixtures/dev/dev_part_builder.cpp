/*
 * Collects the description of a part in two records, one for the part and one for the device, and
 * registers them on build. The setters only store values; nothing reaches the family and part
 * managers before build runs. Build also settles the defaults that depend on several setters, so
 * these can be called in any order.
 */
#include "platform_fixtures/dev/dev_part_builder.h"

#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/dev/dev_family_manager_testing.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/dev/dstr.h"
#include "platform/dev/dstr_testing.h"

DEV_PART_BUILDER::DEV_PART_BUILDER(int part, std::string name) {
    m_part.part = static_cast<DEV_PART_ENUM>(part);
    m_part.name = std::move(name);
}

DEV_PART_BUILDER& DEV_PART_BUILDER::family(int family, int base_family, std::string user_name) {
    m_device.family = static_cast<DEV_FAMILY_ENUM>(family);
    // Kept as given, since 0 is resolved only in build, where the final family is known.
    m_base_family = base_family;
    m_family_name = std::move(user_name);
    return *this;
}

DEV_PART_BUILDER& DEV_PART_BUILDER::device(int device, int base_device) {
    m_device.device = static_cast<DEV_DEVICE_ENUM>(device);
    m_device.base_device = static_cast<DEV_DEVICE_ENUM>(base_device);
    // A flag rather than a test of the number, so that device 0 can be asked for explicitly.
    m_has_device = true;
    return *this;
}

DEV_PART_BUILDER& DEV_PART_BUILDER::speed(int speed, std::string user_string) {
    m_part.speed = static_cast<DEV_SPEED_ENUM>(speed);
    m_speed_name = std::move(user_string);
    return *this;
}

DEV_PART_BUILDER& DEV_PART_BUILDER::marketing_speed(int speed) {
    m_part.marketing_speed = speed;
    return *this;
}

DEV_PART_BUILDER& DEV_PART_BUILDER::sip_tile(int kind) {
    m_part.sip_tile = kind;
    return *this;
}

DEV_PART_BUILDER& DEV_PART_BUILDER::device_trait(int trait) {
    m_device.traits.insert(trait);
    return *this;
}

DEV_PART_BUILDER& DEV_PART_BUILDER::part_trait(int trait) {
    m_part.traits.insert(trait);
    return *this;
}

DEV_PART_BUILDER& DEV_PART_BUILDER::device_group(std::string group) {
    m_part.device_group = std::move(group);
    return *this;
}

DEV_PART_BUILDER& DEV_PART_BUILDER::resource_count(int kind, int count) {
    // A repeated kind replaces its count, whereas cxl_die_location adds one more entry with each
    // call.
    m_part.resource_counts[kind] = count;
    return *this;
}

DEV_PART_BUILDER& DEV_PART_BUILDER::cxl_die_location(std::string location) {
    m_part.cxl_die_locations.push_back(std::move(location));
    return *this;
}

DEV_PART_BUILDER& DEV_PART_BUILDER::family_variant(int variant) {
    m_part.family_variant = variant;
    return *this;
}

DEV_PART_BUILDER& DEV_PART_BUILDER::package_code(std::string code) {
    m_part.package_code = std::move(code);
    return *this;
}

std::unique_ptr<DEV_DEVICE> DEV_PART_BUILDER::build() const {
    // Defaults are filled in on copies, so the builder keeps what it was given and can be changed
    // and built again.
    DEV_DEVICE_RECORD device = m_device;
    // Part 101 without a device call is registered with device 101.
    if (!m_has_device) device.device = static_cast<DEV_DEVICE_ENUM>(m_part.part);
    DEV_PART_RECORD part = m_part;
    // Ties the part to its device record, so it must follow the defaulting above.
    part.device = device.device;

    // Family 52 with base family 0 is registered with base family 52.
    const auto base_family = static_cast<DEV_FAMILY_ENUM>(m_base_family != 0 ? m_base_family : device.family);
    dev_family_manager_add_family(device.family, base_family, m_family_name);
    dev_part_manager_add_device(device);
    dev_part_manager_add_part(part);
    // Without a speed name, the user string of that speed is left as it is.
    if (!m_speed_name.empty()) dstr_set_user_string(part.speed, m_speed_name);

    auto result = std::make_unique<DEV_DEVICE>();
    // Uses the same part, family and device numbers as the registered records, so that the
    // returned device refers to them.
    dev_device_set_basic_info(*result, std::make_unique<DEV_BASIC_INFO>(part.part, device.family, device.device));
    return result;
}
