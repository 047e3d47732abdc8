/*
 * Opens an atom netlist's private editing to code that builds designs, through free functions that
 * forward to a befriended struct and add no checks of their own. The netlist owns what is created;
 * the returned plain pointers are valid until the atom is destroyed.
 */
#include "platform/cdb/cdb_atom_netlist_testing.h"

#include "platform/cdb/cdb_atom_blackbox.h"

// Has to stay at global scope, where the netlist's friend declaration looks for it.
struct CDB_ATOM_NETLIST_TESTING {
    static CDB_ATOM_NODE* create_node(CDB_ATOM_NETLIST& netlist, const std::string& name, CDB_ATOM_TYPE atom_type,
                                      DEV_ELEMENT_ENUM element) {
        return netlist.create_node(name, atom_type, element);
    }
    static CDB_ATOM_BLACKBOX* create_blackbox(CDB_ATOM_NETLIST& netlist, const std::string& name) {
        return netlist.create_blackbox(name);
    }
    static bool delete_node(CDB_ATOM_NETLIST& netlist, CDB_ATOM_NODE* node) { return netlist.delete_node(node); }
    // Returns a reference so that the setter can assign to the flag through it.
    static auto& modifiable(CDB_ATOM_NETLIST& netlist) { return netlist.m_modifiable; }
};

namespace {
using ACCESS = CDB_ATOM_NETLIST_TESTING;
}  // namespace

CDB_ATOM_NODE* cdb_atom_netlist_create_node(CDB_ATOM_NETLIST& netlist, const std::string& name, CDB_ATOM_TYPE atom_type,
                                            DEV_ELEMENT_ENUM element) {
    return ACCESS::create_node(netlist, name, atom_type, element);
}

CDB_ATOM_BLACKBOX* cdb_atom_netlist_create_blackbox(CDB_ATOM_NETLIST& netlist, const std::string& name) {
    return ACCESS::create_blackbox(netlist, name);
}

bool cdb_atom_netlist_delete_node(CDB_ATOM_NETLIST& netlist, CDB_ATOM_NODE* node) {
    return ACCESS::delete_node(netlist, node);
}

// Changes the flag of this netlist alone; the child netlists of its blackboxes keep their own.
void cdb_atom_netlist_set_modifiable(CDB_ATOM_NETLIST& netlist, bool modifiable) {
    ACCESS::modifiable(netlist) = modifiable;
}
