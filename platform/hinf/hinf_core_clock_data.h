// The transceiver device data's records about core clocks: outputs that are promoted onto a core
// clock automatically (with their priority and preferred clock types), inputs that may take their
// clock over local routing, the two lists of transceiver clock outputs and
// the core-clock output port of the clock blocks.
#pragma once

#include "platform/cdb/cdb_clkbuf_clock_type.h"
#include "platform/hinf/hinf_port_info.h"

#include <cstdint>
#include <set>
#include <vector>

// An output promoted automatically; a negative priority means none.
struct HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO {
    DEV_ELEMENT_ENUM m_element{};
    DB_OUTPUT_PORT_TYPE m_port_type{};
    uint16_t m_port_index = 0;
    int m_priority = -1;
    HINF_CONST_ARRAY<CDB_CLKBUF_CLOCK_TYPE_ENUM> m_preferred_clock_types;
};

// What a builder fills.
struct HINF_AUTO_PROMOTED_CLOCK_OPORT_DESC {
    DEV_ELEMENT_ENUM m_element{};
    DB_OUTPUT_PORT_TYPE m_port_type{};
    uint16_t m_port_index = 0;
    int m_priority = -1;
    std::vector<CDB_CLKBUF_CLOCK_TYPE_ENUM> m_preferred_clock_types;
};

struct HINF_CORE_CLOCK_DESC {
    std::vector<HINF_AUTO_PROMOTED_CLOCK_OPORT_DESC> m_auto_promoted_clock_oports;
    // The family promotes the auto-promoted outputs by element and port type too.
    bool m_uses_port_type_promotion = false;
    std::vector<HINF_ELEMENT_IPORT_INFO> m_local_clock_iports;
    std::set<DB_INPUT_PORT_TYPE> m_local_clock_iport_types;
    std::vector<HINF_ELEMENT_OPORT_INFO> m_clock_output_list_a;
    std::vector<HINF_ELEMENT_OPORT_INFO> m_clock_output_list_b;
    // The core-clock output of the LVPECL-capable clock blocks (one port serves every element type).
    std::vector<HINF_OPORT_TYPE_INDEX> m_core_clock_oports;
};

// The auto-promoted records of a description, pointing into it.
class HINF_CORE_CLOCK_DATA {
public:
    explicit HINF_CORE_CLOCK_DATA(const HINF_CORE_CLOCK_DESC& desc);
    HINF_CORE_CLOCK_DATA(const HINF_CORE_CLOCK_DATA&) = delete;
    HINF_CORE_CLOCK_DATA& operator=(const HINF_CORE_CLOCK_DATA&) = delete;

    HINF_CONST_ARRAY<HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO> auto_promoted_clock_oports() const {
        return HINF_CONST_ARRAY<HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO>(static_cast<int>(m_auto_promoted.size()),
                                                                     m_auto_promoted.data());
    }
    // The first record of that output; null when none.
    const HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO*
    find_auto_promoted_clock_oport(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type, uint16_t port_index) const;

private:
    std::vector<HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO> m_auto_promoted;
};
