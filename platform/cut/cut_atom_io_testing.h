// Builder of the pin-type registry behind CUT_ATOM_IO::is_hssi_pin_no_comp (cut_atom_io.h), for the
// tests and netlist builders.
#pragma once

#include "platform/cut/cut_atom_io.h"

// CUT_HSSI_PIN_NONE forgets the atom.
void cut_atom_io_set_hssi_pin_type(const CDB_ATOM_NODE* atom, CUT_HSSI_PIN_TYPE pin_type);
// Forgets every atom (the netlist they belong to goes).
void cut_atom_io_clear_hssi_pin_types();
