// Atom kinds the transceiver operations ask for by number or by role.
#include "platform/cdb/cdb_atom_node.h"

namespace {

constexpr int IO_PAD_KIND = 116;
constexpr int PMA_RX_BUFFER_ELEMENTS[] = {3374, 3457, 3472};

}  // namespace

bool CDB_ATOM_NODE::is_pma_rx_buffer() const {
    for (int element : PMA_RX_BUFFER_ELEMENTS) {
        if (static_cast<int>(m_element) == element) return true;
    }
    return false;
}

bool CDB_ATOM_NODE::is_of_kind(int kind) const { return kind == IO_PAD_KIND && is_io_pad(); }
