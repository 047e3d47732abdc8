/*
 * Owns the atoms of one hierarchy level and links the levels into a tree: a blackbox is an atom of
 * its parent netlist and owns a child netlist that points back to it. Node lists and lookups by id
 * go down this tree, while paths and name spaces are found by going up. Creating, moving and
 * deleting atoms edit the level's owning vector, whose order is also the order of the node list.
 */
#include "platform/cdb/cdb_atom_netlist.h"

#include "platform/cdb/cdb_atom_blackbox.h"

#include <algorithm>

namespace {

// Atom ids are unique in the process, whoever creates the atom.
uint32_t next_atom_id() {
    // The first id is 1, and deleting an atom does not give its id back.
    static uint32_t last = 0;
    return ++last;
}

}  // namespace

// The name is copied, not moved, into the base because the child netlist needs it as well. The
// child's constructor just stores the pointer to this blackbox, which is still being built.
CDB_ATOM_BLACKBOX::CDB_ATOM_BLACKBOX(CDB_ATOM_NETLIST* parent, uint32_t id, std::string name)
    : CDB_ATOM_NODE(parent, id, name, static_cast<CDB_ATOM_TYPE>(0), static_cast<DEV_ELEMENT_ENUM>(0)),
      m_child(std::make_unique<CDB_ATOM_NETLIST>(name, this)) {}

// Deleting the child through its unique_ptr needs the complete CDB_ATOM_NETLIST type, which is
// known here.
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

// Walks parents before children: with atom A, blackbox B holding X, and atom C, hierarchy mode
// gives A, B, X, C and local mode A, B, C.
void CDB_ATOM_NETLIST::collect(std::vector<CDB_ATOM_NODE*>& out, int traversal) const {
    for (const auto& node : m_nodes) {
        out.push_back(node.get());
        if (traversal == CDB_TRAVERSAL_HIERARCHY && node->is_blackbox())
            static_cast<const CDB_ATOM_BLACKBOX*>(node.get())->get_child_netlist()->collect(out, traversal);
    }
}

// Each call builds the list of the whole subtree first, so repeated lookups in a large design are
// costly.
CDB_ATOM_NODE* CDB_ATOM_NETLIST::find_node(uint32_t id) const {
    for (CDB_ATOM_NODE* node : nodes(CDB_TRAVERSAL_HIERARCHY))
        if (node->get_id() == id) return node;
    return nullptr;
}

CDB_ATOM_NODE* CDB_ATOM_NETLIST::create_node(const std::string& name, CDB_ATOM_TYPE atom_type,
                                             DEV_ELEMENT_ENUM element) {
    m_nodes.push_back(std::make_unique<CDB_ATOM_NODE>(this, next_atom_id(), name, atom_type, element));
    return m_nodes.back().get();
}

CDB_ATOM_BLACKBOX* CDB_ATOM_NETLIST::create_blackbox(const std::string& name) {
    auto blackbox = std::make_unique<CDB_ATOM_BLACKBOX>(this, next_atom_id(), name);
    // The plain pointer must be taken before the move, which leaves the unique_ptr null.
    CDB_ATOM_BLACKBOX* result = blackbox.get();
    m_nodes.push_back(std::move(blackbox));
    return result;
}

bool CDB_ATOM_NETLIST::delete_node(CDB_ATOM_NODE* node) {
    auto it = std::find_if(m_nodes.begin(), m_nodes.end(), [node](const auto& n) { return n.get() == node; });
    if (it == m_nodes.end()) return false;
    // Erasing destroys the atom, and with a blackbox its whole child netlist, so pointers to them
    // become invalid.
    m_nodes.erase(it);
    return true;
}

bool CDB_ATOM_NETLIST::move_node(CDB_ATOM_NODE* node, bool) {
    if (node == nullptr || node->m_parent == this || node->m_parent == nullptr) return false;
    std::vector<std::unique_ptr<CDB_ATOM_NODE>>& from = node->m_parent->m_nodes;
    auto it = std::find_if(from.begin(), from.end(), [node](const auto& n) { return n.get() == node; });
    if (it == from.end()) return false;
    // The iterator survives this push because the check at the top makes the source a different
    // vector. The erase then removes the slot the move left null.
    m_nodes.push_back(std::move(*it));
    from.erase(it);
    node->m_parent = this;
    return true;
}

HDB_NAMESPACE* CDB_ATOM_NETLIST::get_name_space() const {
    // The climb ends at the first netlist with its own name space, or at the top, where the result
    // may be null.
    if (m_name_space != nullptr || m_parent == nullptr || m_parent->get_parent_netlist() == nullptr) {
        return m_name_space;
    }
    return m_parent->get_parent_netlist()->get_name_space();
}
