// Device elements and port types that the ZE placement rules name by their fixed device-library
// names, resolved where they are used. A name the device library does not know is a broken device
// database, hence an internal error.
//
// Built by: no module (names the ZE features and family features resolve).
#pragma once

#include "platform/dev/dev_enums.h"

#include <vector>

class HSSI_DEVICE_INFO;

DEV_ELEMENT_ENUM hssi_fixed_element(const char* name);
DB_INPUT_PORT_TYPE hssi_fixed_iport_type(const char* name);
DB_OUTPUT_PORT_TYPE hssi_fixed_oport_type(const char* name);

// Every gid of the element on the current die (routing elements or blocks), in the die's order; empty
// when the part does not describe the element.
const std::vector<DEV_GLOBAL_ID>& hssi_gids_of_element(const HSSI_DEVICE_INFO* device_info, DEV_ELEMENT_ENUM element);

class CDB_ATOM_NODE;
// Whether the atom has the input port: a terminal of that type, or a width in the primitive's port map.
bool hssi_atom_implements_iport(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE port_type);
