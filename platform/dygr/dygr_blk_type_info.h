// A block type of the place information: its element, the RE types of its BLC and its
// physical implementations. Built through dygr_blk_type_info_testing.h.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/dygr/dygr_blk_physical_implementation.h"

#include <memory>
#include <vector>

class DYGR_PLACE_INFO;

class DYGR_BLK_TYPE_INFO {
public:
    DYGR_BLK_TYPE_INFO(DEV_ELEMENT_ENUM element, const DYGR_PLACE_INFO* place_info)
        : m_element(element), m_place_info(place_info) {}
    DYGR_BLK_TYPE_INFO(const DYGR_BLK_TYPE_INFO&) = delete;
    DYGR_BLK_TYPE_INFO& operator=(const DYGR_BLK_TYPE_INFO&) = delete;

    DEV_ELEMENT_ENUM get_element_enum() const { return m_element; }
    // RE element types of the block's BLC; 0 entries stand for no type.
    const std::vector<DEV_ELEMENT_ENUM>& get_blc_re_types() const { return m_blc_re_types; }
    const std::vector<const DYGR_BLK_PHYSICAL_IMPLEMENTATION*>& get_physical_implementation_list() const {
        return m_implementation_list;
    }

private:
    friend struct DYGR_BLK_TYPE_INFO_TESTING;
    DEV_ELEMENT_ENUM m_element;
    const DYGR_PLACE_INFO* m_place_info;
    std::vector<DEV_ELEMENT_ENUM> m_blc_re_types;
    std::vector<std::unique_ptr<DYGR_BLK_PHYSICAL_IMPLEMENTATION>> m_implementations;
    std::vector<const DYGR_BLK_PHYSICAL_IMPLEMENTATION*> m_implementation_list;
};
