// The flow's location constraints as the fitter derives them from the user's location assignments: an atom
// assigned to a pin ("set_location_assignment PIN_<name> -to atom") whose pad has a placement block
// is constrained to that block, unless the I/O module leaves the pad off the pin (HOST_PIN_ASSIGNMENT's
// off_pin), and an atom assigned to a block ("set_location_assignment E<element>_<id> -to atom") to that
// block.
#pragma once

#include "platform/dev/dev_enums.h"

#include <set>

class CDB_ATOM_NETLIST;
class DEV_PAD_INFO;
class FPP_CELL;
class HOST_BLOCK_ASSIGNMENTS;
class HOST_PIN_ASSIGNMENTS;
class PCC_MODULE;
class PFLOW_LOCATION_CONSTRAINTS;

// The number of atoms constrained.
int host_constrain_pinned_atoms(const CDB_ATOM_NETLIST& netlist, const DEV_PAD_INFO* pads,
                                const HOST_PIN_ASSIGNMENTS& pins, PFLOW_LOCATION_CONSTRAINTS& constraints);
int host_constrain_assigned_blocks(const HOST_BLOCK_ASSIGNMENTS& blocks, PFLOW_LOCATION_CONSTRAINTS& constraints);

// What the placer framework does with those constraints once the module has built its design: every
// cell of the module whose atom is constrained to one location carries that location as its region
// constraint, and stands there (fixed) when the location takes it now and is none of `held` (the
// blocks a pin's cell will take, whose assignment comes first). The module's checks, its floorplan and
// the placer then find the cell where the user put it, and no other cell takes its block. The cells
// fixed.
std::set<const FPP_CELL*> host_hold_constrained_cells(PCC_MODULE& module, const PFLOW_LOCATION_CONSTRAINTS& constraints,
                                                      const std::set<DEV_GLOBAL_ID>& held);
