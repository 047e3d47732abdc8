/*
 * Declares a port by building both of its sides, a port atom in the blackbox's child netlist and a
 * terminal on the blackbox itself, and tying them together in one record of the port list.
 */
#include "platform/cdb/cdb_atom_blackbox_testing.h"

#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_atom_node_testing.h"

struct CDB_ATOM_BLACKBOX_TESTING {
    static auto& ports(CDB_ATOM_BLACKBOX& blackbox) { return blackbox.m_ports; }
};

const CDB_ATOM_BLACKBOX_PORT& cdb_atom_blackbox_add_port(CDB_ATOM_BLACKBOX& blackbox, const std::string& name,
                                                         bool input) {
    auto& ports = CDB_ATOM_BLACKBOX_TESTING::ports(blackbox);
    // Inputs and outputs are numbered separately from 0, and the count runs before the new record
    // is added. After the ports in, out, in, another input gets position 2 and another output
    // position 1.
    uint16_t position = 0;
    for (const CDB_ATOM_BLACKBOX_PORT& port : ports) {
        if (port.is_input() == input) ++position;
    }
    const auto basic_type = static_cast<CDB_ATOM_BASIC_TYPE>(input ? 1 : 2);
    CDB_ATOM_NODE* atom = cdb_atom_netlist_create_node(
        *blackbox.get_child_netlist(), name, cdb_get_atom_type(static_cast<DEV_FAMILY_ENUM>(0), basic_type, false),
        static_cast<DEV_ELEMENT_ENUM>(0));
    CDB_ATOM_ITERM* outer_iterm = nullptr;
    CDB_ATOM_OTERM* outer_oterm = nullptr;
    // The two sides face opposite ways: a signal enters through the blackbox's input terminal and
    // goes on inside from the port atom's output terminal. The outer terminal of the other
    // direction stays null in the record.
    if (input) {
        cdb_atom_node_add_output_term(*atom, static_cast<DB_OUTPUT_PORT_TYPE>(CDB_PORT_ATOM_PORT_TYPE));
        outer_iterm =
            cdb_atom_node_add_input_term(blackbox, static_cast<DB_INPUT_PORT_TYPE>(CDB_PORT_ATOM_PORT_TYPE), position);
    } else {
        cdb_atom_node_add_input_term(*atom, static_cast<DB_INPUT_PORT_TYPE>(CDB_PORT_ATOM_PORT_TYPE));
        outer_oterm = cdb_atom_node_add_output_term(blackbox, static_cast<DB_OUTPUT_PORT_TYPE>(CDB_PORT_ATOM_PORT_TYPE),
                                                    position);
    }
    ports.emplace_back(name, input, atom, outer_iterm, outer_oterm);
    return ports.back();
}
