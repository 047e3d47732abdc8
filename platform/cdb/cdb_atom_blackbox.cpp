// The ports of a blackbox.
#include "platform/cdb/cdb_atom_blackbox.h"

// Searches in the order of declaration, so the first of several ports with the same name wins.
const CDB_ATOM_BLACKBOX_PORT* CDB_ATOM_BLACKBOX::get_port_by_name(const std::string& name) const {
    for (const CDB_ATOM_BLACKBOX_PORT& port : m_ports) {
        if (port.get_name() == name) return &port;
    }
    return nullptr;
}
