// Which basic atom types the atoms of a device element may carry. The netlist holds an atom of an
// element only with one of the basic types that fit it, or with none (basic type 0: an atom whose
// creator gave it no atom type, as the stand-in fitter's design files may); the atom-modification
// utility gives an atom it creates the element its basic type fits.
//
// The table knows the I/O cells (input buffer 203, output buffer 204, pad 205), the memory-mapped
// (KSMM) interfaces of every generation (101 to 103 on each), the PMA buffers, CDR PLLs, reference-clock
// dividers and auxiliary blocks by their kinds (cdb_atom_xcvr_kinds.h and the netlist vocabulary), the
// core atoms a core logic block stands for (the oscillators 30 and 283, clock buffers 12 and dividers
// 13, LUT logic cells 210, the SDM oscillator's loads 2), the SoC memory front end 320, and the blocks
// whose atoms carry their element's own number as their type (the PLLs 1385 and 3540, the TX CGB 3377,
// the TX-deskew atoms 3368 and 3378, the ZE quad, PLL wrapper and serdes wrapper 3830, 3834 and 3835).
#pragma once

#include "platform/dev/dev_enums.h"

#include <vector>

// Whether an atom of `element` may carry `basic_type` (0 fits every element).
bool cdb_basic_type_fits_element(CDB_ATOM_BASIC_TYPE basic_type, DEV_ELEMENT_ENUM element);
// The basic types other than 0 that fit `element`, ascending; none for an element the table does not know.
std::vector<CDB_ATOM_BASIC_TYPE> cdb_basic_types_of_element(DEV_ELEMENT_ENUM element);
// The element of an atom created with `basic_type`: the first the table gives it, the generic element
// (dsym.h) when it gives none.
DEV_ELEMENT_ENUM cdb_element_of_basic_type(CDB_ATOM_BASIC_TYPE basic_type);
