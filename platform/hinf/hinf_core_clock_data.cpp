/*
 * Builds records of the auto-promoted clock outputs and finds one by scanning for its element,
 * port type and port index. The records point at the preferred clock types inside the description,
 * which must therefore outlive this object unchanged.
 */
#include "platform/hinf/hinf_core_clock_data.h"

HINF_CORE_CLOCK_DATA::HINF_CORE_CLOCK_DATA(const HINF_CORE_CLOCK_DESC& desc) {
    for (const HINF_AUTO_PROMOTED_CLOCK_OPORT_DESC& oport : desc.m_auto_promoted_clock_oports) {
        // Bound by reference, because a copy would die with this iteration and leave the record's
        // array dangling.
        const std::vector<CDB_CLKBUF_CLOCK_TYPE_ENUM>& types = oport.m_preferred_clock_types;
        m_auto_promoted.push_back(HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO{
            oport.m_element, oport.m_port_type, oport.m_port_index, oport.m_priority,
            HINF_CONST_ARRAY<CDB_CLKBUF_CLOCK_TYPE_ENUM>(static_cast<int>(types.size()), types.data())});
    }
}

const HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO*
HINF_CORE_CLOCK_DATA::find_auto_promoted_clock_oport(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type,
                                                     uint16_t port_index) const {
    for (const HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO& record : m_auto_promoted) {
        if (record.m_element == element && record.m_port_type == port_type && record.m_port_index == port_index)
            return &record;
    }
    return nullptr;
}
