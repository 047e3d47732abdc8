/*
 * Answers questions about devices and parts from two process-wide maps that the add functions
 * fill. Each query finds its record first and answers 0, false or an empty value when there is
 * none. A part record carries the number of its device, so going from a part to its family means
 * get_device_of first, then get_family_of or get_base_family_of.
 */
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_part_manager_testing.h"

#include "platform/dev/dev_family_manager.h"

namespace {

// Built on first use, so records can be added during another file's static initialisation.
std::map<int32_t, DEV_DEVICE_RECORD>& devices() {
    static std::map<int32_t, DEV_DEVICE_RECORD> records;
    return records;
}

std::map<int32_t, DEV_PART_RECORD>& parts() {
    static std::map<int32_t, DEV_PART_RECORD> records;
    return records;
}

}  // namespace

DEV_FAMILY_ENUM DEV_PART_MANAGER::get_family_of(DEV_DEVICE_ENUM device) const {
    const DEV_DEVICE_RECORD* record = dev_part_manager_find_device(device);
    return record != nullptr ? record->family : static_cast<DEV_FAMILY_ENUM>(0);
}

DEV_FAMILY_ENUM DEV_PART_MANAGER::get_base_family_of(DEV_DEVICE_ENUM device) const {
    const DEV_DEVICE_RECORD* record = dev_part_manager_find_device(device);
    if (record == nullptr) return static_cast<DEV_FAMILY_ENUM>(0);
    // The device record holds only the family itself; the base comes from the family manager,
    // which answers the same family when it was not described.
    return DEV_FAMILY_MANAGER().get_base_family_enum(record->family);
}

DEV_DEVICE_ENUM DEV_PART_MANAGER::get_base_device_of(DEV_DEVICE_ENUM device) const {
    const DEV_DEVICE_RECORD* record = dev_part_manager_find_device(device);
    if (record == nullptr) return static_cast<DEV_DEVICE_ENUM>(0);
    // A base device of 0 means the device is its own base. Device 7 with base 0 answers 7; with
    // base 3 it answers 3, and the base of 3 is not followed.
    return record->base_device != 0 ? record->base_device : record->device;
}

bool DEV_PART_MANAGER::test_device_trait_of(DEV_DEVICE_ENUM device, DEV_DEVICE_TRAIT_ENUM trait) const {
    const DEV_DEVICE_RECORD* record = dev_part_manager_find_device(device);
    // Traits are present or absent, and an unknown device has none.
    return record != nullptr && record->traits.count(trait) != 0;
}

DEV_DEVICE_ENUM DEV_PART_MANAGER::get_device_of(DEV_PART_ENUM part) const {
    const DEV_PART_RECORD* record = dev_part_manager_find_part(part);
    // The device number is returned even if no such device was added; device queries on it then
    // answer their own defaults.
    return record != nullptr ? record->device : static_cast<DEV_DEVICE_ENUM>(0);
}

DEV_SPEED_ENUM DEV_PART_MANAGER::get_speed_of(DEV_PART_ENUM part) const {
    const DEV_PART_RECORD* record = dev_part_manager_find_part(part);
    return record != nullptr ? record->speed : static_cast<DEV_SPEED_ENUM>(0);
}

// The flag is unnamed and ignored: both values give the same speed.
int DEV_PART_MANAGER::get_marketing_speed_of(DEV_PART_ENUM part, bool) const {
    const DEV_PART_RECORD* record = dev_part_manager_find_part(part);
    return record != nullptr ? record->marketing_speed : 0;
}

int DEV_PART_MANAGER::get_sip_tile_of(DEV_PART_ENUM part) const {
    const DEV_PART_RECORD* record = dev_part_manager_find_part(part);
    return record != nullptr ? record->sip_tile : 0;
}

bool DEV_PART_MANAGER::test_part_trait_of(DEV_PART_ENUM part, DEV_PART_TRAIT_ENUM trait) const {
    const DEV_PART_RECORD* record = dev_part_manager_find_part(part);
    return record != nullptr && record->traits.count(trait) != 0;
}

std::string DEV_PART_MANAGER::get_device_group_of(DEV_PART_ENUM part) const {
    const DEV_PART_RECORD* record = dev_part_manager_find_part(part);
    // Returned by value, so the text stays valid if the part is described again.
    return record != nullptr ? record->device_group : std::string();
}

int DEV_PART_MANAGER::get_family_variant_of(DEV_PART_ENUM part) const {
    const DEV_PART_RECORD* record = dev_part_manager_find_part(part);
    return record != nullptr ? record->family_variant : 0;
}

std::string DEV_PART_MANAGER::get_package_code_of(DEV_PART_ENUM part) const {
    const DEV_PART_RECORD* record = dev_part_manager_find_part(part);
    return record != nullptr ? record->package_code : std::string();
}

int DEV_PART_MANAGER::get_device_resource_count_of(DEV_PART_ENUM part, DEV_DEVICE_RESOURCE_ENUM kind) const {
    const DEV_PART_RECORD* record = dev_part_manager_find_part(part);
    // An unknown part and a part without this kind of resource both answer 0, so the count alone
    // cannot tell them apart.
    if (record == nullptr) return 0;
    auto it = record->resource_counts.find(kind);
    return it != record->resource_counts.end() ? it->second : 0;
}

std::vector<std::string> DEV_PART_MANAGER::get_cxl_die_location(DEV_PART_ENUM part) const {
    const DEV_PART_RECORD* record = dev_part_manager_find_part(part);
    // Copies the list, so a caller may change its result without touching the record.
    return record != nullptr ? record->cxl_die_locations : std::vector<std::string>();
}

// The builders and read-backs (dev_part_manager_testing.h) stay beside the records.
void dev_part_manager_add_device(const DEV_DEVICE_RECORD& record) { devices()[record.device] = record; }

// Adding a part again replaces its whole record, with nothing merged from the earlier one.
void dev_part_manager_add_part(const DEV_PART_RECORD& record) { parts()[record.part] = record; }

// The pointer leads into the map and stays valid while other devices are added, because std::map
// does not move its entries. Adding the same device again assigns in place, so an older pointer
// then sees the new data.
const DEV_DEVICE_RECORD* dev_part_manager_find_device(DEV_DEVICE_ENUM device) {
    auto it = devices().find(device);
    return it != devices().end() ? &it->second : nullptr;
}

const DEV_PART_RECORD* dev_part_manager_find_part(DEV_PART_ENUM part) {
    auto it = parts().find(part);
    // Null is how the queries above recognise an unknown part, so test the result before reading
    // through it.
    return it != parts().end() ? &it->second : nullptr;
}
