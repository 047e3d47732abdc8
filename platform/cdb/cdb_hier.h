// Crossing a blackbox boundary: the terminal on the other side of a blackbox port (cdb_atom_blackbox.h).
#pragma once

class CDB_ATOM_BLACKBOX_PORT;
class CDB_ATOM_ITERM;
class CDB_ATOM_OTERM;

// An input port: the output of its port atom inside; an output port: the blackbox's output terminal.
// Null for a null port or a missing terminal.
CDB_ATOM_OTERM* cdb_hier_get_equivalent_oterm(const CDB_ATOM_BLACKBOX_PORT* port);
// The input of an output port's atom: the blackbox's output terminal of that port; null for any other
// input terminal.
CDB_ATOM_OTERM* cdb_hier_get_equivalent_oterm(const CDB_ATOM_ITERM* iterm);
// The output of an input port's atom: the blackbox's input terminal of that port; null for any other
// output terminal.
CDB_ATOM_ITERM* cdb_hier_get_equivalent_iterm(const CDB_ATOM_OTERM* oterm);
