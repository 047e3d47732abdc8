// What the library sets up when it is loaded, before the fitter calls any of its
// operations, and tears down when it is unloaded: the memory tag, the fatal-error guard,
// constant tables, switches read once, name strings, process-wide placer symbols and
// containers, the message identifiers and the static scripting package. All of it is
// process-wide and built once per load.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_symbol.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// --- memory-mapped interface port routes -------------------------------------------------
// One port of the memory-mapped interface's route: a maximum port type
// (dsym_get_max_enum) means "no input port" or "no output port".
struct HSSI_KSMM_PORT_ROUTE {
    DB_INPUT_PORT_TYPE input_port_type;
    DB_OUTPUT_PORT_TYPE output_port_type;
    uint16_t port_index;
    CDB_ATOM_BASIC_TYPE atom_basic_type;  // turned into the family's atom type by the reader
};

using HSSI_KSMM_PORT_ROUTE_TABLE = std::array<HSSI_KSMM_PORT_ROUTE, 3>;

enum HSSI_KSMM_PORT_ROUTE_TABLE_ID : int {
    HSSI_KSMM_ROUTES_ZB_FIRST,
    HSSI_KSMM_ROUTES_ZB_SECOND,
    HSSI_KSMM_ROUTES_ZC_GEN1_FIRST,
    HSSI_KSMM_ROUTES_ZC_GEN1_SECOND,
    HSSI_KSMM_ROUTES_ZC_GEN23_FIRST,
    HSSI_KSMM_ROUTES_ZC_GEN23_SECOND,
    HSSI_KSMM_ROUTES_PREPROCESSING_ZB_FIRST,
    HSSI_KSMM_ROUTES_PREPROCESSING_ZB_SECOND,
    HSSI_KSMM_ROUTES_PREPROCESSING_SPARE_FIRST,
    HSSI_KSMM_ROUTES_PREPROCESSING_SPARE_SECOND,
    HSSI_KSMM_PORT_ROUTE_TABLE_COUNT
};

// The table named; an id outside the enumeration is an internal error.
const HSSI_KSMM_PORT_ROUTE_TABLE& hssi_ksmm_port_routes(HSSI_KSMM_PORT_ROUTE_TABLE_ID table);

// --- rename tables ------------------------------------------------------------------------
// Tile names that the pad I/O-standard table renames; a name that is no key stays as it is.
const std::map<std::string, std::string>& hssi_tile_rename_map();

struct HSSI_REFCLK_PIN_RENAME {
    std::string tile;
    std::string device_refclk_pin;
    std::string package_pin;
};
const std::vector<HSSI_REFCLK_PIN_RENAME>& hssi_refclk_pin_rename_table();

// --- switches read once at load -------------------------------------------------------------
// Later changes of the ini settings do not reach these values.
struct HSSI_LOAD_TIME_SWITCHES {
    bool gt_can_use_all_channel;           // "zb_hssi_gt_can_use_all_channel" (the facility's default)
    bool debug_reset_sequencer_msg;        // "hssi_debug_reset_sequencer_msg"
    bool reserve_pin_insert_atom;          // "hssi_reserve_pin_insert_atom"
    bool zide_dc_force_reva;               // "zide_dc_force_reva"
    bool device_memory_stats;              // "hssi_device_memory_stats"
    bool core_interface_debug_msg;         // "hssi_debug_msg", read for the core-interface registration
    bool bond_group_clock_skew_debug_msg;  // "hssi_debug_msg", read again for the bond-group clock skew
};
const HSSI_LOAD_TIME_SWITCHES& hssi_load_time_switches();

// --- name strings ---------------------------------------------------------------------------
extern const std::string hssi_name_cmu_fpll;                // "CMU_FPLL"
extern const std::string hssi_name_refclk_divider;          // "REFCLK_DIVIDER"
extern const std::string hssi_name_lc_pll;                  // "LC_PLL"
extern const std::string hssi_name_cdr_pll;                 // "CDR_PLL"
extern const std::string hssi_name_refclk_select;           // "REFCLK_SELECT"
extern const std::string hssi_name_rx_buf;                  // "RX_BUF"
extern const std::string hssi_name_tx_buf;                  // "TX_BUF"
extern const std::string hssi_name_rx_deser;                // "RX_DESER"
extern const std::string hssi_name_tx_cgb;                  // "TX_CGB"
extern const std::string hssi_name_tx_ser;                  // "TX_SER"
extern const std::string hssi_name_hssi_pma_tx_buf;         // "HSSI_PMA_TX_BUF"
extern const std::string hssi_name_hssi_xcvr;               // "HSSI_XCVR"
extern const std::string hssi_cxl_location_key;             // "cxl_location"
extern const std::string hssi_name_cmu_fpll_refclk_select;  // "CMU_FPLL_REFCLK_SELECT"
extern const std::string hssi_name_lc_refclk_select_mux;    // "LC_REFCLK_SELECT_MUX"
extern const std::string hssi_name_hssi_pma_rx_deser;       // "HSSI_PMA_RX_DESER"

// --- process-wide state that features fill --------------------------------------------------
inline constexpr int HSSI_BONDING_PLACER_SYMBOL_COUNT = 6;
// Null at load; the bonding feature fills them with its cluster and block symbols the
// first time it needs them.
std::array<FPP_SYMBOL, HSSI_BONDING_PLACER_SYMBOL_COUNT>& hssi_bonding_placer_symbols();

// Reference-clock divider cell name → its order index; empty at load, filled and read by
// the ZC reference-clock multiplexer rotation feature, kept for the life of the process.
std::unordered_map<std::string, int>& hssi_mk3_refclk_divider_order();

// The init_priority of load-time step n (1 to 10): the steps run in their numbered order whichever
// file holds them, ahead of every other static initialiser of the library.
#define HSSI_LOAD_STEP(n) __attribute__((init_priority(100 + (n))))
