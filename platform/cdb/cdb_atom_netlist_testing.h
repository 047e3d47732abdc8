// Editing an atom netlist (cdb_atom_netlist.h): how the tests, the generators and the stand-in
// fitter build designs. Atom ids are unique in the process.
#pragma once

#include "platform/cdb/cdb_atom_netlist.h"

#include <string>

CDB_ATOM_NODE* cdb_atom_netlist_create_node(CDB_ATOM_NETLIST& netlist, const std::string& name, CDB_ATOM_TYPE atom_type,
                                            DEV_ELEMENT_ENUM element);
CDB_ATOM_BLACKBOX* cdb_atom_netlist_create_blackbox(CDB_ATOM_NETLIST& netlist, const std::string& name);
// Deletes an atom of this level with its terminals' connections; false when it is not at this level.
bool cdb_atom_netlist_delete_node(CDB_ATOM_NETLIST& netlist, CDB_ATOM_NODE* node);
// A preserved netlist (false) refuses every change of its atoms and connections.
void cdb_atom_netlist_set_modifiable(CDB_ATOM_NETLIST& netlist, bool modifiable);
