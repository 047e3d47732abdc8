/*
 * Visits the TX channels through their PLD-PCS interface cells and reads the clocking parameters
 * of the atoms placed together in each one. Three conditions are derived per channel: a 20-bit
 * serializer, a byte serializer that is off, and a double-rate transfer between the adapters. The
 * driver of the core clock is then traced back through the netlist, and a channel meeting all
 * three without an fPLL as driver gets an error. The check covers the ZC and ZE base families only
 * and depends on a process-wide switch.
 */
#include "family_features/zide_dc_20bit_double_rate_legality.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "family_features/hssi_family_features_process_state.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_module_symbol_table.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_clock_kinds.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cdb/cdb_hdpldadapt_tx_chnl_pld_clk1_sel.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/pcc_translator.h"

#include <memory>
#include <string>

namespace {

// Parameter values of a 20-bit double-rate transfer.
constexpr int SER_MODE_20_BIT = 3;
constexpr int TX_CLK_SOURCE_PCS = 0;
constexpr int BYTE_SERIALIZER_DISABLED = 0;
// The two adapters encode double width differently: 0 in the PLD adapter, 1 in the HSSI adapter.
// The values must not be swapped.
constexpr int PLDADAPT_FIFO_DOUBLE = 0;
constexpr int HSSIADAPT_FIFO_DOUBLE = 1;

// Releases the module symbol table on every way out of the check.
struct SYMBOL_TABLE_LEASE {
    // Acquired when the lease is constructed, so the pointer is for use only while the lease
    // lives.
    HSSI_MODULE_SYMBOL_TABLE* table = HSSI_MODULE_SYMBOL_TABLE::acquire();
    SYMBOL_TABLE_LEASE() = default;
    // A copy would release the table a second time, for a single acquire.
    SYMBOL_TABLE_LEASE(const SYMBOL_TABLE_LEASE&) = delete;
    SYMBOL_TABLE_LEASE& operator=(const SYMBOL_TABLE_LEASE&) = delete;
    ~SYMBOL_TABLE_LEASE() { HSSI_MODULE_SYMBOL_TABLE::release(); }
};

// Returns null when the cell has no descendant of the type; callers decide whether that means
// skipping the channel or an assertion failure.
FPP_CELL* first_descendant(const FPP_CELL* cell, FPP_SYMBOL type) {
    const std::vector<FPP_CELL*> cells = cell->get_descendants(type);
    return cells.empty() ? nullptr : cells.front();
}

// Follows bit 0 of the port back to the atom that drives it. A missing input term or an
// unconnected one gives null; the atom itself must not be null.
CDB_ATOM_NODE* driver_of(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE port) {
    const CDB_ATOM_ITERM* input = atom->get_input_term_by_type(port, 0);
    const CDB_ATOM_OTERM* source = input != nullptr ? input->get_source() : nullptr;
    return source != nullptr ? source->get_atom() : nullptr;
}

// The plain, CMU and core kinds all count as an fPLL here.
bool is_fpll(const CDB_ATOM_NODE* atom) {
    return cdb_atom_is_hssi_fpll(atom) || cdb_atom_is_hssi_cmu_fpll(atom) || cdb_atom_is_hssi_core_fpll(atom);
}

}  // namespace

ZIDE_DC_20BIT_DOUBLE_RATE_LEGALITY::~ZIDE_DC_20BIT_DOUBLE_RATE_LEGALITY() = default;

bool ZIDE_DC_20BIT_DOUBLE_RATE_LEGALITY::pre_placement_legality_checks() {
    if (!HSSI_FAMILY_FEATURES_PROCESS_STATE::double_rate_tx_pld_clk_check()) {
        hssi_debug_trace("Disabled tx_coreclkin check for 20-bit double data rate transfer channels");
        return true;
    }
    hssi_debug_trace("Enabled tx_coreclkin check for 20-bit double data rate transfer channels");

    // Declared before the family test so that the early return also releases the table.
    const SYMBOL_TABLE_LEASE lease;
    if (!hssi_is_zc_or_ze_base_family()) return true;

    FPP_DESIGN* design = fpp_design();
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    const FPP_SYMBOL tx_channel_type = lease.table->cluster_type_symbol(HSSI_TX_CHANNEL_CLUSTER);
    const FPP_SYMBOL HSSI_TX_PLD_PCS_IF = translator.element_to_symbol(DEV_ELEMENT_3383);
    const FPP_SYMBOL HSSI_8G_TX_PCS = translator.element_to_symbol(DEV_ELEMENT_8G_TX_PCS);
    const FPP_SYMBOL HSSI_PMA_TX_CGB = translator.element_to_symbol(DEV_ELEMENT_TX_CGB);
    const FPP_SYMBOL HSSI_PLDADAPT_TX = translator.element_to_symbol(DEV_ELEMENT_PLD_ADAPT_TX);
    // This symbol is asserted inside the loop, not with the others below, so it has to exist only
    // once a channel with a clock generation atom is examined.
    const FPP_SYMBOL HSSI_ADAPT_TX = translator.element_to_symbol(DEV_ELEMENT_HSSI_ADAPT_TX);
    HSSI_ASSERT(HSSI_TX_PLD_PCS_IF != FPP_NULL);
    HSSI_ASSERT(HSSI_8G_TX_PCS != FPP_NULL);
    HSSI_ASSERT(HSSI_PMA_TX_CGB != FPP_NULL);
    HSSI_ASSERT(HSSI_PLDADAPT_TX != FPP_NULL);
    HSSI_ASSERT(design != NULL);

    const CGA_INTERFACE* cga = cga_current_interface();
    bool result = true;
    for (FPP_CELL* tx_pld_pcs_interface_cell : design->get_cells(HSSI_TX_PLD_PCS_IF)) {
        // The interface cell must lie inside a TX channel cluster, since the other atoms of the
        // channel are found by searching down from that cluster.
        FPP_CELL* tx_channel = tx_pld_pcs_interface_cell->ancestor(tx_channel_type);
        HSSI_ASSERT(tx_channel);
        FPP_CELL* tx_cgb_cell = first_descendant(tx_channel, HSSI_PMA_TX_CGB);
        const CDB_ATOM_NODE* tx_cgb_atom = tx_cgb_cell != nullptr ? atom_of_cell(tx_cgb_cell) : nullptr;
        // Without this atom there is no serializer mode to judge, so the channel is passed over
        // without an error.
        if (tx_cgb_atom == nullptr) continue;
        const CDB_ATOM_NODE* tx_pld_pcs_interface_atom = atom_of_cell(tx_pld_pcs_interface_cell);

        int ser_mode = 0;
        HSSI_ASSERT(cga->get_enum_data(tx_cgb_atom, HSSI_PARAM_CGB_SER_MODE, &ser_mode));
        const bool twenty_bit = ser_mode == SER_MODE_20_BIT;

        int pcs_tx_clk_source = 0;
        HSSI_ASSERT(cga->get_enum_data(tx_pld_pcs_interface_atom, HSSI_PARAM_PCS_TX_CLOCK_SOURCE, &pcs_tx_clk_source));
        int byte_ser = -1;
        // The byte serializer counts only when the PCS supplies the clock. A source of 1 gives
        // true at once and the 8G PCS is never looked up; source 0 with byte_ser 0 gives true,
        // source 0 with byte_ser 2 gives false.
        bool byte_serializer_off = pcs_tx_clk_source != TX_CLK_SOURCE_PCS;
        if (!byte_serializer_off) {
            FPP_CELL* tx_8g_pcs_cell = first_descendant(tx_channel, HSSI_8G_TX_PCS);
            HSSI_ASSERT(tx_8g_pcs_cell);
            const CDB_ATOM_NODE* tx_8g_pcs_atom = atom_of_cell(tx_8g_pcs_cell);
            HSSI_ASSERT(cga->get_enum_data(tx_8g_pcs_atom, HSSI_PARAM_8G_TX_BYTE_SERIALIZER, &byte_ser));
            byte_serializer_off = byte_ser == BYTE_SERIALIZER_DISABLED;
        }

        // The double-rate transfer: the FIFO widths of the HSSI and PLD adapters.
        HSSI_ASSERT(HSSI_ADAPT_TX != FPP_NULL);
        // Both adapters must be present in each channel that gets this far, even one whose
        // serializer is not in 20-bit mode.
        FPP_CELL* hssiadapt_tx_cell = first_descendant(tx_channel, HSSI_ADAPT_TX);
        HSSI_ASSERT(hssiadapt_tx_cell);
        const CDB_ATOM_NODE* hssiadapt_tx_atom = atom_of_cell(hssiadapt_tx_cell);
        HSSI_ASSERT(hssiadapt_tx_atom);
        int hssiadapt_fifo_width = 0;
        HSSI_ASSERT(cga->get_enum_data(hssiadapt_tx_atom, HSSI_PARAM_HSSIADAPT_TX_FIFO_WIDTH, &hssiadapt_fifo_width));
        FPP_CELL* pldadapt_tx_cell = first_descendant(tx_channel, HSSI_PLDADAPT_TX);
        HSSI_ASSERT(pldadapt_tx_cell);
        const CDB_ATOM_NODE* pldadapt_tx_atom = atom_of_cell(pldadapt_tx_cell);
        HSSI_ASSERT(pldadapt_tx_atom);
        int pldadapt_fifo_width = 0;
        HSSI_ASSERT(cga->get_enum_data(pldadapt_tx_atom, HSSI_PARAM_TX_PLD_ADAPT_FIFO_WIDTH, &pldadapt_fifo_width));
        // Both adapters must agree: PLD width 0 with HSSI width 1 is double rate, while 0 with 0
        // is not.
        const bool double_rate =
            pldadapt_fifo_width == PLDADAPT_FIFO_DOUBLE && hssiadapt_fifo_width == HSSIADAPT_FIFO_DOUBLE;

        int pld_clk1_sel = 0;
        HSSI_ASSERT(cga->get_enum_data(pldadapt_tx_atom, HSSI_PARAM_TX_PLD_ADAPT_PLD_CLK1_SEL, &pld_clk1_sel));
        // The select parameter says which of two inputs carries the core clock: 0 keeps this port,
        // 1 takes the other, and a further value is an internal error. Tracing the unselected
        // input would judge the wrong clock.
        DB_INPUT_PORT_TYPE core_clock = HSSI_IPORT_TX_PLD_ADAPT_CLK1_SEL_0;
        if (pld_clk1_sel == 1) {
            core_clock = HSSI_IPORT_TX_PLD_ADAPT_CLK1_SEL_1;
        } else if (pld_clk1_sel != 0) {
            const std::string name =
                VTL_ENUM_TRANSLATOR<CDB_HDPLDADAPT_TX_CHNL_PLD_CLK1_SEL_ENUM>::get().enum_to_string(
                    static_cast<CDB_HDPLDADAPT_TX_CHNL_PLD_CLK1_SEL_ENUM>(pld_clk1_sel));
            HSSI_INTERNAL_ERROR(hssi_format_to_string("Unsupported pld_clk1_sel setting %s", name).c_str());
        }

        const CDB_ATOM_NODE* driver = driver_of(pldadapt_tx_atom, core_clock);
        // Steps over one pass-through atom, so an fPLL that reaches the adapter by way of it is
        // still recognised as the driver.
        if (cdb_atom_is_hssi_clock_passthrough(driver)) driver = driver_of(driver, HSSI_IPORT_PASSTHROUGH_CLOCK);
        const bool fed_by_fpll = is_fpll(driver);

        if (twenty_bit && byte_serializer_off && double_rate && !fed_by_fpll) {
            std::unique_ptr<MSG_BASE>(
                msg_EZIDE_DC_20BIT_DOUBLE_RATE_TX_PLD_CLK_NOT_FED_BY_FPLL(
                    pldadapt_tx_atom->get_string_hpath(), dsym_enum_to_string(core_clock, DSYM_STRING_NAME)))
                ->post();
            // The loop goes on after an error so that a single run reports all offending channels.
            result = false;
        }
        // The numbers are the derived flags, not the raw parameters: ser_mode 1 stands for a
        // parameter value of 3, and byte_ser 1 means the byte serializer counts as off.
        hssi_debug_trace("Checked PLDADAPT atom %s CGB atom %s (ser_mode %d, byte_ser %d, dd_transfer %d)",
                         pldadapt_tx_atom->get_string_hpath(), tx_cgb_atom->get_string_hpath(), twenty_bit ? 1 : 0,
                         byte_serializer_off ? 1 : 0, double_rate ? 1 : 0);
    }
    return result;
}
