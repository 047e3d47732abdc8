// The transceiver buffers and CDR PLLs the fitter inserted into a tile take the power settings of
// the user's own atoms of the tile, or fixed defaults where the tile has none to copy from.
#include "power/hssi_power_voltage_rules.h"

#include "device_model/hssi_device_vocabulary.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/vtl/vtl_bit_vector.h"

#include <vector>

namespace {

// The power-mode default of an inserted atom: bits 1, 2, 4, 5, 7, 8 and 9 of 32.
constexpr uint64_t DEFAULT_POWER_BITS = 950;
constexpr size_t DEFAULT_POWER_BITS_SIZE = 32;
constexpr int DEFAULT_POWER_MODE = 1;

CDB_ATOM_BASIC_TYPE basic_type(const CDB_ATOM_NODE* atom) { return cdb_get_atom_basic_type(atom->get_atom_type()); }

// Parameter reads and writes; a value the source does not hold is not written (the write results are
// the interface's, not examined).
class PARAMS {
public:
    PARAMS() : m_cga(cga_current_interface()) {}

    void copy_enum(const CDB_ATOM_NODE* from, CDB_ATOM_NODE* to, CGA_PARAM_ID id) const {
        int value = 0;
        if (m_cga->get_enum_data(from, id, &value)) m_cga->set_enum_data(to, id, value);
    }
    void copy_bits(const CDB_ATOM_NODE* from, CDB_ATOM_NODE* to, CGA_PARAM_ID id) const { move_bits(from, id, to, id); }
    // Reads `from_id` of `from` into `to_id` of `to`.
    void move_bits(const CDB_ATOM_NODE* from, CGA_PARAM_ID from_id, CDB_ATOM_NODE* to, CGA_PARAM_ID to_id) const {
        VTL_BIT_VECTOR bits;
        if (m_cga->get_bit_vector(from, from_id, &bits)) m_cga->set_bit_vector(to, to_id, bits);
    }
    // Reads `from_id` of `from` and writes it to each of `to_ids` of `to`.
    void spread_enum(const CDB_ATOM_NODE* from, CGA_PARAM_ID from_id, CDB_ATOM_NODE* to,
                     std::initializer_list<CGA_PARAM_ID> to_ids) const {
        int value = 0;
        if (!m_cga->get_enum_data(from, from_id, &value)) return;
        for (CGA_PARAM_ID id : to_ids) m_cga->set_enum_data(to, id, value);
    }
    bool read_enum(const CDB_ATOM_NODE* from, CGA_PARAM_ID id, int* value) const {
        return m_cga->get_enum_data(from, id, value);
    }
    void read_bits(const CDB_ATOM_NODE* from, CGA_PARAM_ID id, VTL_BIT_VECTOR* bits) const {
        m_cga->get_bit_vector(from, id, bits);
    }
    void set_enum(CDB_ATOM_NODE* to, CGA_PARAM_ID id, int value) const { m_cga->set_enum_data(to, id, value); }
    void set_bits(CDB_ATOM_NODE* to, CGA_PARAM_ID id, const VTL_BIT_VECTOR& bits) const {
        m_cga->set_bit_vector(to, id, bits);
    }

private:
    CGA_INTERFACE* m_cga;
};

}  // namespace

namespace {

// The user's atoms of a tile group that the inserted ones copy from; each may be null.
struct USERS {
    CDB_ATOM_NODE* tx;
    CDB_ATOM_NODE* rx;
    CDB_ATOM_NODE* cdr;
};

// Step 1: each inserted RX atom from the user's RX atom, else from the reference of the user's TX
// side, else the defaults.
void copy_rx_power_parameters(const PARAMS& params, const std::vector<CDB_ATOM_NODE*>& inserted_rx, const USERS& users,
                              int u, const VTL_BIT_VECTOR& d, const VTL_BIT_VECTOR& default_bits) {
    CDB_ATOM_NODE* user_rx = users.rx;
    CDB_ATOM_NODE* user_tx = users.tx;
    for (CDB_ATOM_NODE* a : inserted_rx) {
        if (user_rx != nullptr && a->is_modifiable()) {
            params.spread_enum(user_rx, HSSI_PARAM_MK_RX_POWER_MODE, a,
                               {HSSI_PARAM_MK_RX_POWER_MODE, HSSI_PARAM_MK_RX_POWER_MODE_COPY});
            params.copy_enum(user_rx, a, HSSI_PARAM_MK_RX_VCCELA);
            params.copy_bits(user_rx, a, HSSI_PARAM_MK_RX_BITS);
            params.copy_bits(user_rx, a, HSSI_PARAM_MK_RX_BITS_2);
            params.copy_enum(user_rx, a, HSSI_PARAM_MK_RX_EQ_BANDWIDTH);
            if (basic_type(user_rx) == HSSI_BASIC_TYPE_MK2_RX_BUFFER) {
                params.spread_enum(user_rx, HSSI_PARAM_MK2_RX_POWER_MODE, a,
                                   {HSSI_PARAM_MK2_RX_POWER_MODE, HSSI_PARAM_MK2_RX_POWER_MODE_COPY});
                params.copy_bits(user_rx, a, HSSI_PARAM_MK2_RX_BITS);
                params.copy_bits(user_rx, a, HSSI_PARAM_MK2_RX_BITS_2);
                params.move_bits(a, HSSI_PARAM_MK2_RX_SOLVED_DATA_RATE, a, HSSI_PARAM_MK2_RX_DATA_RATE);
            }
        } else if (user_rx == nullptr && user_tx != nullptr && a->is_modifiable()) {
            params.set_enum(a, HSSI_PARAM_MK_RX_POWER_MODE, u);
            params.set_enum(a, HSSI_PARAM_MK_RX_POWER_MODE_COPY, u);
            params.set_bits(a, HSSI_PARAM_MK_RX_BITS, d);
            if (basic_type(user_tx) == HSSI_BASIC_TYPE_MK2_TX_BUFFER) {
                params.set_enum(a, HSSI_PARAM_MK2_RX_POWER_MODE, u);
                params.set_enum(a, HSSI_PARAM_MK2_RX_POWER_MODE_COPY, u);
                params.set_bits(a, HSSI_PARAM_MK2_RX_BITS, d);
                params.move_bits(a, HSSI_PARAM_MK2_RX_SOLVED_DATA_RATE, a, HSSI_PARAM_MK2_RX_DATA_RATE);
            }
        } else if (basic_type(a) == HSSI_BASIC_TYPE_MK2_RX_BUFFER) {
            params.set_enum(a, HSSI_PARAM_MK2_RX_POWER_MODE, DEFAULT_POWER_MODE);
            params.set_enum(a, HSSI_PARAM_MK2_RX_POWER_MODE_COPY, DEFAULT_POWER_MODE);
            params.set_bits(a, HSSI_PARAM_MK2_RX_BITS, default_bits);
            params.move_bits(a, HSSI_PARAM_MK2_RX_SOLVED_DATA_RATE, a, HSSI_PARAM_MK2_RX_DATA_RATE);
        }
    }
}

// Step 2: each inserted CDR PLL from the user's CDR PLL, else (MK1) from the user's RX or TX power
// mode, which becomes the reference the TX step uses.
void copy_cdr_power_parameters(const PARAMS& params, const std::vector<CDB_ATOM_NODE*>& inserted_cdr,
                               const USERS& users, int& u) {
    CDB_ATOM_NODE* user_rx = users.rx;
    CDB_ATOM_NODE* user_tx = users.tx;
    CDB_ATOM_NODE* user_cdr = users.cdr;
    for (CDB_ATOM_NODE* c : inserted_cdr) {
        if (user_cdr != nullptr) {
            if (c->is_modifiable())
                params.copy_enum(user_cdr, c,
                                 basic_type(c) == HSSI_BASIC_TYPE_MK2_CDR_PLL ? HSSI_PARAM_MK2_CDR_POWER_MODE
                                                                              : HSSI_PARAM_CDR_POWER_MODE);
        } else if ((user_tx != nullptr || user_rx != nullptr) && c->is_modifiable() &&
                   basic_type(c) == HSSI_BASIC_TYPE_MK2_CDR_PLL) {
            // The reloaded reference value is also what the inserted TX atoms below take.
            if (user_rx != nullptr)
                params.read_enum(user_rx, HSSI_PARAM_MK2_RX_POWER_MODE, &u);
            else
                params.read_enum(user_tx, HSSI_PARAM_MK2_TX_POWER_MODE, &u);
            params.set_enum(c, HSSI_PARAM_MK2_CDR_POWER_MODE, u);
        }
    }
}

// Step 3: each inserted TX atom from the user's TX atom, else from the reference of the user's RX
// side, else the defaults.
void copy_tx_power_parameters(const PARAMS& params, const std::vector<CDB_ATOM_NODE*>& inserted_tx, const USERS& users,
                              int u, const VTL_BIT_VECTOR& d, const VTL_BIT_VECTOR& default_bits) {
    CDB_ATOM_NODE* user_rx = users.rx;
    CDB_ATOM_NODE* user_tx = users.tx;
    for (CDB_ATOM_NODE* x : inserted_tx) {
        if (user_tx != nullptr && x->is_modifiable()) {
            params.copy_enum(user_tx, x, HSSI_PARAM_MK_TX_POWER_MODE);
            params.spread_enum(user_tx, HSSI_PARAM_MK_TX_UC_VCC, x,
                               {HSSI_PARAM_MK_TX_UC_VCC, HSSI_PARAM_MK_TX_UC_VCC_COPY});
            params.copy_bits(user_tx, x, HSSI_PARAM_MK_TX_BITS);
            params.copy_bits(user_tx, x, HSSI_PARAM_MK_TX_BITS_2);
            if (basic_type(user_tx) == HSSI_BASIC_TYPE_MK2_TX_BUFFER) {
                params.copy_enum(user_tx, x, HSSI_PARAM_MK2_TX_POWER_MODE);
                params.move_bits(x, HSSI_PARAM_MK2_TX_SOLVED_DATA_RATE, x, HSSI_PARAM_MK2_TX_DATA_RATE);
                int mode = 0;
                // Power modes 1 to 3 select settings 0 to 2; other modes leave the setting alone.
                if (params.read_enum(user_tx, HSSI_PARAM_MK2_TX_POWER_MODE, &mode) && mode >= 1 && mode <= 3)
                    params.set_enum(x, HSSI_PARAM_MK2_TX_SETTING, mode - 1);
                params.copy_bits(user_tx, x, HSSI_PARAM_MK2_TX_BITS);
                params.copy_bits(user_tx, x, HSSI_PARAM_MK2_TX_BITS_2);
            }
        } else if (user_tx == nullptr && user_rx != nullptr && x->is_modifiable()) {
            params.set_enum(x, HSSI_PARAM_MK_TX_POWER_MODE, u);
            params.set_bits(x, HSSI_PARAM_MK_TX_BITS, d);
            const int vcc = u == 0 ? 0 : u == 1 ? 1 : 2;
            params.set_enum(x, HSSI_PARAM_MK_TX_UC_VCC_COPY, vcc);
            params.set_enum(x, HSSI_PARAM_MK_TX_UC_VCC, vcc);
            if (basic_type(user_rx) == HSSI_BASIC_TYPE_MK2_RX_BUFFER) {
                params.set_enum(x, HSSI_PARAM_MK2_TX_POWER_MODE, u);
                params.set_bits(x, HSSI_PARAM_MK2_TX_BITS, d);
                params.move_bits(x, HSSI_PARAM_MK2_TX_SOLVED_DATA_RATE, x, HSSI_PARAM_MK2_TX_DATA_RATE);
            }
        } else if (basic_type(x) == HSSI_BASIC_TYPE_MK2_TX_BUFFER) {
            params.set_enum(x, HSSI_PARAM_MK2_TX_POWER_MODE, DEFAULT_POWER_MODE);
            params.set_enum(x, HSSI_PARAM_MK2_TX_SETTING, 0);
            params.set_bits(x, HSSI_PARAM_MK2_TX_BITS, default_bits);
            params.move_bits(x, HSSI_PARAM_MK2_TX_SOLVED_DATA_RATE, x, HSSI_PARAM_MK2_TX_DATA_RATE);
        }
    }
}

}  // namespace

void HSSI_POWER_TILE_GROUP_RULE::copy_tile_group_power_parameters(const std::vector<CDB_ATOM_NODE*>& inserted_tx,
                                                                  const std::vector<CDB_ATOM_NODE*>& inserted_rx,
                                                                  const std::vector<CDB_ATOM_NODE*>& inserted_cdr,
                                                                  CDB_ATOM_NODE* user_tx, CDB_ATOM_NODE* user_rx,
                                                                  CDB_ATOM_NODE* user_cdr) {
    const PARAMS params;
    const VTL_BIT_VECTOR default_bits = VTL_BIT_VECTOR::from_value(DEFAULT_POWER_BITS, DEFAULT_POWER_BITS_SIZE);
    const USERS users{user_tx, user_rx, user_cdr};
    // The reference power mode and bits of a group with the user's atoms of one side only.
    int u = 0;
    VTL_BIT_VECTOR d;
    if (user_tx != nullptr && user_rx == nullptr) {
        const bool mk2 = basic_type(user_tx) == HSSI_BASIC_TYPE_MK2_TX_BUFFER;
        params.read_enum(user_tx, mk2 ? HSSI_PARAM_MK2_TX_POWER_MODE : HSSI_PARAM_MK_TX_POWER_MODE, &u);
        params.read_bits(user_tx, mk2 ? HSSI_PARAM_MK2_TX_BITS : HSSI_PARAM_MK_TX_BITS, &d);
    } else if (user_rx != nullptr && user_tx == nullptr) {
        const bool mk2 = basic_type(user_rx) == HSSI_BASIC_TYPE_MK2_RX_BUFFER;
        params.read_enum(user_rx, mk2 ? HSSI_PARAM_MK2_RX_POWER_MODE : HSSI_PARAM_MK_RX_POWER_MODE, &u);
        params.read_bits(user_rx, mk2 ? HSSI_PARAM_MK2_RX_BITS : HSSI_PARAM_MK_RX_BITS, &d);
    }

    copy_rx_power_parameters(params, inserted_rx, users, u, d, default_bits);
    copy_cdr_power_parameters(params, inserted_cdr, users, u);
    copy_tx_power_parameters(params, inserted_tx, users, u, d, default_bits);
}
