// A typed cluster of transceiver atoms, as the fitter utility library's transceiver netlist utility
// keeps them: member atoms, child clusters nested in it and the clusters it is nested in, each list in
// insertion order. A cluster does not own its relations; whoever creates clusters destroys them.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/hinf/hinf_port_info.h"

#include <vector>

class CDB_ATOM_NODE;

class CUT_HSSI_CLUSTER {
public:
    explicit CUT_HSSI_CLUSTER(HINF_CLUSTER_TYPE_ENUM type) : m_type(type) {}
    // Leaves the clusters it was related to without it.
    ~CUT_HSSI_CLUSTER();
    CUT_HSSI_CLUSTER(const CUT_HSSI_CLUSTER&) = delete;
    CUT_HSSI_CLUSTER& operator=(const CUT_HSSI_CLUSTER&) = delete;

    HINF_CLUSTER_TYPE_ENUM get_type() const { return m_type; }
    const std::vector<CUT_HSSI_CLUSTER*>& get_parents() const { return m_parents; }
    const std::vector<CUT_HSSI_CLUSTER*>& get_children() const { return m_children; }
    const std::vector<CDB_ATOM_NODE*>& get_atoms() const { return m_atoms; }

    // Each adds once; the other side of a relation is the caller's to add.
    void add_child(CUT_HSSI_CLUSTER* child);
    void add_child(CDB_ATOM_NODE* atom);
    void add_parent(CUT_HSSI_CLUSTER* parent);
    // Takes over the other cluster's atoms, children and parents (their relations then name this
    // cluster); the other cluster is left empty.
    void adopt(CUT_HSSI_CLUSTER* other);

    // The topmost ancestor along the first parents; null for a cluster without parents.
    CUT_HSSI_CLUSTER* find_top() const;
    // This cluster when it is of the type, else the nearest ancestor of the type (parents before
    // grandparents, each list in order); null when none.
    CUT_HSSI_CLUSTER* find_ancestor(HINF_CLUSTER_TYPE_ENUM type) const;
    // The first member atom of the family atom type: the cluster's own atoms in order, then those of
    // its child clusters, depth first; null when none.
    CDB_ATOM_NODE* find_atom(CDB_ATOM_TYPE atom_type) const;

private:
    HINF_CLUSTER_TYPE_ENUM m_type;
    std::vector<CUT_HSSI_CLUSTER*> m_parents;
    std::vector<CUT_HSSI_CLUSTER*> m_children;
    std::vector<CDB_ATOM_NODE*> m_atoms;
};

using CUT_HSSI_CLUSTER_LIST = std::vector<CUT_HSSI_CLUSTER*>;
