// The flow's location constraints as the fitter derives them from the user's location assignments: an atom
// assigned to a pin ("set_location_assignment PIN_<name> -to atom") whose pad has a placement block
// is constrained to that block, unless the I/O module leaves the pad off the pin (HOST_PIN_ASSIGNMENT's
// off_pin), and an atom assigned to a block ("set_location_assignment E<element>_<id> -to atom") to that
// block.
#pragma once

class CDB_ATOM_NETLIST;
class DEV_PAD_INFO;
class HOST_BLOCK_ASSIGNMENTS;
class HOST_PIN_ASSIGNMENTS;
class PFLOW_LOCATION_CONSTRAINTS;

// The number of atoms constrained.
int host_constrain_pinned_atoms(const CDB_ATOM_NETLIST& netlist, const DEV_PAD_INFO* pads,
                                const HOST_PIN_ASSIGNMENTS& pins, PFLOW_LOCATION_CONSTRAINTS& constraints);
int host_constrain_assigned_blocks(const HOST_BLOCK_ASSIGNMENTS& blocks, PFLOW_LOCATION_CONSTRAINTS& constraints);
