// What the transceiver device data tells about reference-clock paths: the divider kinds of the
// device (one record each), the elements a divider never drives directly, the divider element that
// serves the pads of a tile, the refclk-to-core atom that carries a reference clock into the core,
// the inputs the core can drive, and the GDR reference-clock inputs (which have no path to the
// core fabric).
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/hinf/hinf_port_info.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// One reference-clock divider kind.
struct HSSI_REFCLK_DIVIDER_INFO {
    uint16_t m_element = 0;              // DEV_ELEMENT_ENUM of the divider
    uint16_t m_basic_atom_type = 0;      // CDB_ATOM_BASIC_TYPE of a divider atom of this kind
    DB_OUTPUT_PORT_TYPE m_oport_type{};  // the output that feeds the transceiver blocks
    uint16_t m_oport_index = 0;
    DB_INPUT_PORT_TYPE m_iport_type{};  // the input the I/O input buffer drives
    uint16_t m_iport_index = 0;
};

// The description a builder fills (part of HINF_DEVICE_DATA_DESC).
struct HINF_REFCLK_DESC {
    std::vector<HSSI_REFCLK_DIVIDER_INFO> m_dividers;
    std::vector<DEV_ELEMENT_ENUM> m_divider_excluded_elements;
    // Pad name (the pad's string datum 12) -> the divider element behind pads of that name.
    std::map<std::string, DEV_ELEMENT_ENUM> m_pad_divider_elements;
    CDB_ATOM_BASIC_TYPE m_core_atom_type{};
    bool m_needs_core_path_atom = false;
    std::set<HINF_ELEMENT_IPORT_INFO> m_iports_driven_by_core;
    std::set<HINF_ELEMENT_IPORT_INFO> m_gdr_refclk_iports;
};
