#include "platform/dev/dev_basic_info.h"

const DEV_ELEMENT_DESC* DEV_BASIC_INFO::get_element_by_enum(DEV_ELEMENT_ENUM element) const {
    const size_t value = element;
    if (value >= m_index.size() || m_index[value] < 0) return nullptr;
    return m_descs[m_index[value]].get();
}

DEV_ELEMENT_DESC& DEV_BASIC_INFO::add_element(DEV_ELEMENT_ENUM element) {
    const size_t value = element;
    if (value >= m_index.size()) m_index.resize(value + 1, -1);
    if (m_index[value] < 0) {
        m_index[value] = static_cast<int32_t>(m_descs.size());
        m_descs.push_back(std::make_unique<DEV_ELEMENT_DESC>(element));
        m_desc_list.push_back(m_descs.back().get());
    }
    return *m_descs[m_index[value]];
}
