#include "platform/cdb/cdb_atom_netlist_testing.h"

#include "platform/cdb/cdb_atom_blackbox.h"

#include <algorithm>

struct CDB_ATOM_NETLIST_TESTING {
    static auto& nodes(CDB_ATOM_NETLIST& netlist) { return netlist.m_nodes; }
};

namespace {

using ACCESS = CDB_ATOM_NETLIST_TESTING;

uint32_t next_atom_id() {
    static uint32_t last = 0;
    return ++last;
}

}  // namespace

CDB_ATOM_NODE* cdb_atom_netlist_create_node(CDB_ATOM_NETLIST& netlist, const std::string& name, CDB_ATOM_TYPE atom_type,
                                            DEV_ELEMENT_ENUM element) {
    auto& nodes = ACCESS::nodes(netlist);
    nodes.push_back(std::make_unique<CDB_ATOM_NODE>(&netlist, next_atom_id(), name, atom_type, element));
    return nodes.back().get();
}

CDB_ATOM_BLACKBOX* cdb_atom_netlist_create_blackbox(CDB_ATOM_NETLIST& netlist, const std::string& name) {
    auto blackbox = std::make_unique<CDB_ATOM_BLACKBOX>(&netlist, next_atom_id(), name);
    CDB_ATOM_BLACKBOX* result = blackbox.get();
    ACCESS::nodes(netlist).push_back(std::move(blackbox));
    return result;
}

bool cdb_atom_netlist_delete_node(CDB_ATOM_NETLIST& netlist, CDB_ATOM_NODE* node) {
    auto& nodes = ACCESS::nodes(netlist);
    auto it = std::find_if(nodes.begin(), nodes.end(), [node](const auto& n) { return n.get() == node; });
    if (it == nodes.end()) return false;
    nodes.erase(it);
    return true;
}
