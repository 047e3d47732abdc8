// Connections, ties and usages of atom terminals (cdb_atom_term.h): how the tests, the generators
// and the stand-in fitter wire designs.
#pragma once

#include "platform/cdb/cdb_atom_term.h"

// --- output terminals
// The terminal is also used as `port_type`.
void cdb_atom_oterm_add_usage(CDB_ATOM_OTERM& oterm, DB_OUTPUT_PORT_TYPE port_type);
// Connects `iterm` (disconnecting it from an earlier source or tie first); null does nothing.
void cdb_atom_oterm_insert_fanout(CDB_ATOM_OTERM& oterm, CDB_ATOM_ITERM* iterm);

// --- input terminals
void cdb_atom_iterm_add_usage(CDB_ATOM_ITERM& iterm, DB_INPUT_PORT_TYPE port_type);
// Ties the terminal to a constant (disconnecting it first).
void cdb_atom_iterm_tie_to_gnd(CDB_ATOM_ITERM& iterm);
void cdb_atom_iterm_tie_to_vcc(CDB_ATOM_ITERM& iterm);
void cdb_atom_iterm_set_inverted(CDB_ATOM_ITERM& iterm, bool inverted);
// Replaces the terminal's flag word (CDB_ATOM_ITERM::get_flags).
void cdb_atom_iterm_set_flags(CDB_ATOM_ITERM& iterm, uint32_t flags);
// Leaves the terminal as an interrupted netlist edit does: detached and without a source link
// while its former source still lists it (is_detached_without_source).
void cdb_atom_iterm_mark_detached_without_source(CDB_ATOM_ITERM& iterm);

// The fan-out list entries the netlist's edits and walks have moved or passed over in this process:
// the measure of their work.
uint64_t cdb_atom_fanout_entries_touched();
