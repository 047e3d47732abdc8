// Atom-kind predicates beyond the I/O cells. Port atoms and clock dividers are told by their basic
// type, the adapters by their device element.
#include "platform/cdb/cdb_atom_core_kinds.h"
#include "platform/cdb/cdb_atom_node.h"

namespace {

// These are device elements, to be compared with m_element; basic types are a separate numbering
// and must not be mixed with them.
constexpr int PLD_ADAPTER_RX_ELEMENT = 3489;
constexpr int PLD_ADAPTER_TX_ELEMENT = 3490;
constexpr int CORE_MEMORY_BLOCK_ELEMENT = 3811;
constexpr int CORE_DSP_BLOCK_ELEMENT = 3812;

}  // namespace

// Both directions count, so a caller that must tell input ports from output ports has to look at
// the basic type itself.
bool CDB_ATOM_NODE::is_port_atom() const {
    const int basic_type = static_cast<int>(get_basic_atom_type());
    return basic_type == CDB_BASIC_TYPE_INPUT_PORT_ATOM || basic_type == CDB_BASIC_TYPE_OUTPUT_PORT_ATOM;
}

bool CDB_ATOM_NODE::is_clock_divider() const {
    return static_cast<int>(get_basic_atom_type()) == CDB_BASIC_TYPE_CLOCK_DIVIDER;
}

bool CDB_ATOM_NODE::is_clock_buffer() const {
    return static_cast<int>(get_basic_atom_type()) == CDB_BASIC_TYPE_CLOCK_BUFFER;
}

// The device element alone decides: an atom with element 3489 is an RX adapter here whatever its
// basic type.
bool CDB_ATOM_NODE::is_pld_adapter_rx() const { return static_cast<int>(m_element) == PLD_ADAPTER_RX_ELEMENT; }
bool CDB_ATOM_NODE::is_pld_adapter_tx() const { return static_cast<int>(m_element) == PLD_ADAPTER_TX_ELEMENT; }

// The three core blocks have different elements (3810, 3811 and 3812), so at most one of these
// predicates holds for an atom.
bool CDB_ATOM_NODE::is_core_logic_block() const { return static_cast<int>(m_element) == CDB_ELEMENT_CORE_LOGIC_BLOCK; }
bool CDB_ATOM_NODE::is_core_memory_block() const { return static_cast<int>(m_element) == CORE_MEMORY_BLOCK_ELEMENT; }
bool CDB_ATOM_NODE::is_core_dsp_block() const { return static_cast<int>(m_element) == CORE_DSP_BLOCK_ELEMENT; }
