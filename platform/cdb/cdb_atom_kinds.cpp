// Atom-kind predicates beyond the I/O cells. Port atoms and clock dividers are told by their basic
// type, the adapters by their device element.
#include "platform/cdb/cdb_atom_node.h"

namespace {

constexpr int INPUT_PORT_ATOM_BASIC_TYPE = 1;   // drives the blackbox's inside from one of its inputs
constexpr int OUTPUT_PORT_ATOM_BASIC_TYPE = 2;  // carries an inside signal to one of the blackbox's outputs
constexpr int CLOCK_BUFFER_BASIC_TYPE = 12;
constexpr int CLOCK_DIVIDER_BASIC_TYPE = 13;
constexpr int PLD_ADAPTER_RX_ELEMENT = 3489;
constexpr int PLD_ADAPTER_TX_ELEMENT = 3490;
constexpr int CORE_LOGIC_BLOCK_ELEMENT = 3810;
constexpr int CORE_MEMORY_BLOCK_ELEMENT = 3811;
constexpr int CORE_DSP_BLOCK_ELEMENT = 3812;

}  // namespace

bool CDB_ATOM_NODE::is_port_atom() const {
    const int basic_type = static_cast<int>(get_basic_atom_type());
    return basic_type == INPUT_PORT_ATOM_BASIC_TYPE || basic_type == OUTPUT_PORT_ATOM_BASIC_TYPE;
}

bool CDB_ATOM_NODE::is_clock_divider() const {
    return static_cast<int>(get_basic_atom_type()) == CLOCK_DIVIDER_BASIC_TYPE;
}

bool CDB_ATOM_NODE::is_clock_buffer() const {
    return static_cast<int>(get_basic_atom_type()) == CLOCK_BUFFER_BASIC_TYPE;
}

bool CDB_ATOM_NODE::is_pld_adapter_rx() const { return static_cast<int>(m_element) == PLD_ADAPTER_RX_ELEMENT; }
bool CDB_ATOM_NODE::is_pld_adapter_tx() const { return static_cast<int>(m_element) == PLD_ADAPTER_TX_ELEMENT; }

bool CDB_ATOM_NODE::is_core_logic_block() const { return static_cast<int>(m_element) == CORE_LOGIC_BLOCK_ELEMENT; }
bool CDB_ATOM_NODE::is_core_memory_block() const { return static_cast<int>(m_element) == CORE_MEMORY_BLOCK_ELEMENT; }
bool CDB_ATOM_NODE::is_core_dsp_block() const { return static_cast<int>(m_element) == CORE_DSP_BLOCK_ELEMENT; }
