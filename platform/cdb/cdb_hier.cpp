/*
 * Finds the terminal across a blackbox boundary by pairing a port's atom inside with the
 * blackbox's outer terminal. When the start is a terminal, port_of_atom first looks up the port
 * its atom stands for, and the port's direction then decides whether there is a crossing.
 */
#include "platform/cdb/cdb_hier.h"

#include "platform/cdb/cdb_atom_blackbox.h"
#include "platform/cdb/cdb_atom_netlist.h"

namespace {

// The blackbox port a port atom stands for; null for any other atom.
const CDB_ATOM_BLACKBOX_PORT* port_of_atom(const CDB_ATOM_NODE* atom) {
    if (atom == nullptr || !atom->is_port_atom() || atom->get_parent_netlist() == nullptr) return nullptr;
    const CDB_ATOM_BLACKBOX* blackbox = atom->get_parent_netlist()->get_parent_blackbox();
    if (blackbox == nullptr) return nullptr;
    // Ports are matched by the address of their atom, one after another, so a lookup takes longer
    // on a blackbox with many ports.
    for (const CDB_ATOM_BLACKBOX_PORT& port : blackbox->ports()) {
        if (port.get_port_atom() == atom) return &port;
    }
    return nullptr;
}

}  // namespace

CDB_ATOM_OTERM* cdb_hier_get_equivalent_oterm(const CDB_ATOM_BLACKBOX_PORT* port) {
    if (port == nullptr) return nullptr;
    if (!port->is_input()) return port->get_outer_oterm();
    // An input port must already have its port atom here, as the pointer is used directly.
    return port->get_port_atom()->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(CDB_PORT_ATOM_PORT_TYPE));
}

CDB_ATOM_OTERM* cdb_hier_get_equivalent_oterm(const CDB_ATOM_ITERM* iterm) {
    if (iterm == nullptr) return nullptr;
    const CDB_ATOM_BLACKBOX_PORT* port = port_of_atom(iterm->get_atom());
    // Only an output port passes a signal from its atom's input to the outside; an input port's
    // atom gives null here.
    return port != nullptr && !port->is_input() ? port->get_outer_oterm() : nullptr;
}

CDB_ATOM_ITERM* cdb_hier_get_equivalent_iterm(const CDB_ATOM_OTERM* oterm) {
    if (oterm == nullptr) return nullptr;
    const CDB_ATOM_BLACKBOX_PORT* port = port_of_atom(oterm->get_atom());
    return port != nullptr && port->is_input() ? port->get_outer_iterm() : nullptr;
}
