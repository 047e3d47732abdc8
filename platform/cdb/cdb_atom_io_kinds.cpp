// Atom-kind predicates of the I/O cells.
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"

namespace {

constexpr int IO_IBUF_BASIC_TYPE = 203;
constexpr int IO_OBUF_BASIC_TYPE = 204;
constexpr int IO_PAD_BASIC_TYPE = 205;
constexpr int IO_INPUT_BUFFER_ELEMENT = 646;

}  // namespace

bool CDB_ATOM_NODE::is_io_ibuf() const { return static_cast<int>(get_basic_atom_type()) == IO_IBUF_BASIC_TYPE; }
bool CDB_ATOM_NODE::is_io_obuf() const { return static_cast<int>(get_basic_atom_type()) == IO_OBUF_BASIC_TYPE; }
bool CDB_ATOM_NODE::is_io_pad() const { return static_cast<int>(get_basic_atom_type()) == IO_PAD_BASIC_TYPE; }

bool CDB_ATOM_NODE::is_top_level_input_pin() const {
    const bool input_buffer = is_io_ibuf() || static_cast<int>(m_element) == IO_INPUT_BUFFER_ELEMENT;
    return input_buffer && m_parent != nullptr && m_parent->get_parent_blackbox() == nullptr;
}
