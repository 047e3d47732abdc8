// Netlist queries of the design walks: port names, polarity, and the node-list iterator.
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dsym.h"

#include <string>

VSYM_SCOPED_SYMBOL CDB_ATOM_OTERM::get_port_symbol() const {
    // By name: the platform library stays clear of the plug-in's assertion hook behind the optionals.
    const std::string name = dsym_enum_to_string(m_port_type, DSYM_STRING_NAME);
    return name.empty() ? VSYM_SCOPED_SYMBOL() : VSYM::get(name.c_str(), DB_OUTPUT_PORT_TYPE_NAMESPACE);
}

bool CDB_ATOM_NODE::is_iport_active_high(DB_INPUT_PORT_TYPE port_type) const {
    return m_active_low_iports.count(port_type) == 0;
}

CDB_ATOM_NODE_LIST_ITERATOR::CDB_ATOM_NODE_LIST_ITERATOR(std::vector<CDB_ATOM_NODE*> nodes)
    : m_nodes(std::make_shared<const std::vector<CDB_ATOM_NODE*>>(std::move(nodes))) {
    skip_hidden();
}

CDB_ATOM_NODE_LIST_ITERATOR& CDB_ATOM_NODE_LIST_ITERATOR::operator++() {
    if (!at_end()) ++m_position;
    skip_hidden();
    return *this;
}

void CDB_ATOM_NODE_LIST_ITERATOR::skip_hidden() {
    while (!at_end()) {
        const CDB_ATOM_NODE* node = (*m_nodes)[m_position];
        if (node->is_blackbox() || !node->is_hidden()) break;
        ++m_position;
    }
}

CDB_ATOM_NODE_LIST_ITERATOR CDB_ATOM_NETLIST::begin_node_list(int traversal) const {
    return CDB_ATOM_NODE_LIST_ITERATOR(nodes(traversal));
}
