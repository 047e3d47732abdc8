// The serial data rate a transceiver buffer atom carries, in bits per second.
#pragma once

#include <cstdint>

class CDB_ATOM_NODE;

// The rate of a TX (types 139, 126) or RX (types 136, 121) buffer atom from its data-rate bit vector; 0
// for any other atom and for no atom.
uint64_t hssi_get_atom_datarate(const CDB_ATOM_NODE* atom);
// The same for TX buffers alone, and for RX buffers alone (0 for the other kind).
uint64_t hssi_get_tx_buffer_datarate(const CDB_ATOM_NODE* atom);
uint64_t hssi_get_rx_buffer_datarate(const CDB_ATOM_NODE* atom);
// Whether the atom is a TX buffer (or an RX buffer) of the rate table.
bool hssi_is_tx_buffer_atom(const CDB_ATOM_NODE* atom);
bool hssi_is_rx_buffer_atom(const CDB_ATOM_NODE* atom);
