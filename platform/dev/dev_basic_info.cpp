/*
 * Finds a description in two steps: the element's value selects an index entry, and that entry
 * gives the position of the description.
 */
#include "platform/dev/dev_basic_info.h"

const DEV_ELEMENT_DESC* DEV_BASIC_INFO::get_element_by_enum(DEV_ELEMENT_ENUM element) const {
    const size_t value = element;
    // The size is tested before the entry is read, so a value beyond the index counts as absent
    // too.
    if (value >= m_index.size() || m_index[value] < 0) return nullptr;
    return m_descs[m_index[value]].get();
}
