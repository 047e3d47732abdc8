// The primitive library's port maps: the ports an atom primitive has, as the netlist tools walk
// them, and the width of an input port of an atom type. A flagged port is one the walks pass over
// (a port kept for the primitive's compatibility).
//
// The stand-in knows the memory-mapped (KSMM) interface primitives (basic atom types 101 to 103):
// inputs 3360 (clock), 3361 (reset), 3362 (read), 3363 (address, 2 bits), 3364 (user calibration
// request), 3365 (test mode), 3366 (flagged), 3368 (write); output 4653 (reconfiguration); the I/O
// input buffer (203): input 10 (from the pad), output 114 (data); and the internal oscillator of a TRS
// clock (30): output 388. The suite's netlist gives an atom the outputs of its primitive whether
// anything loads them or not, so the stand-in fitter's design reader does too. Input widths come from
// a process-wide table that the generators fill (wys_info_testing.h); a port nobody described has no
// bits, except on an atom without an atom type (the stand-in fitter's design files give none), whose
// ports are single bits.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>
#include <vector>

struct WYS_PORT {
    bool m_is_input = true;
    uint32_t m_port_type = 0;  // a DB_INPUT_PORT_TYPE or DB_OUTPUT_PORT_TYPE value
    uint16_t m_width = 1;
    bool m_flagged = false;
};

using WYS_PORT_MAP = std::vector<WYS_PORT>;

struct WYS_PORT_MAP_VALUE {
    int size = 0;  // bits of the port
};

class WYS_INFO {
public:
    // The port map of a primitive in an implementation; null for a primitive the library does not know.
    static const WYS_PORT_MAP* get_port_map(CDB_ATOM_TYPE primitive, int implementation);
    // The input port's map value; `mode` is the library's map selector, accepted only.
    static WYS_PORT_MAP_VALUE get_input_port_map_value(CDB_ATOM_TYPE atom_type, DB_INPUT_PORT_TYPE port_type, int mode);
};
