// The numbers and names of the generated transceiver parts (synth_xcvr_device.h), in one
// place. Element numbers, port types and names the device database fixes are used as they
// are; what it leaves open (ZE block numbers, a few port types of the synthetic blocks)
// is chosen here, beside the hand-fixture numbers of synth_vocabulary.h.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform_fixtures/synth/synth_vocabulary.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace synth_xcvr {

using synth::element;

// A port of no routing element is described, not routed: the atoms have it, the placer does not.
inline constexpr DEV_ELEMENT_ENUM UNROUTED = DEV_ELEMENT_INVALID;

// --- element types chosen for generated parts (3820..3849) ---
inline constexpr DEV_ELEMENT_ENUM MK_REFCLK_DIVIDER = element(3820);  // ZB reference-clock divider
inline constexpr DEV_ELEMENT_ENUM ZE_KORA_S = element(3830);          // ZE quad (tile)
inline constexpr DEV_ELEMENT_ENUM ZE_XCVRIF_1CH = element(3831);
inline constexpr DEV_ELEMENT_ENUM ZE_HSSI_FEC_INGRESS = element(3832);
inline constexpr DEV_ELEMENT_ENUM ZE_HSSI_PLD_CHNL_DP = element(3833);
inline constexpr DEV_ELEMENT_ENUM ZE_HSSI_PLL_WRAP = element(3834);
inline constexpr DEV_ELEMENT_ENUM IPKORATOP_YXTOP_WRAP = element(3835);
inline constexpr DEV_ELEMENT_ENUM ZE_HSSI_PCIE_CTL = element(3836);
inline constexpr DEV_ELEMENT_ENUM ZE_PTP_INGRESS = element(3837);
// Further ZE element and routing-element types the ZE placement rules name.
inline constexpr DEV_ELEMENT_ENUM ZE_DESKEW_1CH = element(3838);
inline constexpr DEV_ELEMENT_ENUM ZE_RX_FIFO_WR_CLK_MUX_RE = element(3839);
inline constexpr DEV_ELEMENT_ENUM ZE_TX_FIFO_RD_CLK_MUX_RE = element(3840);
inline constexpr DEV_ELEMENT_ENUM ZE_CLKRX_DN_MUX_RE = element(3841);
inline constexpr DEV_ELEMENT_ENUM ZE_KORA_INGRESS = element(3842);
// The ZE SoC memory front end: a block of the processor system beside the transceivers (atom type
// "VUZUR_ZE_SOC_MPFE", 320, which a design gives as its basic type), never placed by the transceiver module.
inline constexpr DEV_ELEMENT_ENUM ZE_SOC_MPFE = element(3843);
// The clock lines from a ZE PLL to the quads it clocks (synth_ze_pll_paths.h).
inline constexpr DEV_ELEMENT_ENUM ZE_PLL_PATH_RE = element(3844);
// The ZC inline cryptographic accelerator (synth_xcvr_zc_crypto.h).
inline constexpr DEV_ELEMENT_ENUM ZDICA_CORE = element(3845);
// The ZC blocks that take a pin's input buffer directly (synth_xcvr_zc_pin_blocks.h).
inline constexpr DEV_ELEMENT_ENUM Y4410C = element(3846);
inline constexpr DEV_ELEMENT_ENUM NHIP2_CORE = element(3847);
inline constexpr DEV_ELEMENT_ENUM Y4420C = element(3848);
// The ZC 3V I/O output-enable block (synth_xcvr_zc_3vio.h).
inline constexpr DEV_ELEMENT_ENUM AIB_3VIO_OE = element(3849);

// --- port types (input and output types are separate number spaces) ---
// Fixed by the device database.
inline constexpr uint32_t IPORT_OBUF_DATA_IN = 9;     // IO output buffer data input
inline constexpr uint32_t IPORT_IBUF_PAD_IN = 10;     // IO input buffer pad input
inline constexpr uint32_t OPORT_IBUF_DATA_OUT = 114;  // IO input buffer data output
inline constexpr uint32_t IPORT_HIP_IN = 724;         // hard-IP input
// A general-purpose pin's input from its output buffer: a pin driven there is used as an output, which
// the unused-channel preservation reads on the CLKUSR pin's atom.
inline constexpr uint32_t IPORT_OUTPUT_PIN_IN = 116;
inline constexpr uint32_t IPORT_RX_DATA_IN = 2905;    // RX buffer input from the IO input buffer
inline constexpr uint32_t IPORT_PLL_REFCLK = 3164;    // PLL reference-clock input
inline constexpr uint32_t IPORT_KSMM = 3369;          // input taking the KSMM output
inline constexpr uint32_t OPORT_KSMM = 4653;          // KSMM interface output
inline constexpr uint32_t IPORT_TX_CGB_CLOCK = 4845;  // rotated TX CGB clock input (2 bits: LC PLL, fPLL)
// The TX CGB parameter that selects its clock input: value 0 port [0], value 1 port [1].
inline constexpr uint32_t CGA_TX_CGB_CLOCK_SELECT = 57110;
inline constexpr uint32_t OPORT_PMA_AUX = 15229;
inline constexpr uint32_t OPORT_PLL_CLOCK = 15237;
// An LC PLL's GT clock output: it clocks the GT transmitters of its own triplet.
inline constexpr uint32_t OPORT_PLL_GT_CLOCK = 31520;
inline constexpr uint32_t OPORT_CDR_CLOCK = 16747;
inline constexpr uint32_t OPORT_CGB_CLOCK = 16753;  // master CGB / TX CGB bonding-clock output
inline constexpr uint32_t OPORT_RX_LOOPBACK = 16772;
inline constexpr uint32_t OPORT_TX_DATA_OUT = 16803;  // TX buffer output to the IO output buffer
inline constexpr uint32_t IPORT_CDR_LOOPBACK = 17117;
inline constexpr uint32_t IPORT_RX_CDR_CLOCK = 17137;
inline constexpr uint32_t IPORT_TX_CGB_CLOCK_IN = 17169;
inline constexpr uint32_t IPORT_TX_DATA_IN = 17179;
inline constexpr uint32_t IPORT_TX_CGB_BONDING = 17197;
inline constexpr uint32_t OPORT_PLD_ADAPT_MUX = 25362;   // PLD adapter output into the TX buffer
inline constexpr uint32_t IPORT_PLD_ADAPT_CORE = 26939;  // PLD adapter input from the core
inline constexpr uint32_t OPORT_REFCLK_CORE = 28627;     // reference-clock divider output
// The RX adapter's first clock output to the core's clock network, by the name the checker's clock rules
// read ("O_PLD_PCS_RX_CLK_OUT1_DCM").
inline constexpr uint32_t OPORT_PLD_ADAPT_DCM = 30125;
// What the checker model reads of ZB and ZC parts, fixed by the device database.
inline constexpr uint32_t OPORT_RX_REVERSE_LOOPBACK = 16749;  // RX-side output into the TX buffer ("_TX_RLPBK")
inline constexpr uint32_t IPORT_HIP_PERST = 17076;            // hard IP's pin_perst input
inline constexpr uint32_t IPORT_TX_CGB_X1 = 17187;            // TX CGB input of its LC PLL's x1 clock line
// Ports the generated parts describe without routing them: the netlist's atoms have them (a design
// file wires them), the placer's model has no node for them. Fixed by the device database.
inline constexpr uint32_t OPORT_OBUF_PAD_OUT = 9;           // IO output buffer into its pad
inline constexpr uint32_t OPORT_PAD_OUT = 10;               // IO pad into its input buffer
inline constexpr uint32_t OPORT_OBUF_KSMM_ROUTE = 114;      // IO output buffer into its pad, as the KSMM route reads it
inline constexpr uint32_t OPORT_TX_BUF_KSMM_ROUTE = 16811;  // TX buffer into its output buffer, likewise
inline constexpr uint32_t IPORT_CORE_IN = 12;               // core logic input
inline constexpr uint32_t IPORT_CORE_CLOCK_IN = 71;         // a clock buffer's clock input
inline constexpr uint32_t IPORT_CORE_PASSTHROUGH_CLOCK = 3622;  // a clock pass-through's input
inline constexpr uint32_t OPORT_CORE_OUT = 9;                   // core logic output (a LUT cell's)
inline constexpr uint32_t OPORT_CLOCK_DIVIDER_OUT = 10;
inline constexpr uint32_t OPORT_CLOCK_BUFFER_OUT = 22;
inline constexpr uint32_t OPORT_TRS_OSCILLATOR_CLOCK = 388;
inline constexpr uint32_t OPORT_SDM_OSCILLATOR_CLOCK = 4522;
// The memory-mapped interface's inputs from core logic: clock, reset, read, address (2 bits),
// calibration request, test mode, a port kept for compatibility, write, and its own KSMM input (the
// port type its loads take its output on), which with write tells the fitter that the core drives
// the interface: a channel it reconfigures then counts at the rate it may be switched to.
inline constexpr uint32_t IPORT_KSMM_CLOCK = 3360;
inline constexpr uint32_t IPORT_KSMM_RESET = 3361;
inline constexpr uint32_t IPORT_KSMM_READ = 3362;
inline constexpr uint32_t IPORT_KSMM_ADDRESS = 3363;
inline constexpr uint32_t IPORT_KSMM_CALIBRATION_REQUEST = 3364;
inline constexpr uint32_t IPORT_KSMM_TEST_MODE = 3365;
inline constexpr uint32_t IPORT_KSMM_RESERVED = 3366;
inline constexpr uint32_t IPORT_KSMM_WRITE = 3368;
inline constexpr uint32_t IPORT_KSMM_CONTROLS[] = {
    IPORT_KSMM_CLOCK,     IPORT_KSMM_RESET,    IPORT_KSMM_READ,  IPORT_KSMM_ADDRESS, IPORT_KSMM_CALIBRATION_REQUEST,
    IPORT_KSMM_TEST_MODE, IPORT_KSMM_RESERVED, IPORT_KSMM_WRITE, IPORT_KSMM};
// Chosen for generated parts.
inline constexpr uint32_t OPORT_RX_DATA_OUT = 31001;   // RX buffer output to the PLD adapter
inline constexpr uint32_t IPORT_PLD_ADAPT_RX = 31201;  // PLD adapter input from the RX buffer
inline constexpr uint32_t IPORT_MASTER_CGB_CLOCK = 31101;
inline constexpr uint32_t IPORT_PMA_AUX = 31301;
inline constexpr uint32_t OPORT_HIP_CORE = 31401;
inline constexpr uint32_t IPORT_TX_REVERSE_LOOPBACK = 31202;  // TX buffer input of the RX side's loop-back
inline constexpr uint32_t OPORT_HIP_TX = 31402;               // hard IP output into its channels' TX buffers
inline constexpr uint32_t IPORT_TX_HIP = 31203;               // TX buffer input from the hard IP
// ZE port types the ZE placement rules name (registered with their names by every generated part).
inline constexpr uint32_t IPORT_SS_RX_FIFO_DATA = 32001;
inline constexpr uint32_t IPORT_SS_RX_FIFO_CLK = 32002;
inline constexpr uint32_t IPORT_SS_TX_FIFO_CLK = 32003;
inline constexpr uint32_t IPORT_ETH_TX_CH_CLK = 32004;
inline constexpr uint32_t IPORT_HIO_PLD_RESET_CLK_ROW = 32005;
inline constexpr uint32_t OPORT_SS_TX_FIFO_DATA = 32101;
// A PLD datapath's FIFO partner's side (chosen for generated parts): its RX FIFO data into the datapath, the
// datapath's TX FIFO data into it (synth_ze_fifo_clocks.h).
inline constexpr uint32_t OPORT_SS_RX_FIFO_DATA = 32103;
inline constexpr uint32_t IPORT_SS_TX_FIFO_DATA_IN = 32006;
inline constexpr uint32_t OPORT_HIO_DET_LAT_RX_ASYNC_DL_SYNC = 32102;
// ZE ports that the reset-sequencer and analog-parameter rules name (chosen for generated parts): the
// KORA quad's serial clock into its channels, a channel's link to its serdes, the serdes' receive and
// reference-clock inputs and its transmit outputs.
inline constexpr uint32_t OPORT_KORA_SCLK_MUX = 32111;
inline constexpr uint32_t OPORT_VORLANE_CONNECTION_TO_SERDES = 32112;
inline constexpr uint32_t OPORT_OKORA_XOA_TX_N_L0_YX = 32113;
inline constexpr uint32_t OPORT_OKORA_XOA_TX_P_L0_YX = 32114;
inline constexpr uint32_t IPORT_IKORA_XIA_RX_N_L0_YX = 32201;
inline constexpr uint32_t IPORT_IKORA_XIA_RX_P_L0_YX = 32202;
inline constexpr uint32_t IPORT_IOACK_REF_LEFT_P_YX_BIDIR_IN = 32203;
inline constexpr uint32_t IPORT_IOACK_HSREF_LEFT_P_YX_BIDIR_IN = 32204;
inline constexpr uint32_t IPORT_VORLANE_CONNECTION_TO_SERDES = 32205;
// What a ZE design wires along those rules' paths beside them (synth_ze_serdes.h): the KORA ingress's
// input from its quad's serial clock and the RX channel's input from its pin's buffer (chosen for generated
// parts); a transceiver pin's output into its buffer, the buffer's into its channel and the channel's into
// the serdes (the numbers the analog-parameter rule follows).
inline constexpr uint32_t IPORT_KORA_SCLK_IN = 32206;
inline constexpr uint32_t IPORT_RX_BUFFER_IN = 32207;
// A Y4410C tile's reference-clock input from its pin's buffer (synth_xcvr_zc_pin_blocks.h).
inline constexpr uint32_t IPORT_TILE_REFCLK = 32208;
// A Y4420C tile's inputs from the pins of its fourth reference clock, which some packages short to the
// same pins of another Y4420C tile (synth_xcvr_pkg_short.h).
inline constexpr uint32_t IPORT_Y4420C_REFCLK_INP_4 = 32209;
inline constexpr uint32_t IPORT_Y4420C_REFCLK_INN_4 = 32210;
// The 3V I/O output-enable block's output (synth_xcvr_zc_3vio.h), and the output enable of the output
// buffers it reaches (chosen for generated parts).
inline constexpr uint32_t OPORT_3VIO_OE_OUT = 32115;
inline constexpr uint32_t IPORT_OBUF_OUTPUT_ENABLE = 32211;
inline constexpr uint32_t OPORT_PIN_TO_BUFFER = 3;
inline constexpr uint32_t OPORT_BUFFER_TO_CHANNEL = 116;
inline constexpr uint32_t OPORT_CHANNEL_TO_SERDES = 114;
// The SoC memory front end's core-to-SDRAM and core-to-processor clock inputs and read-data outputs
// (numbered by the suite's symbol table, which names them "DB_IPORT_F2SDRAM_CLK" and so on).
inline constexpr uint32_t IPORT_F2SDRAM_CLK = 17390;
inline constexpr uint32_t IPORT_F2SOC_CLK = 17391;
inline constexpr uint32_t OPORT_F2SDRAM_RDATA = 31390;
inline constexpr uint32_t OPORT_F2SOC_RDATA = 31391;
// The TX-deskew atoms of ZB parts (SYNTH_XCVR_PART_SHAPE::tx_deskew): the TX PCS's data into its TX
// buffer, its three bonding outputs (the first and the last chain the PCS atoms of neighbouring
// channels, into the bonding input) and the deskew-setting atom's input from the channel's TX CGB.
inline constexpr uint32_t OPORT_TX_PCS_DATA = 31501;
inline constexpr uint32_t OPORT_TX_PCS_BOND_A = 31502;
inline constexpr uint32_t OPORT_TX_PCS_BOND_MID = 31503;
inline constexpr uint32_t OPORT_TX_PCS_BOND_B = 31504;
inline constexpr uint32_t IPORT_TX_PCS_BOND = 31505;
inline constexpr uint32_t IPORT_TX_PCS_DATA = 31204;      // TX buffer input from the TX PCS
inline constexpr uint32_t IPORT_TX_DESKEW_CLOCK = 31506;  // deskew-setting atom input from the TX CGB
// Elements of the TX-deskew atoms (named by the device database; the setting atom's name is ours).
inline constexpr DEV_ELEMENT_ENUM TX_PCS_8G = element(3368);
inline constexpr DEV_ELEMENT_ENUM TX_DESKEW = element(3378);
// The TX CGB's rotated clock input as the deskew reads it: rotation parameter 4845, value v selects
// IPORT_TX_CGB_CLOCK[v].
inline constexpr uint32_t CGA_TX_CGB_DESKEW_CLOCK_SELECT = 4845;
// ZC: the value of that parameter that selects the TX CGB's bonding input, the master CGB's clock.
inline constexpr int TX_CGB_DESKEW_SELECT_BONDING = 2;
// A speed grade of the deskew's corner table.
inline constexpr int TX_DESKEW_SPEED_GRADE = 12;

// --- cluster types of the device data (HINF_CLUSTER_TYPE_ENUM) ---
// Fixed by the device database.
inline constexpr int CLUSTER_RX_CHANNEL = 7;
inline constexpr int CLUSTER_TX_CHANNEL = 8;
inline constexpr int CLUSTER_DUPLEX_CHANNEL = 11;
// Chosen for generated parts, with their names, among the device data's types 0 to 24 (the netlist
// utility clusters atoms by any type a connection names, its side types too) and apart from the types
// the device data gives a meaning of its own (3, 7, 8, 11, 20, 24).
inline constexpr int CLUSTER_REFCLK = 14;    // "HSSI_REFCLK_CLUSTER": a reference-clock divider and its pin
inline constexpr int CLUSTER_IO = 16;        // "IO_CLUSTER": a pin's cluster joins a channel cluster whole
inline constexpr int CLUSTER_PCIE_HIP = 17;  // "HSSI_PCIE_HIP_CLUSTER": a hard IP and its channels
// The channels of a strip a hard IP serves, from the strip's first.
inline constexpr int HIP_CHANNELS = 8;
// A ZB or ZC bank (six-pack) of channels, and the channels of one PLL group at it.
inline constexpr size_t BANK_CHANNELS = 6;
inline constexpr size_t PLL_GROUP_CHANNELS = 3;
// The channels [first, end) of the bank that a PLL group lies in, on a strip of `channels` channels.
struct BANK_SPAN {
    size_t first;
    size_t end;
};
inline constexpr BANK_SPAN bank_of_group(size_t group, size_t channels) {
    const size_t first = PLL_GROUP_CHANNELS * group / BANK_CHANNELS * BANK_CHANNELS;
    return {first, std::min(channels, first + BANK_CHANNELS)};
}
// Calls `visit` with each other PLL group of the group's bank, among the strip's first `groups`.
template <class VISIT> void for_bank_neighbours(size_t group, size_t groups, size_t channels, VISIT visit) {
    const BANK_SPAN bank = bank_of_group(group, channels);
    for (size_t other = bank.first / PLL_GROUP_CHANNELS; other < groups && PLL_GROUP_CHANNELS * other < bank.end;
         ++other) {
        if (other != group) visit(other);
    }
}
// The device data's section that lists the transceiver elements.
inline constexpr int TRANSCEIVER_SECTION = 2;

// --- interface names of the block-interfaces information (type 1) ---
inline constexpr const char* CORE_INTERFACE_NAME = "HSSI_IF";  // listed by the device data
inline constexpr const char* CORE_LOGIC_NAME = "LAB";          // not a core interface

// --- per-family choices ---
// Element 0 leaves a role out of the family.
struct FAMILY_TABLE {
    const char* tag;
    int family;
    int base_family;
    const char* tile_name;
    int channels_per_tile;
    DEV_ELEMENT_ENUM tile;
    DEV_ELEMENT_ENUM tx_buf;
    DEV_ELEMENT_ENUM rx_buf;
    DEV_ELEMENT_ENUM cdr_pll;
    DEV_ELEMENT_ENUM tx_cgb;
    DEV_ELEMENT_ENUM lc_pll;
    DEV_ELEMENT_ENUM fpll;
    DEV_ELEMENT_ENUM master_cgb;
    DEV_ELEMENT_ENUM pld_adapt_tx;
    DEV_ELEMENT_ENUM pld_adapt_rx;
    DEV_ELEMENT_ENUM refclk_divider;
    DEV_ELEMENT_ENUM hard_ip;
    DEV_ELEMENT_ENUM ksmm;
    DEV_ELEMENT_ENUM pma_aux;
    DEV_ELEMENT_ENUM pm_uc;
};

inline constexpr FAMILY_TABLE ZB_TABLE = {"ZB",
                                          54,
                                          54,
                                          "mk1",
                                          6,
                                          element(1332),
                                          element(3376),
                                          element(3374),
                                          element(3492),
                                          element(3377),
                                          element(3540),
                                          element(1385),
                                          element(3495),
                                          element(3383),
                                          element(3381),
                                          MK_REFCLK_DIVIDER,
                                          element(3539),
                                          element(1111),
                                          element(3372),
                                          element(3542)};

inline constexpr FAMILY_TABLE ZC_TABLE = {"ZC",
                                          52,
                                          52,
                                          "mk1",
                                          6,
                                          element(2290),
                                          element(3475),
                                          element(3472),
                                          element(3492),
                                          element(3377),
                                          element(3470),
                                          element(1385),
                                          element(3495),
                                          element(3490),
                                          element(3489),
                                          element(3469),
                                          element(3504),
                                          element(3441),
                                          element(0),
                                          element(3542)};

inline constexpr FAMILY_TABLE ZE_TABLE = {"ZE",
                                          67,
                                          29,
                                          "ze",
                                          4,
                                          ZE_KORA_S,
                                          ZE_XCVRIF_1CH,
                                          ZE_HSSI_FEC_INGRESS,
                                          element(0),
                                          element(0),
                                          ZE_HSSI_PLL_WRAP,
                                          element(0),
                                          element(0),
                                          ZE_HSSI_PLD_CHNL_DP,
                                          ZE_PTP_INGRESS,
                                          IPKORATOP_YXTOP_WRAP,
                                          ZE_HSSI_PCIE_CTL,
                                          element(3538),
                                          element(0),
                                          element(0)};

// --- geometry ---
// Channel clusters of the left side stand at x = 0 (the I/O column), as the checker model's PMA-aux
// side rule expects; the right side stands right of x = 50 and of x = 10 for either strip geometry.
inline constexpr int LEFT_CHANNEL_COLUMN = 1;
inline constexpr int STRIP_BAND_ROWS = 140;   // strips 2k and 2k+1 share band k of rows
inline constexpr int RIGHT_SIDE_COLUMN = 60;  // odd strips stand on the right side
inline constexpr int FABRIC_FIRST_COLUMN = 8;

}  // namespace synth_xcvr
