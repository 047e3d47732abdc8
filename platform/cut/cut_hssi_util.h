// Transceiver questions of the fitter utility library: the family-generation test and whether an I/O
// atom belongs to a transceiver. The stand-in answers the I/O question from a registry that netlist
// builders fill (cut_hssi_util_testing.h).
#pragma once

#include "platform/dev/dev_enums.h"

class CDB_ATOM_NODE;

class CUT_HSSI_UTIL {
public:
    // Whether the current device's family is of the newer generations (base families 29 and 52),
    // which register core-interface ports; false without a current device.
    static bool is_new_generation_family();
    static bool is_new_generation_family(DEV_FAMILY_ENUM family);

    // Whether the I/O atom serves a transceiver (false for null).
    static bool is_hssi_io(const CDB_ATOM_NODE* atom);
};
