// Atom-kind predicates of the I/O cells.
#include "platform/cdb/cdb_atom_io_kinds.h"

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"

bool CDB_ATOM_NODE::is_io_ibuf() const {
    return static_cast<int>(get_basic_atom_type()) == CDB_BASIC_TYPE_IO_INPUT_BUFFER;
}
bool CDB_ATOM_NODE::is_io_obuf() const {
    return static_cast<int>(get_basic_atom_type()) == CDB_BASIC_TYPE_IO_OUTPUT_BUFFER;
}
bool CDB_ATOM_NODE::is_io_pad() const { return static_cast<int>(get_basic_atom_type()) == CDB_BASIC_TYPE_IO_PAD; }

// An input buffer inside a blackbox's child netlist does not count, as that netlist has a parent
// blackbox.
bool CDB_ATOM_NODE::is_top_level_input_pin() const {
    // Either mark is enough: an atom of element 646 passes even when its basic type is not 203.
    const bool input_buffer = is_io_ibuf() || static_cast<int>(m_element) == CDB_ELEMENT_IO_INPUT_BUFFER;
    return input_buffer && m_parent != nullptr && m_parent->get_parent_blackbox() == nullptr;
}
