// A blackbox atom: an atom that stands for a child netlist (an IP partition, a hierarchy
// level kept whole). Traversal mode 1 of the node list walks into its child netlist.
#pragma once

#include "platform/cdb/cdb_atom_node.h"

#include <memory>

class CDB_ATOM_BLACKBOX : public CDB_ATOM_NODE {
public:
    CDB_ATOM_BLACKBOX(CDB_ATOM_NETLIST* parent, uint32_t id, std::string name);
    ~CDB_ATOM_BLACKBOX() override;

    bool is_blackbox() const override { return true; }
    CDB_ATOM_NETLIST* get_child_netlist() const { return m_child.get(); }

private:
    std::unique_ptr<CDB_ATOM_NETLIST> m_child;
};
