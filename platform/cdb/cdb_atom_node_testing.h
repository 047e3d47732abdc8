// Builders of an atom (cdb_atom_node.h), for the tests, the generators and the stand-in fitter.
#pragma once

#include "platform/cdb/cdb_atom_node.h"

#include <string>

// The terminal of that port bit, created when missing.
CDB_ATOM_OTERM* cdb_atom_node_add_output_term(CDB_ATOM_NODE& atom, DB_OUTPUT_PORT_TYPE port_type, uint16_t index = 0);
CDB_ATOM_ITERM* cdb_atom_node_add_input_term(CDB_ATOM_NODE& atom, DB_INPUT_PORT_TYPE port_type, uint16_t index = 0);

void cdb_atom_node_set_atom_type(CDB_ATOM_NODE& atom, CDB_ATOM_TYPE atom_type);
void cdb_atom_node_set_element_enum(CDB_ATOM_NODE& atom, DEV_ELEMENT_ENUM element);
void cdb_atom_node_set_atom_type_debug_string(CDB_ATOM_NODE& atom, std::string text);
void cdb_atom_node_set_modifiable(CDB_ATOM_NODE& atom, bool modifiable);
void cdb_atom_node_set_hidden(CDB_ATOM_NODE& atom, bool hidden);
void cdb_atom_node_set_location(CDB_ATOM_NODE& atom, int location);
// The atom inverts the input port type by nature (is_iport_active_high answers false).
void cdb_atom_node_set_iport_active_low(CDB_ATOM_NODE& atom, DB_INPUT_PORT_TYPE port_type);
