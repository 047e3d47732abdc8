// The atom netlist: the atoms of one hierarchy level, in creation order. Blackbox atoms own
// child netlists; the node list in traversal mode 1 descends into them (each blackbox is
// followed by the atoms of its child netlist), mode 0 stays on this level. Designs are built
// through cdb_atom_netlist_testing.h.
#pragma once

#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_node_list.h"

#include <memory>
#include <string>
#include <vector>

class CDB_ATOM_BLACKBOX;

inline constexpr int CDB_TRAVERSAL_LOCAL = 0;
inline constexpr int CDB_TRAVERSAL_HIERARCHY = 1;

class CDB_ATOM_NETLIST {
public:
    explicit CDB_ATOM_NETLIST(std::string instance_name = "", CDB_ATOM_BLACKBOX* parent = nullptr);
    ~CDB_ATOM_NETLIST();
    CDB_ATOM_NETLIST(const CDB_ATOM_NETLIST&) = delete;
    CDB_ATOM_NETLIST& operator=(const CDB_ATOM_NETLIST&) = delete;

    const std::string& get_instance_name() const { return m_instance_name; }
    CDB_ATOM_BLACKBOX* get_parent_blackbox() const { return m_parent; }
    // The hierarchical path of this level ("" for the top).
    std::string get_hpath() const;

    std::vector<CDB_ATOM_NODE*> nodes(int traversal = CDB_TRAVERSAL_LOCAL) const;
    // The node list as the suite walks it: hidden atoms passed over (see CDB_ATOM_NODE_LIST_ITERATOR).
    CDB_ATOM_NODE_LIST_ITERATOR begin_node_list(int traversal) const;
    CDB_ATOM_NODE_LIST_ITERATOR end_node_list() const { return CDB_ATOM_NODE_LIST_ITERATOR(); }
    size_t size() const { return m_nodes.size(); }
    // The atom with that id at this level or below; null when none.
    CDB_ATOM_NODE* find_node(uint32_t id) const;

private:
    friend struct CDB_ATOM_NETLIST_TESTING;  // its editing (cdb_atom_netlist_testing.h)
    void collect(std::vector<CDB_ATOM_NODE*>& out, int traversal) const;

    std::string m_instance_name;
    CDB_ATOM_BLACKBOX* m_parent;
    std::vector<std::unique_ptr<CDB_ATOM_NODE>> m_nodes;
};
