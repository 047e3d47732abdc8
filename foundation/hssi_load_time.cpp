// The library's load-time initialisers of the foundation's tables and state. They run from the
// static initialisation of the library, ahead of every other static initialiser of the library,
// each step with its own init_priority so that the steps keep their order across the files that
// hold them (the library entry holds steps 7 and 8); at unload the runtime destroys them in
// reverse order.
#include "foundation/hssi_load_time.h"

#include "foundation/hssi_assert.h"
#include "foundation/hssi_fatal_handlers.h"
#include "foundation/hssi_foundation_vocabulary.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dsym.h"
#include "platform/mem/mem_initializer.h"

namespace {

// 1. The memory tag, first of all, so that every later allocation is attributed to it.
MEM_INITIALIZER hssi_init_memory_tag HSSI_LOAD_STEP(1)("HSSI");

// The fatal-error guard protects the initialisers that follow: an exception escaping one
// of them ends in the guard's terminate handler.
struct HSSI_FATAL_GUARD {
    HSSI_FATAL_GUARD() { hssi_install_fatal_handlers(); }
    ~HSSI_FATAL_GUARD() { hssi_uninstall_fatal_handlers(); }
    HSSI_FATAL_GUARD(const HSSI_FATAL_GUARD&) = delete;
    HSSI_FATAL_GUARD& operator=(const HSSI_FATAL_GUARD&) = delete;
};
HSSI_FATAL_GUARD hssi_fatal_guard HSSI_LOAD_STEP(1);

// 2. The memory-mapped interface port routes.
HSSI_KSMM_PORT_ROUTE_TABLE first_kind_routes(CDB_ATOM_BASIC_TYPE basic_type) {
    const DB_INPUT_PORT_TYPE none_in = dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
    const DB_OUTPUT_PORT_TYPE none_out = dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
    return {{{none_in, HSSI_OPORT_KSMM_IF_OUT, 0, basic_type},
             {HSSI_IPORT_RX_BUFFER_DATA_IN, none_out, 0, HSSI_BASIC_TYPE_IO_INPUT_BUFFER},
             {HSSI_IPORT_IO_INPUT_BUFFER_PAD_IN, none_out, 0, HSSI_BASIC_TYPE_IO_PAD}}};
}

HSSI_KSMM_PORT_ROUTE_TABLE second_kind_routes(CDB_ATOM_BASIC_TYPE basic_type) {
    const DB_INPUT_PORT_TYPE none_in = dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
    return {{{none_in, HSSI_OPORT_KSMM_IF_OUT, 0, basic_type},
             {none_in, HSSI_OPORT_KSMM_TX_ROUTE, 0, HSSI_BASIC_TYPE_IO_OUTPUT_BUFFER},
             {none_in, HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT, 0, HSSI_BASIC_TYPE_IO_PAD}}};
}

std::array<HSSI_KSMM_PORT_ROUTE_TABLE, HSSI_KSMM_PORT_ROUTE_TABLE_COUNT> hssi_init_ksmm_port_routes() {
    return {first_kind_routes(HSSI_BASIC_TYPE_ZB_RX_BUFFER),
            second_kind_routes(HSSI_BASIC_TYPE_ZB_TX_BUFFER),  // ZB
            first_kind_routes(HSSI_BASIC_TYPE_MK_RX_BUFFER),
            second_kind_routes(HSSI_BASIC_TYPE_MK_TX_BUFFER),  // ZC generation 1
            first_kind_routes(HSSI_BASIC_TYPE_MK2_RX_BUFFER),
            second_kind_routes(HSSI_BASIC_TYPE_MK2_TX_BUFFER),  // ZC generations 2 and 3
            first_kind_routes(HSSI_BASIC_TYPE_ZB_RX_BUFFER),
            second_kind_routes(HSSI_BASIC_TYPE_ZB_TX_BUFFER),  // netlist preprocessing, ZB
            first_kind_routes(HSSI_BASIC_TYPE_MK_RX_BUFFER),
            second_kind_routes(HSSI_BASIC_TYPE_MK_TX_BUFFER)};  // netlist preprocessing, spare
}

const std::array<HSSI_KSMM_PORT_ROUTE_TABLE, HSSI_KSMM_PORT_ROUTE_TABLE_COUNT>
    hssi_ksmm_port_route_tables HSSI_LOAD_STEP(2) = hssi_init_ksmm_port_routes();

// 3. Tile renames.
std::map<std::string, std::string> hssi_init_tile_rename_map() {
    return {{"y4420d", "y4420c"}, {"y4470c", "y4420c"}, {"zdq_hssi_top", "ze_hssi_top"}};
}
const std::map<std::string, std::string> hssi_tile_renames HSSI_LOAD_STEP(3) = hssi_init_tile_rename_map();

// 4. Switches read once.
HSSI_LOAD_TIME_SWITCHES hssi_read_load_time_switches() {
    HSSI_LOAD_TIME_SWITCHES switches{};
    switches.gt_can_use_all_channel = cfg_is_on("zb_hssi_gt_can_use_all_channel");
    switches.debug_reset_sequencer_msg = cfg_is_on("hssi_debug_reset_sequencer_msg", false);
    switches.reserve_pin_insert_atom = cfg_is_on("hssi_reserve_pin_insert_atom", false);
    switches.zide_dc_force_reva = cfg_is_on("zide_dc_force_reva", false);
    switches.device_memory_stats = cfg_is_on("hssi_device_memory_stats", false);
    switches.core_interface_debug_msg = cfg_is_on("hssi_debug_msg", false);
    switches.bond_group_clock_skew_debug_msg = cfg_is_on("hssi_debug_msg", false);
    return switches;
}
const HSSI_LOAD_TIME_SWITCHES hssi_switches HSSI_LOAD_STEP(4) = hssi_read_load_time_switches();

}  // namespace

// 5. Name strings.
const std::string hssi_name_cmu_fpll HSSI_LOAD_STEP(5) = "CMU_FPLL";
const std::string hssi_name_refclk_divider HSSI_LOAD_STEP(5) = "REFCLK_DIVIDER";
const std::string hssi_name_lc_pll HSSI_LOAD_STEP(5) = "LC_PLL";
const std::string hssi_name_cdr_pll HSSI_LOAD_STEP(5) = "CDR_PLL";
const std::string hssi_name_refclk_select HSSI_LOAD_STEP(5) = "REFCLK_SELECT";
const std::string hssi_name_rx_buf HSSI_LOAD_STEP(5) = "RX_BUF";
const std::string hssi_name_tx_buf HSSI_LOAD_STEP(5) = "TX_BUF";
const std::string hssi_name_rx_deser HSSI_LOAD_STEP(5) = "RX_DESER";
const std::string hssi_name_tx_cgb HSSI_LOAD_STEP(5) = "TX_CGB";
const std::string hssi_name_tx_ser HSSI_LOAD_STEP(5) = "TX_SER";
const std::string hssi_name_hssi_pma_tx_buf HSSI_LOAD_STEP(5) = "HSSI_PMA_TX_BUF";
const std::string hssi_name_hssi_xcvr HSSI_LOAD_STEP(5) = "HSSI_XCVR";
const std::string hssi_cxl_location_key HSSI_LOAD_STEP(5) = "cxl_location";
const std::string hssi_name_cmu_fpll_refclk_select HSSI_LOAD_STEP(5) = hssi_name_cmu_fpll +
                                                                       "_" + hssi_name_refclk_select;
const std::string hssi_name_lc_refclk_select_mux HSSI_LOAD_STEP(5) = "LC_REFCLK_SELECT_MUX";
const std::string hssi_name_hssi_pma_rx_deser HSSI_LOAD_STEP(5) = "HSSI_PMA_" + hssi_name_rx_deser;

namespace {

// 6. Placer symbols, null until the bonding feature sets them.
std::array<FPP_SYMBOL, HSSI_BONDING_PLACER_SYMBOL_COUNT> hssi_bonding_symbols HSSI_LOAD_STEP(6);

// Steps 7 (message identifiers) and 8 (the static scripting package) belong to the library entry.

// 9. The reference-clock divider order.
std::unordered_map<std::string, int> hssi_refclk_divider_order HSSI_LOAD_STEP(9);

// 10. Reference-clock pin renames.
std::vector<HSSI_REFCLK_PIN_RENAME> hssi_init_refclk_pin_rename_table() {
    return {{"y4470c", "I_REFCLK_INN_4_X0Y0", "VQT_REFCLK_4_N"}, {"y4470c", "I_REFCLK_INP_4_X0Y0", "VQT_REFCLK_4_P"}};
}
const std::vector<HSSI_REFCLK_PIN_RENAME>
    hssi_refclk_pin_renames HSSI_LOAD_STEP(10) = hssi_init_refclk_pin_rename_table();

}  // namespace

const HSSI_KSMM_PORT_ROUTE_TABLE& hssi_ksmm_port_routes(HSSI_KSMM_PORT_ROUTE_TABLE_ID table) {
    HSSI_ASSERT(table >= 0 && table < HSSI_KSMM_PORT_ROUTE_TABLE_COUNT);
    return hssi_ksmm_port_route_tables[table];
}

const std::map<std::string, std::string>& hssi_tile_rename_map() { return hssi_tile_renames; }

const std::vector<HSSI_REFCLK_PIN_RENAME>& hssi_refclk_pin_rename_table() { return hssi_refclk_pin_renames; }

const HSSI_LOAD_TIME_SWITCHES& hssi_load_time_switches() { return hssi_switches; }

std::array<FPP_SYMBOL, HSSI_BONDING_PLACER_SYMBOL_COUNT>& hssi_bonding_placer_symbols() { return hssi_bonding_symbols; }

std::unordered_map<std::string, int>& hssi_mk3_refclk_divider_order() { return hssi_refclk_divider_order; }
