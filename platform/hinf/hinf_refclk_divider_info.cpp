/*
 * Looks up a pad's divider element by exact name, giving element 0 for unlisted names.
 */
#include "platform/hinf/hinf_device_data.h"

DEV_ELEMENT_ENUM HINF_DEVICE_DATA::get_refclk_divider_element_of_pad(const std::string& pad_name) const {
    const auto it = m_desc.m_refclk.m_pad_divider_elements.find(pad_name);
    return it != m_desc.m_refclk.m_pad_divider_elements.end() ? it->second : static_cast<DEV_ELEMENT_ENUM>(0);
}
