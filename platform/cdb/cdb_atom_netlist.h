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
class HDB_NAMESPACE;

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

    // Moves an atom of another netlist, with its terminals and connections, to the end of this one;
    // false for a null atom or one already here. The flag is the suite's option; accepted only.
    bool move_node(CDB_ATOM_NODE* node, bool flag);

    // False for a preserved netlist, whose atoms and connections must not change
    // (cdb_atom_netlist_set_modifiable).
    bool is_modifiable() const { return m_modifiable; }
    // The name space new instance names of this netlist are made in: its own when set, else that of
    // the netlist holding its blackbox; null when none is set.
    HDB_NAMESPACE* get_name_space() const;
    void set_name_space(HDB_NAMESPACE* name_space) { m_name_space = name_space; }

private:
    friend struct CDB_ATOM_NETLIST_TESTING;  // its editing (cdb_atom_netlist_testing.h)
    friend class AMM_ATOM_MOD_UTILITY;       // the flow's editing service
    void collect(std::vector<CDB_ATOM_NODE*>& out, int traversal) const;
    // Editing; atom ids are unique in the process.
    CDB_ATOM_NODE* create_node(const std::string& name, CDB_ATOM_TYPE atom_type, DEV_ELEMENT_ENUM element);
    CDB_ATOM_BLACKBOX* create_blackbox(const std::string& name);
    bool delete_node(CDB_ATOM_NODE* node);

    std::string m_instance_name;
    CDB_ATOM_BLACKBOX* m_parent;
    std::vector<std::unique_ptr<CDB_ATOM_NODE>> m_nodes;
    bool m_modifiable = true;
    HDB_NAMESPACE* m_name_space = nullptr;
};
