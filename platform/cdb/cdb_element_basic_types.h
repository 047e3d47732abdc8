// Which basic atom types the atoms of a device element may carry. The netlist holds an atom of an
// element only with one of the basic types that fit it, or with none (basic type 0: an atom whose
// creator gave it no atom type, as the stand-in fitter's design files may); the atom-modification
// utility gives an atom it creates the element its basic type fits.
//
// The table holds every basic type that an atom kind of the netlist (CDB_ATOM_NODE's predicates and
// the clock kinds) tells apart, and the types the plug-in compares an atom's type with, on the elements
// such atoms stand on: the I/O cells, the memory-mapped interfaces (every kind on every generation's
// element), the PMA buffers, CDR PLLs, reference-clock dividers and auxiliary blocks by their kinds, the
// ATX and fractional-PLL kinds, the hard IPs with a reset pin, the SoC memory front end, and the blocks
// whose atoms carry their element's own number. A core logic block stands for the core atoms (port
// atoms, clock buffers and dividers, oscillators, LUT cells) and for every other kind whose block the
// generated parts do not have (HPS users, GDR atoms, PCS blocks, I/O PLLs and the like).
#pragma once

#include "platform/dev/dev_enums.h"

#include <vector>

// Whether an atom of `element` may carry `basic_type` (0 fits every element).
bool cdb_basic_type_fits_element(CDB_ATOM_BASIC_TYPE basic_type, DEV_ELEMENT_ENUM element);
// The basic types other than 0 that fit `element`, ascending; none for an element the table does not know.
std::vector<CDB_ATOM_BASIC_TYPE> cdb_basic_types_of_element(DEV_ELEMENT_ENUM element);
// The elements `basic_type` fits, ascending; none for a basic type the table does not know (or 0).
std::vector<DEV_ELEMENT_ENUM> cdb_elements_of_basic_type(CDB_ATOM_BASIC_TYPE basic_type);
// The element of an atom created with `basic_type`: the first the table gives it, the generic element
// (dsym.h) when it gives none.
DEV_ELEMENT_ENUM cdb_element_of_basic_type(CDB_ATOM_BASIC_TYPE basic_type);
