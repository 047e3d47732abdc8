/*
 * Gives free functions write access to an atom's private state. The atom class names one struct as
 * a friend; that struct hands out references to private members or forwards to the private add
 * methods, and the free functions go through it. The setters assign directly, without checking the
 * atom's modifiable flag.
 */
#include "platform/cdb/cdb_atom_node_testing.h"

// The name must match the friend declaration in CDB_ATOM_NODE. The accessors return `auto&`
// because a plain `auto` would return a copy, and the setters would then change nothing in the
// atom.
struct CDB_ATOM_NODE_TESTING {
    static CDB_ATOM_OTERM* add_output_term(CDB_ATOM_NODE& atom, DB_OUTPUT_PORT_TYPE port_type, uint16_t index) {
        return atom.add_output_term(port_type, index);
    }
    static CDB_ATOM_ITERM* add_input_term(CDB_ATOM_NODE& atom, DB_INPUT_PORT_TYPE port_type, uint16_t index) {
        return atom.add_input_term(port_type, index);
    }
    static auto& atom_type(CDB_ATOM_NODE& atom) { return atom.m_atom_type; }
    static auto& element(CDB_ATOM_NODE& atom) { return atom.m_element; }
    static auto& type_debug_string(CDB_ATOM_NODE& atom) { return atom.m_type_debug_string; }
    static auto& modifiable(CDB_ATOM_NODE& atom) { return atom.m_modifiable; }
    static auto& hidden(CDB_ATOM_NODE& atom) { return atom.m_hidden; }
    static auto& location(CDB_ATOM_NODE& atom) { return atom.m_location; }
    static auto& active_low_iports(CDB_ATOM_NODE& atom) { return atom.m_active_low_iports; }
};

namespace {
using ACCESS = CDB_ATOM_NODE_TESTING;
}

CDB_ATOM_OTERM* cdb_atom_node_add_output_term(CDB_ATOM_NODE& atom, DB_OUTPUT_PORT_TYPE port_type, uint16_t index) {
    return ACCESS::add_output_term(atom, port_type, index);
}

CDB_ATOM_ITERM* cdb_atom_node_add_input_term(CDB_ATOM_NODE& atom, DB_INPUT_PORT_TYPE port_type, uint16_t index) {
    return ACCESS::add_input_term(atom, port_type, index);
}

// The basic type is derived from the atom type on each call, so this also changes what
// get_basic_atom_type and the kind tests built on it answer.
void cdb_atom_node_set_atom_type(CDB_ATOM_NODE& atom, CDB_ATOM_TYPE atom_type) { ACCESS::atom_type(atom) = atom_type; }

void cdb_atom_node_set_element_enum(CDB_ATOM_NODE& atom, DEV_ELEMENT_ENUM element) { ACCESS::element(atom) = element; }

void cdb_atom_node_set_atom_type_debug_string(CDB_ATOM_NODE& atom, std::string text) {
    ACCESS::type_debug_string(atom) = std::move(text);
}

void cdb_atom_node_set_modifiable(CDB_ATOM_NODE& atom, bool modifiable) { ACCESS::modifiable(atom) = modifiable; }

// Node-list iterators test the flag as they advance, and a blackbox is still visited even when
// hidden.
void cdb_atom_node_set_hidden(CDB_ATOM_NODE& atom, bool hidden) { ACCESS::hidden(atom) = hidden; }

// Writes the location index alone; the location element keeps its earlier value, unlike with
// CDB_ATOM_NODE::set_location.
void cdb_atom_node_set_location(CDB_ATOM_NODE& atom, int location) { ACCESS::location(atom) = location; }

// Port types collect in a set, so repeating a call changes nothing.
void cdb_atom_node_set_iport_active_low(CDB_ATOM_NODE& atom, DB_INPUT_PORT_TYPE port_type) {
    ACCESS::active_low_iports(atom).insert(port_type);
}
