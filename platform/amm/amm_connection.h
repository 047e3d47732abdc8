// The connection record that the atom-modification utility applies (connect) and fills with an input
// terminal's former connection (disconnect): one input bit of a destination atom and what drives it,
// a source atom's output bit or a source output terminal. Without a source, the first flag ties the
// input to ground and the second to VCC; with neither flag, connecting a sourceless record only
// detaches the input.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>

class CDB_ATOM_ITERM;
class CDB_ATOM_NODE;
class CDB_ATOM_OTERM;

struct AMM_CONNECTION {
    CDB_ATOM_NODE* m_src_atom = nullptr;  // null when m_src_oterm is given
    DB_OUTPUT_PORT_TYPE m_src_port_type = static_cast<DB_OUTPUT_PORT_TYPE>(DB_OUTPUT_PORT_TYPE_MAX_VALUE);
    uint16_t m_src_index = 0;
    CDB_ATOM_OTERM* m_src_oterm = nullptr;
    int32_t m_src_reserved = -1;
    CDB_ATOM_NODE* m_dst_atom = nullptr;
    DB_INPUT_PORT_TYPE m_dst_port_type = static_cast<DB_INPUT_PORT_TYPE>(DB_INPUT_PORT_TYPE_MAX_VALUE);
    DB_INPUT_PORT_TYPE m_dst_second_port_type = static_cast<DB_INPUT_PORT_TYPE>(DB_INPUT_PORT_TYPE_MAX_VALUE);
    uint16_t m_dst_index = 0;
    CDB_ATOM_ITERM* m_dst_reserved_term = nullptr;
    uint32_t m_dst_reserved = 0;
    int32_t m_dst_reserved_index = -1;
    uint8_t m_tie_to_gnd = 0;
    uint8_t m_tie_to_vcc = 0;
    uint8_t m_reserved_flags[4] = {0, 0, 0, 0};
};

static_assert(sizeof(void*) != 8 || sizeof(AMM_CONNECTION) == 80, "the utility exchanges 80-byte records");
