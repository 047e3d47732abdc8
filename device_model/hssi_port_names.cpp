#include "device_model/hssi_port_names.h"

#include "foundation/hssi_element_name.h"
#include "platform/dev/dsym.h"
#include "platform/vsym/vsym.h"

uint32_t hssi_oport_type_to_symbol(DB_OUTPUT_PORT_TYPE port_type) { return dsym_enum_to_symbol(port_type).get().id(); }

DB_OUTPUT_PORT_TYPE hssi_oport_symbol_to_type(uint32_t port_type_symbol) {
    return dsym_symbol_to_enum<DB_OUTPUT_PORT_TYPE>(VSYM::from_id(port_type_symbol)).get();
}

std::string hssi_debug_element_name(DEV_ELEMENT_ENUM element) {
    if (element == dsym_get_generic_dev_element_enum()) return "GENERIC_ELEMENT";
    return hssi_element_name(element);
}

std::string hssi_debug_iport_type_name(DB_INPUT_PORT_TYPE port_type) {
    return dsym_enum_to_string(port_type, DSYM_STRING_NAME);
}

std::string hssi_debug_oport_type_name(DB_OUTPUT_PORT_TYPE port_type) {
    return dsym_enum_to_string(port_type, DSYM_STRING_NAME);
}

std::string hssi_debug_oport_symbol_name(uint32_t port_type_symbol) { return VSYM::from_id(port_type_symbol).cname(); }
