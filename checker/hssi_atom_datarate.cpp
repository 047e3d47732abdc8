#include "checker/hssi_atom_datarate.h"

#include "checker/hssi_atom_bit_vector.h"
#include "platform/cdb/cdb_atom_node.h"

namespace {

struct RATE_PARAM {
    int atom_type;
    uint32_t param;
};
constexpr RATE_PARAM TX_BUFFERS[] = {{139, 4624}, {126, 4540}};
constexpr RATE_PARAM RX_BUFFERS[] = {{136, 4607}, {121, 4495}};

template <size_t N> const RATE_PARAM* find(const RATE_PARAM (&table)[N], const CDB_ATOM_NODE* atom) {
    if (atom == nullptr) return nullptr;
    const int type = static_cast<int>(atom->get_atom_type());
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
    return hssi_is_tx_buffer_atom(atom) ? hssi_get_tx_buffer_datarate(atom) : hssi_get_rx_buffer_datarate(atom);
}
