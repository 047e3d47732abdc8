/*
 * Maintains a graph of clusters linked by parent and child lists that hold plain pointers. Each
 * link is stored on both sides, and the add methods write one side only, so callers must make both
 * calls. adopt and the destructor rely on this to find the neighbours that must be updated. The
 * find methods walk up through the parents or down through the children without changing anything.
 */
#include "platform/cut/cut_hssi_cluster.h"

#include "platform/cdb/cdb_atom_node.h"

#include <algorithm>
#include <set>

namespace {

template <typename T> void add_once(std::vector<T*>& list, T* item) {
    if (item != nullptr && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <typename T> void remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// `from` is replaced by `to` in the list, `to` kept once.
void replace(std::vector<CUT_HSSI_CLUSTER*>& list, CUT_HSSI_CLUSTER* from, CUT_HSSI_CLUSTER* to) {
    // Replacing A by B turns {A, C} into {B, C}, keeping the position, and {A, B} into {B}, so no
    // duplicate arises.
    auto it = std::find(list.begin(), list.end(), from);
    if (it == list.end()) return;
    if (std::find(list.begin(), list.end(), to) != list.end()) {
        list.erase(it);
    } else {
        *it = to;
    }
}

}  // namespace

CUT_HSSI_CLUSTER::~CUT_HSSI_CLUSTER() {
    // Only neighbours in this cluster's own lists are visited; one linked from the other side
    // alone would keep a dangling pointer.
    for (CUT_HSSI_CLUSTER* parent : m_parents) remove(parent->m_children, this);
    for (CUT_HSSI_CLUSTER* child : m_children) remove(child->m_parents, this);
}

void CUT_HSSI_CLUSTER::add_child(CUT_HSSI_CLUSTER* child) { add_once(m_children, child); }
void CUT_HSSI_CLUSTER::add_child(CDB_ATOM_NODE* atom) { add_once(m_atoms, atom); }
void CUT_HSSI_CLUSTER::add_parent(CUT_HSSI_CLUSTER* parent) { add_once(m_parents, parent); }

void CUT_HSSI_CLUSTER::adopt(CUT_HSSI_CLUSTER* other) {
    if (other == nullptr || other == this) return;
    for (CDB_ATOM_NODE* atom : other->m_atoms) add_once(m_atoms, atom);
    for (CUT_HSSI_CLUSTER* child : other->m_children) {
        // Redirects the child's link back before taking the child over, so both sides of the
        // relation name this cluster.
        replace(child->m_parents, other, this);
        if (child != this) add_once(m_children, child);
    }
    for (CUT_HSSI_CLUSTER* parent : other->m_parents) {
        replace(parent->m_children, other, this);
        if (parent != this) add_once(m_parents, parent);
    }
    // A relation between the two would now be one of this cluster with itself.
    remove(m_children, this);
    remove(m_parents, this);
    // Emptied so that the other cluster's destructor later finds no neighbours to touch.
    other->m_atoms.clear();
    other->m_children.clear();
    other->m_parents.clear();
}

CUT_HSSI_CLUSTER* CUT_HSSI_CLUSTER::find_top() const {
    if (m_parents.empty()) return nullptr;
    std::set<const CUT_HSSI_CLUSTER*> seen = {this};
    CUT_HSSI_CLUSTER* top = m_parents.front();
    while (!top->m_parents.empty() && seen.insert(top).second) top = top->m_parents.front();
    return top;
}

CUT_HSSI_CLUSTER* CUT_HSSI_CLUSTER::find_ancestor(HINF_CLUSTER_TYPE_ENUM type) const {
    std::vector<const CUT_HSSI_CLUSTER*> level = {this};
    std::set<const CUT_HSSI_CLUSTER*> seen = {this};
    // Goes up one level at a time, so a parent of the type wins over a grandparent. An ancestor
    // reached by two paths is queued once.
    while (!level.empty()) {
        std::vector<const CUT_HSSI_CLUSTER*> next;
        for (const CUT_HSSI_CLUSTER* cluster : level) {
            if (cluster->m_type == type) return const_cast<CUT_HSSI_CLUSTER*>(cluster);
            for (const CUT_HSSI_CLUSTER* parent : cluster->m_parents) {
                if (seen.insert(parent).second) next.push_back(parent);
            }
        }
        level = std::move(next);
    }
    return nullptr;
}

CDB_ATOM_NODE* CUT_HSSI_CLUSTER::find_atom(CDB_ATOM_TYPE atom_type) const {
    // A cluster nested twice is searched twice at most; the nesting has no cycles.
    for (CDB_ATOM_NODE* atom : m_atoms) {
        if (atom != nullptr && atom->get_atom_type() == atom_type) return atom;
    }
    for (const CUT_HSSI_CLUSTER* child : m_children) {
        // Each child is searched to its full depth before the next, so a match deep in the first
        // child wins over a direct member of the second.
        if (CDB_ATOM_NODE* atom = child->find_atom(atom_type)) return atom;
    }
    return nullptr;
}
