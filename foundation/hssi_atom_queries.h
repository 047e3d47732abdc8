// Questions about atoms of the netlist: the device element of a name or an atom, the atom behind a
// terminal, and the atoms an atom drives. None keeps state between calls.
#pragma once

#include "platform/cdb/cdb_atom_node.h"
#include "platform/dev/dev_enums.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// --- element types --------------------------------------------------------------------------
// The element named exactly (any case); the generic element when none.
DEV_ELEMENT_ENUM hssi_element_enum_from_exact_name(const char* name);
// The element named by the whole name or, failing that, by the longest suffix after an
// underscore ("U0_io_pad" -> IO_PAD); the generic element when none.
DEV_ELEMENT_ENUM hssi_element_enum_from_name(const std::string& name);
// The atom's element; a test-engine atom (DEV_ELEMENT_TE_TEST_ATOM) stands for the element its
// IP-type string names.
DEV_ELEMENT_ENUM hssi_get_atom_element_enum(const CDB_ATOM_NODE* atom);

// --- atom look-ups (no filter, hierarchy traversal) -----------------------------------------
CDB_ATOM_NODE* hssi_get_atom_via_iterm(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport, bool flag, uint16_t index);
CDB_ATOM_NODE* hssi_get_atom_via_iterm_oterm(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport,
                                             DB_OUTPUT_PORT_TYPE oport, bool flag, uint16_t index);
CDB_ATOM_NODE* hssi_get_atom_via_oterm(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport);
CDB_ATOM_NODE* hssi_get_atom_via_driver_iterm(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport,
                                              DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE iport);

// --- fan-out collections --------------------------------------------------------------------
using HSSI_ATOM_SET = std::set<CDB_ATOM_NODE*, CDB_ATOM_NODE_ID_LESS>;
using HSSI_ATOM_PREDICATE = std::function<bool(const CDB_ATOM_NODE*)>;

// Appends the atom of every input terminal fed by output bit (oport, index), in fan-out order
// (duplicates kept).
void hssi_collect_fanout_atoms(std::vector<CDB_ATOM_NODE*>& atoms, const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport,
                               uint16_t index);
// Fills the empty set with the atoms that `current_atom` drives from outputs used as
// `oport_type` into inputs used as `iport_type` (the maximum value of either means any) and
// that pass `pred` (when given).
void hssi_collect_destination_atoms(const CDB_ATOM_NODE* current_atom, HSSI_ATOM_SET& atom_dsts,
                                    DB_OUTPUT_PORT_TYPE oport_type, DB_INPUT_PORT_TYPE iport_type,
                                    const HSSI_ATOM_PREDICATE& pred = HSSI_ATOM_PREDICATE());
