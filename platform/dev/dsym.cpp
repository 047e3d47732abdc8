#include "platform/dev/dsym.h"

template <>
DB_INPUT_PORT_TYPE dsym_get_max_enum<DB_INPUT_PORT_TYPE>() {
    return static_cast<DB_INPUT_PORT_TYPE>(DB_INPUT_PORT_TYPE_MAX_VALUE);
}

template <>
DB_OUTPUT_PORT_TYPE dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>() {
    return static_cast<DB_OUTPUT_PORT_TYPE>(DB_OUTPUT_PORT_TYPE_MAX_VALUE);
}

DEV_ELEMENT_ENUM dsym_get_generic_dev_element_enum() { return static_cast<DEV_ELEMENT_ENUM>(DEV_GENERIC_ELEMENT_VALUE); }

DEV_ELEMENT_ENUM dsym_get_max_dev_element_enum() { return static_cast<DEV_ELEMENT_ENUM>(DEV_GENERIC_ELEMENT_VALUE + 1); }

CDB_ATOM_TYPE dsym_get_max_cdb_atom_type() { return static_cast<CDB_ATOM_TYPE>(CDB_ATOM_TYPE_MAX_VALUE); }
