#include "platform/cdb/cdb_atom_netlist.h"

#include "platform/cdb/cdb_atom_blackbox.h"

CDB_ATOM_BLACKBOX::CDB_ATOM_BLACKBOX(CDB_ATOM_NETLIST* parent, uint32_t id, std::string name)
    : CDB_ATOM_NODE(parent, id, name, static_cast<CDB_ATOM_TYPE>(0), static_cast<DEV_ELEMENT_ENUM>(0)),
      m_child(std::make_unique<CDB_ATOM_NETLIST>(name, this)) {}

CDB_ATOM_BLACKBOX::~CDB_ATOM_BLACKBOX() = default;

CDB_ATOM_NETLIST::CDB_ATOM_NETLIST(std::string instance_name, CDB_ATOM_BLACKBOX* parent)
    : m_instance_name(std::move(instance_name)), m_parent(parent) {}

CDB_ATOM_NETLIST::~CDB_ATOM_NETLIST() = default;

std::string CDB_ATOM_NETLIST::get_hpath() const {
    return m_parent != nullptr ? m_parent->get_string_hpath() : std::string();
}

std::vector<CDB_ATOM_NODE*> CDB_ATOM_NETLIST::nodes(int traversal) const {
    std::vector<CDB_ATOM_NODE*> out;
    collect(out, traversal);
    return out;
}

void CDB_ATOM_NETLIST::collect(std::vector<CDB_ATOM_NODE*>& out, int traversal) const {
    for (const auto& node : m_nodes) {
        out.push_back(node.get());
        if (traversal == CDB_TRAVERSAL_HIERARCHY && node->is_blackbox())
            static_cast<const CDB_ATOM_BLACKBOX*>(node.get())->get_child_netlist()->collect(out, traversal);
    }
}

CDB_ATOM_NODE* CDB_ATOM_NETLIST::find_node(uint32_t id) const {
    for (CDB_ATOM_NODE* node : nodes(CDB_TRAVERSAL_HIERARCHY))
        if (node->get_id() == id) return node;
    return nullptr;
}
