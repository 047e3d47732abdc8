// The part's identity and its element descriptions.
#pragma once

#include "platform/dev/dev_element_desc.h"
#include "platform/dev/dev_enums.h"

#include <memory>
#include <vector>

class DEV_BASIC_INFO {
public:
    DEV_BASIC_INFO(DEV_PART_ENUM part, DEV_FAMILY_ENUM family, DEV_DEVICE_ENUM device)
        : m_part(part), m_family(family), m_device(device) {}

    DEV_PART_ENUM get_part_enum() const { return m_part; }
    DEV_FAMILY_ENUM get_family_enum() const { return m_family; }
    DEV_DEVICE_ENUM get_device_enum() const { return m_device; }

    // The description of an element, or null when the part has none.
    const DEV_ELEMENT_DESC* get_element_by_enum(DEV_ELEMENT_ENUM element) const;
    // Every element description of the part, in the order they were added.
    const std::vector<const DEV_ELEMENT_DESC*>& get_element_descs() const { return m_desc_list; }

private:
    friend struct DEV_BASIC_INFO_TESTING;  // its builders (dev_basic_info_testing.h)
    DEV_PART_ENUM m_part;
    DEV_FAMILY_ENUM m_family;
    DEV_DEVICE_ENUM m_device;
    std::vector<std::unique_ptr<DEV_ELEMENT_DESC>> m_descs;
    std::vector<const DEV_ELEMENT_DESC*> m_desc_list;
    std::vector<int32_t> m_index;  // element value -> position in m_descs, -1 when absent
};
