// Helpers shared by the port-model passes of HSSI_DEVICE_INFO: output port types stored as
// their interned symbols, the names the debug dumps print, and the walk over port groups.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The interned symbol (id) of an output port type; a type without one is an internal error.
uint32_t hssi_oport_type_to_symbol(DB_OUTPUT_PORT_TYPE port_type);
// The output port type a stored symbol names; a symbol that names none is the internal error
// "this->is_initialized()".
DB_OUTPUT_PORT_TYPE hssi_oport_symbol_to_type(uint32_t port_type_symbol);

// Names for debug lines. An element outside the named range (0, or not below the generic
// element) is the device-symbol library's internal error "Invalid element %d"; the generic
// element itself prints as "GENERIC_ELEMENT".
std::string hssi_debug_element_name(DEV_ELEMENT_ENUM element);
std::string hssi_debug_iport_type_name(DB_INPUT_PORT_TYPE port_type);
std::string hssi_debug_oport_type_name(DB_OUTPUT_PORT_TYPE port_type);
std::string hssi_debug_oport_symbol_name(uint32_t port_type_symbol);

// Port groups: calls on_group(begin, end) for each run of records that `takes` starts and
// `same_group` extends (comparing the run's first record with the next); records not taken
// are passed over one by one.
template <typename RECORD, typename TAKES, typename SAME_GROUP, typename ON_GROUP>
void hssi_for_each_port_group(const std::vector<RECORD>& records, TAKES takes, SAME_GROUP same_group,
                              ON_GROUP on_group) {
    size_t i = 0;
    while (i < records.size()) {
        if (!takes(records[i])) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < records.size() && same_group(records[i], records[end])) ++end;
        on_group(i, end);
        i = end;
    }
}
