#include "platform_fixtures/synth/synth_xcvr_port_names.h"

#include "platform/dev/dsym_testing.h"
#include "platform_fixtures/synth/synth_xcvr_bonding.h"
#include "platform_fixtures/synth/synth_xcvr_cascade_lines.h"
#include "platform_fixtures/synth/synth_xcvr_channel_muxes.h"
#include "platform_fixtures/synth/synth_xcvr_feedback_lines.h"
#include "platform_fixtures/synth/synth_xcvr_hip_pll_lines.h"
#include "platform_fixtures/synth/synth_xcvr_lc_pll_cascades.h"
#include "platform_fixtures/synth/synth_xcvr_pcs_pma_interfaces.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"
#include "platform_fixtures/synth/synth_xcvr_zc_core_clock_buffers.h"
#include "platform_fixtures/synth/synth_xcvr_zc_mtile.h"
#include "platform_fixtures/synth/synth_xcvr_zc_mtile_refclk.h"
#include "platform_fixtures/synth/synth_xcvr_zc_pld_adapter_clocks.h"
#include "platform_fixtures/synth/synth_xcvr_zc_refclk_core_paths.h"
#include "platform_fixtures/synth/synth_xcvr_zc_tx_datapath.h"
#include "platform_fixtures/synth/synth_ze_soc_hps.h"

#include <algorithm>

using namespace synth_xcvr;

namespace {

// The reference-clock inputs of the families' dividers, which take the pin's input buffer.
const std::vector<std::string> REFCLK_DIVIDERS = {"HSSI_MK_REFCLK_DIVIDER", "HSSI_MK3_REFCLK_DIVIDER",
                                                  "IPKORATOP_YXTOP_WRAP", "HSSI_PM_LVPECL"};

}  // namespace

const std::vector<SYNTH_PORT_NAME>& synth_xcvr_input_port_names() {
    static const std::vector<SYNTH_PORT_NAME> table = {
        {"CORE_IN", IPORT_CORE_IN},
        {"OBUF_DATA_IN", IPORT_OBUF_DATA_IN, {"IO_OUTPUT_BUFFER"}},
        {"PAD_IN", IPORT_OBUF_DATA_IN, {"IO_PAD"}, false},
        {"REFCLK_IN", IPORT_IBUF_PAD_IN, REFCLK_DIVIDERS},
        {"IBUF_PAD_IN", IPORT_IBUF_PAD_IN, {"IO_INPUT_BUFFER"}, false},
        {"OUTPUT_PIN_IN", IPORT_OUTPUT_PIN_IN, {"IO_PAD"}},
        {"HIP_IN", IPORT_HIP_IN},
        {"REFCLK_CORE_PATH", IPORT_REFCLK_CORE_PATH},
        {"RX_DATA_IN", IPORT_RX_DATA_IN},
        // A PLL's reference-clock input: the suite names it DB_IPORT_REFCLK, by which the ZE reference-clock
        // precedence finds it on a PLL block; design files may call it PLL_REFCLK.
        {"DB_IPORT_REFCLK", IPORT_PLL_REFCLK},
        {"PLL_REFCLK", IPORT_PLL_REFCLK, {}, false},
        {"KSMM", IPORT_KSMM},
        {"TX_CGB_CLOCK", IPORT_TX_CGB_CLOCK},
        {"CDR_LOOPBACK", IPORT_CDR_LOOPBACK},
        {"RX_CDR_CLOCK", IPORT_RX_CDR_CLOCK},
        {"TX_CGB_CLOCK_IN", IPORT_TX_CGB_CLOCK_IN},
        {"TX_DATA_IN", IPORT_TX_DATA_IN},
        {"TX_CGB_BONDING", IPORT_TX_CGB_BONDING},
        {"PLD_ADAPT_CORE", IPORT_PLD_ADAPT_CORE},
        {"PLD_ADAPT_RX", IPORT_PLD_ADAPT_RX},
        // The ZC PLD adapters' row-clock and RS-FEC inputs (synth_xcvr_zc_pld_adapter_clocks.h).
        {"PLD_ADAPT_CORE_SEL0", IPORT_PLD_ADAPT_CORE_SEL0},
        {"PLD_ADAPT_RSFEC_A", IPORT_PLD_ADAPT_RSFEC_A},
        {"PLD_ADAPT_RSFEC_B", IPORT_PLD_ADAPT_RSFEC_B},
        {"PLD_ADAPT_DCM_1", IPORT_PLD_ADAPT_RX_DCM_1},
        {"PLD_ADAPT_DCM_2", IPORT_PLD_ADAPT_RX_DCM_2},
        {"MASTER_CGB_CLOCK", IPORT_MASTER_CGB_CLOCK},
        // A PLL's feedback input from its group's master CGB (synth_xcvr_feedback_lines.h).
        {"PLL_FEEDBACK", IPORT_PLL_FEEDBACK},
        // An LC PLL's cascade inputs from the bank's other LC PLL (synth_xcvr_lc_pll_cascades.h).
        {"PLL_CASCADE_A", IPORT_PLL_CASCADE_A},
        {"PLL_CASCADE_B", IPORT_PLL_CASCADE_B},
        {"PMA_AUX", IPORT_PMA_AUX},
        {"TX_PCS_DATA", IPORT_TX_PCS_DATA},
        {"TX_PCS_BOND", IPORT_TX_PCS_BOND},
        {"DESKEW_CLOCK", IPORT_TX_DESKEW_CLOCK},
        {"TX_REVERSE_LOOPBACK", IPORT_TX_REVERSE_LOOPBACK},
        {"TX_HIP", IPORT_TX_HIP},
        // A hard IP's reset input from its pin, by the suite's name, which the checker's pin rules read;
        // design files may call it HIP_PERST.
        {"PIN_PERST_N", IPORT_HIP_PERST},
        {"HIP_PERST", IPORT_HIP_PERST, {}, false},
        {"I_REFCLK_INP", IPORT_TILE_REFCLK},
        {"I_REFCLK_INP_4_X0Y0", IPORT_Y4420C_REFCLK_INP_4},
        {"I_REFCLK_INN_4_X0Y0", IPORT_Y4420C_REFCLK_INN_4},
        {"HIP_PLL_CLOCK", IPORT_HIP_PLL_CLOCK},
        // A 3V I/O pin's output enable, by the name the checker's 3V I/O rule reads.
        {"IPORT_OUTPUT_ENABLE", IPORT_OBUF_OUTPUT_ENABLE, {"IO_OUTPUT_BUFFER"}},
        {"TX_CGB_X1", IPORT_TX_CGB_X1},
        {"SELECT_MUX_CLOCK", IPORT_SELECT_MUX_CLOCK},
        {"I_PLD_PCS_CLK", IPORT_SELECT_PLD_CLOCK},
        {"DESER_CLOCK", IPORT_DESER_CLOCK},
        {"SER_CLOCK", IPORT_SER_CLOCK},
        // The 8G PCS's clock and its synchronisation with the PCS above and below (synth_xcvr_bonding.h).
        {"PCS_CLOCK", IPORT_PCS_CLOCK},
        {"I_SYNC_IN_CHNL_UP", IPORT_SYNC_IN_CHNL_UP},
        {"I_SYNC_IN_CHNL_DOWN", IPORT_SYNC_IN_CHNL_DOWN},
        {"BONDING_PULSE_CLOCK", IPORT_BONDING_PULSE_CLOCK},
        {"I_TX_BONDING_PULSE_BELOW", IPORT_TX_BONDING_PULSE_BELOW},
        // The ZB PCS-PMA interface's HCLK and recovered clock (synth_xcvr_pcs_pma_interfaces.h).
        {"PCS_PMA_HCLK", IPORT_PCS_PMA_HCLK},
        {"PCS_PMA_RX_CLOCK", IPORT_PCS_PMA_RX_CLOCK},
        // The ZC TX data path behind the PLD adapter (synth_xcvr_zc_tx_datapath.h).
        {"TX_ADAPT_DATA_IN", IPORT_TX_ADAPT_DATA_IN},
        {"TX_PCS_IF_DATA_IN", IPORT_TX_PCS_IF_DATA_IN},
        // The M-tile transceiver's serial input and reference clock (synth_xcvr_zc_mtile.h).
        {"I_RX_SERIAL", IPORT_XCVR_RX_SERIAL},
        {"I_XCVR_REFCLK", IPORT_XCVR_REFCLK},
        {"I_FEC_TX_CLK", IPORT_XCVR_FEC_TX_CLK},
        {"I_FEC_RX_DATA", IPORT_FEC_RX_DATA},
        // The M-tile's reference-clock multiplexer inputs (synth_xcvr_zc_mtile_refclk.h).
        {"I_REFCLK1", IPORT_MK3_MUX_REFCLK[1]},
        {"I_REFCLK2", IPORT_MK3_MUX_REFCLK[2]},
        {"I_REFCLK3", IPORT_MK3_MUX_REFCLK[3]},
        {"I_REFCLK4", IPORT_MK3_MUX_REFCLK[4]},
        {"I_REFCLK5", IPORT_MK3_MUX_REFCLK[5]},
        {"I_REFCLK6", IPORT_MK3_MUX_REFCLK[6]},
        {"I_REFCLK7", IPORT_MK3_MUX_REFCLK[7]},
        {"I_REFCLK8", IPORT_MK3_MUX_REFCLK[8]},
        // The memory-mapped interface's inputs from core logic (the plug-in's own messages say KSMMREAD and
        // KSMMWRITE).
        {"KSMMCLK", IPORT_KSMM_CLOCK},
        {"KSMMRESET", IPORT_KSMM_RESET},
        {"KSMMREAD", IPORT_KSMM_READ},
        {"KSMMADDRESS", IPORT_KSMM_ADDRESS},
        {"KSMMCALREQ", IPORT_KSMM_CALIBRATION_REQUEST},
        {"KSMMTESTMODE", IPORT_KSMM_TEST_MODE},
        {"KSMMRESERVED", IPORT_KSMM_RESERVED},
        {"KSMMWRITE", IPORT_KSMM_WRITE},
        // Core logic's clock inputs: a clock buffer's and a clock pass-through's.
        {"CLOCK_BUFFER_IN", IPORT_CORE_CLOCK_IN, {"CORE_LAB", "CORE_CLOCK_BUFFER"}},
        {"PASSTHROUGH_CLOCK_IN", IPORT_CORE_PASSTHROUGH_CLOCK, {"CORE_LAB"}},
        // The suite's own names of ports the plug-in finds by name.
        {"DB_IPORT_F2SDRAM_CLK", IPORT_F2SDRAM_CLK},
        {"DB_IPORT_F2SOC_CLK", IPORT_F2SOC_CLK},
        {"DB_IPORT_SS_RX_FIFO_DATA", IPORT_SS_RX_FIFO_DATA},
        {"DB_IPORT_SS_RX_FIFO_CLK", IPORT_SS_RX_FIFO_CLK},
        {"DB_IPORT_SS_TX_FIFO_CLK", IPORT_SS_TX_FIFO_CLK},
        {"DB_IPORT_SS_TX_FIFO_DATA", IPORT_SS_TX_FIFO_DATA_IN},
        {"DB_IPORT_ETH_TX_CH_CLK", IPORT_ETH_TX_CH_CLK},
        {"DB_IPORT_HIO_PLD_RESET_CLK_ROW", IPORT_HIO_PLD_RESET_CLK_ROW},
        {"DB_IPORT_IKORA_XIA_RX_N_L0_YX", IPORT_IKORA_XIA_RX_N_L0_YX},
        {"DB_IPORT_IKORA_XIA_RX_P_L0_YX", IPORT_IKORA_XIA_RX_P_L0_YX},
        {"DB_IPORT_IOACK_REF_LEFT_P_YX_BIDIR_IN", IPORT_IOACK_REF_LEFT_P_YX_BIDIR_IN},
        {"DB_IPORT_IOACK_HSREF_LEFT_P_YX_BIDIR_IN", IPORT_IOACK_HSREF_LEFT_P_YX_BIDIR_IN},
        {"DB_IPORT_VORLANE_CONNECTION_TO_SERDES", IPORT_VORLANE_CONNECTION_TO_SERDES},
        // A ZE KORA ingress's input from its quad's serial clock.
        {"SCLK_IN", IPORT_KORA_SCLK_IN},
        // A ZE RX channel's input from its pin's buffer along the analog-parameter rule's path.
        {"RX_BUFFER_IN", IPORT_RX_BUFFER_IN},
    };
    return table;
}

const std::vector<SYNTH_PORT_NAME>& synth_xcvr_output_port_names() {
    static const std::vector<SYNTH_PORT_NAME> table = {
        {"CORE_OUT", OPORT_CORE_OUT, {"CORE_LAB"}},
        {"COMBOUT", OPORT_CORE_OUT, {"LCELL_COMB"}, false},
        {"OBUF_PAD_OUT", OPORT_OBUF_PAD_OUT, {"IO_OUTPUT_BUFFER"}, false},
        {"PAD_OUT", OPORT_PAD_OUT, {"IO_PAD"}},
        {"CLOCK_DIVIDER_OUT", OPORT_CLOCK_DIVIDER_OUT, {"CORE_LAB"}, false},
        {"CLOCK_BUFFER_OUT", OPORT_CLOCK_BUFFER_OUT, {"CORE_LAB", "CORE_CLOCK_BUFFER"}},
        {"SDM_OSC_CLOCK", OPORT_SDM_OSCILLATOR_CLOCK, {"CORE_LAB"}},
        {"HPS_USER_CLOCK", OPORT_HPS_USER_CLOCK, {"SOC_HPS"}},
        {"IBUF_DATA_OUT", OPORT_IBUF_DATA_OUT, {"IO_INPUT_BUFFER"}},
        // The route from a TX buffer through its output buffer to the pin, which the reconfiguration
        // interfaces' pin routes follow.
        {"TX_PIN_ROUTE", OPORT_TX_BUF_KSMM_ROUTE},
        {"OBUF_PIN_ROUTE", OPORT_OBUF_KSMM_ROUTE, {"IO_OUTPUT_BUFFER"}, false},
        {"KSMM", OPORT_KSMM},
        {"PMA_AUX", OPORT_PMA_AUX},
        {"PLL_CLOCK", OPORT_PLL_CLOCK},
        {"PLL_GT_CLOCK", OPORT_PLL_GT_CLOCK},
        {"PLL_CASCADE_1", OPORT_PLL_CASCADE_1},
        {"PLL_CASCADE_2", OPORT_PLL_CASCADE_2},
        {"PLL_HIP_CLOCK", OPORT_PLL_HIP_CLOCK},
        {"CDR_CLOCK", OPORT_CDR_CLOCK},
        {"CGB_CLOCK", OPORT_CGB_CLOCK},
        {"MASTER_CGB_PLL", OPORT_MASTER_CGB_PLL},
        {"RX_LOOPBACK", OPORT_RX_LOOPBACK},
        {"TX_DATA_OUT", OPORT_TX_DATA_OUT},
        {"PLD_ADAPT_MUX", OPORT_PLD_ADAPT_MUX},
        {"REFCLK_CORE", OPORT_REFCLK_CORE},
        {"REFCLK_TO_CORE", OPORT_REFCLK_TO_CORE},
        {"O_PLD_PCS_RX_CLK_OUT1_DCM", OPORT_PLD_ADAPT_DCM},
        {"O_PLD_PCS_RX_CLK_OUT2_DCM", OPORT_PLD_ADAPT_RX_DCM_2},
        {"O_PLD_PCS_TX_CLK_OUT1_DCM", OPORT_PLD_ADAPT_TX_DCM_1},
        {"O_PLD_PCS_TX_CLK_OUT2_DCM", OPORT_PLD_ADAPT_TX_DCM_2},
        {"RX_DATA_OUT", OPORT_RX_DATA_OUT},
        {"HIP_CORE", OPORT_HIP_CORE},
        {"TX_PCS_DATA", OPORT_TX_PCS_DATA},
        {"TX_PCS_BOND_A", OPORT_TX_PCS_BOND_A},
        {"TX_PCS_BOND_MID", OPORT_TX_PCS_BOND_MID},
        {"TX_PCS_BOND_B", OPORT_TX_PCS_BOND_B},
        {"OSC_CLOCK", OPORT_TRS_OSCILLATOR_CLOCK},
        {"RX_REVERSE_LOOPBACK", OPORT_RX_REVERSE_LOOPBACK},
        {"HIP_TX", OPORT_HIP_TX},
        {"AIB_3VIO_OE_OUT", OPORT_3VIO_OE_OUT},
        {"REFCLK_SELECT_MUX_OUT", OPORT_REFCLK_SELECT_MUX_OUT},
        {"O_SYNC_OUT", OPORT_SYNC_OUT},
        {"O_TX_BONDING_PULSE_OUT", OPORT_TX_BONDING_PULSE_OUT},
        {"TX_ADAPT_DATA_OUT", OPORT_TX_ADAPT_DATA_OUT},
        {"O_TX_SERIAL", OPORT_XCVR_TX_SERIAL},
        {"O_TX_PULSE_CLOCK", OPORT_XCVR_PULSE_CLOCK},
        {"O_FEC_TX_CLK", OPORT_FEC_TX_CLK},
        {"O_FEC_RX_DATA", OPORT_XCVR_FEC_RX_DATA},
        {"O_REFCLK_OUT", OPORT_MK3_MUX_REFCLK_OUT},
        // The suite's own names of ports the plug-in finds by name.
        {"DB_OPORT_F2SDRAM_RDATA", OPORT_F2SDRAM_RDATA},
        {"DB_OPORT_F2SOC_RDATA", OPORT_F2SOC_RDATA},
        {"DB_OPORT_SS_TX_FIFO_DATA", OPORT_SS_TX_FIFO_DATA},
        {"DB_OPORT_SS_RX_FIFO_DATA", OPORT_SS_RX_FIFO_DATA},
        {"DB_OPORT_HIO_DET_LAT_RX_ASYNC_DL_SYNC", OPORT_HIO_DET_LAT_RX_ASYNC_DL_SYNC},
        {"DB_OPORT_KORA_SCLK_MUX", OPORT_KORA_SCLK_MUX},
        {"DB_OPORT_VORLANE_CONNECTION_TO_SERDES", OPORT_VORLANE_CONNECTION_TO_SERDES},
        {"DB_OPORT_OKORA_XOA_TX_N_L0_YX", OPORT_OKORA_XOA_TX_N_L0_YX},
        {"DB_OPORT_OKORA_XOA_TX_P_L0_YX", OPORT_OKORA_XOA_TX_P_L0_YX},
        // A ZE transceiver pin's path to its serdes, as the analog-parameter rule follows it: the pin into its
        // buffer, the buffer into its channel, the channel (an RX channel's FEC block) into the serdes.
        {"PIN_TO_BUFFER", OPORT_PIN_TO_BUFFER},
        {"BUFFER_TO_CHANNEL", OPORT_BUFFER_TO_CHANNEL},
        {"CHANNEL_TO_SERDES", OPORT_CHANNEL_TO_SERDES, {"ZE_HSSI_FEC_INGRESS"}, false},
    };
    return table;
}

namespace {

// The registered element of each name a port entry lists.
std::vector<uint16_t> elements_named(const std::vector<std::string>& names) {
    std::vector<uint16_t> elements;
    for (DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) {
        if (std::find(names.begin(), names.end(), dsym_enum_to_string(element, DSYM_STRING_NAME)) != names.end())
            elements.push_back(static_cast<uint16_t>(element));
    }
    return elements;
}

}  // namespace

void synth_register_xcvr_port_names() {
    for (const SYNTH_PORT_NAME& port : synth_xcvr_input_port_names()) {
        if (port.library) dsym_register_input_port_type(port.number, port.name.c_str());
        if (port.library) continue;
        for (uint16_t element : elements_named(port.types))
            dsym_register_element_input_port(element, port.number, port.name.c_str());
    }
    for (const SYNTH_PORT_NAME& port : synth_xcvr_output_port_names()) {
        if (port.library) dsym_register_output_port_type(port.number, port.name.c_str());
        if (port.library) continue;
        for (uint16_t element : elements_named(port.types))
            dsym_register_element_output_port(element, port.number, port.name.c_str());
    }
}
