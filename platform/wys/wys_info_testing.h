// Describing the input ports of atom types to the port maps (wys_info.h). The table is process-wide,
// so this is defined beside it in the suite.
#pragma once

#include "platform/wys/wys_info.h"

// The port's width from now on; 0 says the atom type has no such port.
void wys_info_set_input_port_width(CDB_ATOM_TYPE atom_type, DB_INPUT_PORT_TYPE port_type, int width);
