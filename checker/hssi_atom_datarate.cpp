/*
 * Finds a buffer atom's data rate by looking up its type in a table that names the parameter to
 * read. The rate readers and the type tests share the two tables, so a row added to one changes
 * both answers for that type.
 */
#include "checker/hssi_atom_datarate.h"

#include "checker/hssi_atom_bit_vector.h"
#include "device_model/hssi_device_vocabulary.h"
#include "platform/cdb/cdb_atom_node.h"

namespace {

struct RATE_PARAM {
    CDB_ATOM_TYPE atom_type;
    CGA_PARAM_ID param;
};
constexpr RATE_PARAM TX_BUFFERS[] = {{HSSI_ATOM_TYPE_MK_TX_BUFFER, HSSI_PARAM_MK_TX_DATA_RATE},
                                     {HSSI_ATOM_TYPE_MK2_TX_BUFFER, HSSI_PARAM_MK2_TX_DATA_RATE}};
constexpr RATE_PARAM RX_BUFFERS[] = {{HSSI_ATOM_TYPE_MK_RX_BUFFER, HSSI_PARAM_MK_RX_DATA_RATE},
                                     {HSSI_ATOM_TYPE_MK2_RX_BUFFER, HSSI_PARAM_MK2_RX_DATA_RATE}};

// The result points into the constant table and stays valid after the call; null means no atom or
// a type without a row.
template <size_t N> const RATE_PARAM* find(const RATE_PARAM (&table)[N], const CDB_ATOM_NODE* atom) {
    if (atom == nullptr) return nullptr;
    const CDB_ATOM_TYPE type = atom->get_atom_type();
    for (const RATE_PARAM& row : table)
        if (row.atom_type == type) return &row;
    return nullptr;
}

template <size_t N> uint64_t rate(const RATE_PARAM (&table)[N], const CDB_ATOM_NODE* atom) {
    const RATE_PARAM* row = find(table, atom);
    return row != nullptr ? hssi_get_atom_bit_vector_param(atom, row->param) : 0;
}

}  // namespace

uint64_t hssi_get_tx_buffer_datarate(const CDB_ATOM_NODE* atom) { return rate(TX_BUFFERS, atom); }
uint64_t hssi_get_rx_buffer_datarate(const CDB_ATOM_NODE* atom) { return rate(RX_BUFFERS, atom); }
bool hssi_is_tx_buffer_atom(const CDB_ATOM_NODE* atom) { return find(TX_BUFFERS, atom) != nullptr; }
bool hssi_is_rx_buffer_atom(const CDB_ATOM_NODE* atom) { return find(RX_BUFFERS, atom) != nullptr; }

uint64_t hssi_get_atom_datarate(const CDB_ATOM_NODE* atom) {
    // Whatever is not a TX buffer goes to the RX reader, which itself gives 0 for a foreign type
    // or no atom.
    return hssi_is_tx_buffer_atom(atom) ? hssi_get_tx_buffer_datarate(atom) : hssi_get_rx_buffer_datarate(atom);
}
