// The device-symbol library: limits of the device enumerations, and (as the device
// database grows) the conversions between enums, interned symbols and strings.
#pragma once

#include "platform/dev/dev_enums.h"

// The "none" value of a port-type enum is its maximum.
template <typename ENUM>
ENUM dsym_get_max_enum();
template <>
DB_INPUT_PORT_TYPE dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
template <>
DB_OUTPUT_PORT_TYPE dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();

DEV_ELEMENT_ENUM dsym_get_generic_dev_element_enum();
DEV_ELEMENT_ENUM dsym_get_max_dev_element_enum();
CDB_ATOM_TYPE dsym_get_max_cdb_atom_type();
