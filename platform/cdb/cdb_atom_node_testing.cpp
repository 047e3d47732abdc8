#include "platform/cdb/cdb_atom_node_testing.h"

struct CDB_ATOM_NODE_TESTING {
    static auto& iterms(CDB_ATOM_NODE& atom) { return atom.m_iterms; }
    static auto& oterms(CDB_ATOM_NODE& atom) { return atom.m_oterms; }
    static auto& iterm_list(CDB_ATOM_NODE& atom) { return atom.m_iterm_list; }
    static auto& oterm_list(CDB_ATOM_NODE& atom) { return atom.m_oterm_list; }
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
    if (CDB_ATOM_OTERM* existing = atom.get_output_term_by_type(port_type, index)) return existing;
    ACCESS::oterms(atom).push_back(std::make_unique<CDB_ATOM_OTERM>(&atom, port_type, index));
    ACCESS::oterm_list(atom).push_back(ACCESS::oterms(atom).back().get());
    return ACCESS::oterm_list(atom).back();
}

CDB_ATOM_ITERM* cdb_atom_node_add_input_term(CDB_ATOM_NODE& atom, DB_INPUT_PORT_TYPE port_type, uint16_t index) {
    if (CDB_ATOM_ITERM* existing = atom.get_input_term_by_type(port_type, index)) return existing;
    ACCESS::iterms(atom).push_back(std::make_unique<CDB_ATOM_ITERM>(&atom, port_type, index));
    ACCESS::iterm_list(atom).push_back(ACCESS::iterms(atom).back().get());
    return ACCESS::iterm_list(atom).back();
}

void cdb_atom_node_set_atom_type(CDB_ATOM_NODE& atom, CDB_ATOM_TYPE atom_type) { ACCESS::atom_type(atom) = atom_type; }

void cdb_atom_node_set_element_enum(CDB_ATOM_NODE& atom, DEV_ELEMENT_ENUM element) { ACCESS::element(atom) = element; }

void cdb_atom_node_set_atom_type_debug_string(CDB_ATOM_NODE& atom, std::string text) {
    ACCESS::type_debug_string(atom) = std::move(text);
}

void cdb_atom_node_set_modifiable(CDB_ATOM_NODE& atom, bool modifiable) { ACCESS::modifiable(atom) = modifiable; }

void cdb_atom_node_set_hidden(CDB_ATOM_NODE& atom, bool hidden) { ACCESS::hidden(atom) = hidden; }

void cdb_atom_node_set_location(CDB_ATOM_NODE& atom, int location) { ACCESS::location(atom) = location; }

void cdb_atom_node_set_iport_active_low(CDB_ATOM_NODE& atom, DB_INPUT_PORT_TYPE port_type) {
    ACCESS::active_low_iports(atom).insert(port_type);
}
