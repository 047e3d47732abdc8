// The atom library's port maps: how many bits an input port of an atom type has. The stand-in
// answers from a process-wide table that the generators fill (wys_info_testing.h); a port nobody
// described has no bits.
#pragma once

#include "platform/dev/dev_enums.h"

struct WYS_PORT_MAP_VALUE {
    int size = 0;  // bits of the port
};

class WYS_INFO {
public:
    // The port's map value; `mode` is the library's map selector, accepted only.
    static WYS_PORT_MAP_VALUE get_input_port_map_value(CDB_ATOM_TYPE atom_type, DB_INPUT_PORT_TYPE port_type, int mode);
};
