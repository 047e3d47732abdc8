// A sub-block of a physical implementation: an element type and the implementation it uses.
#pragma once

#include "platform/dev/dev_enums.h"

#include <string>

class DYGR_BLK_PHYSICAL_IMPLEMENTATION;

class DYGR_BLK_SUBBLOCK_INFO {
public:
    DYGR_BLK_SUBBLOCK_INFO(DEV_ELEMENT_ENUM element, const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation,
                           std::string instance_name = "")
        : m_element(element), m_implementation(implementation), m_instance_name(std::move(instance_name)) {}

    DEV_ELEMENT_ENUM get_element_enum() const { return m_element; }
    const DYGR_BLK_PHYSICAL_IMPLEMENTATION* get_physical_implementation() const { return m_implementation; }
    // The block's instance name in the die ("" when none is given).
    const std::string& get_instance_name() const { return m_instance_name; }

private:
    DEV_ELEMENT_ENUM m_element;
    const DYGR_BLK_PHYSICAL_IMPLEMENTATION* m_implementation;
    std::string m_instance_name;
};
