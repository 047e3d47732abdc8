// The ports of a blackbox.
#include "platform/cdb/cdb_atom_blackbox.h"

#include "platform/cdb/cdb_atom_netlist.h"

const CDB_ATOM_BLACKBOX_PORT* CDB_ATOM_BLACKBOX::get_port_by_name(const std::string& name) const {
    for (const CDB_ATOM_BLACKBOX_PORT& port : m_ports) {
        if (port.get_name() == name) return &port;
    }
    return nullptr;
}

const CDB_ATOM_BLACKBOX_PORT& CDB_ATOM_BLACKBOX::add_port(const std::string& name, bool input) {
    uint16_t position = 0;
    for (const CDB_ATOM_BLACKBOX_PORT& port : m_ports) {
        if (port.is_input() == input) ++position;
    }
    const auto basic_type = static_cast<CDB_ATOM_BASIC_TYPE>(input ? 1 : 2);
    CDB_ATOM_NODE* atom = m_child->create_node(
        name, cdb_get_atom_type(static_cast<DEV_FAMILY_ENUM>(0), basic_type, false), static_cast<DEV_ELEMENT_ENUM>(0));
    CDB_ATOM_ITERM* outer_iterm = nullptr;
    CDB_ATOM_OTERM* outer_oterm = nullptr;
    if (input) {
        atom->add_output_term(static_cast<DB_OUTPUT_PORT_TYPE>(CDB_PORT_ATOM_PORT_TYPE));
        outer_iterm = add_input_term(static_cast<DB_INPUT_PORT_TYPE>(CDB_PORT_ATOM_PORT_TYPE), position);
    } else {
        atom->add_input_term(static_cast<DB_INPUT_PORT_TYPE>(CDB_PORT_ATOM_PORT_TYPE));
        outer_oterm = add_output_term(static_cast<DB_OUTPUT_PORT_TYPE>(CDB_PORT_ATOM_PORT_TYPE), position);
    }
    m_ports.emplace_back(name, input, atom, outer_iterm, outer_oterm);
    return m_ports.back();
}
