// The FIFO clocks of a generated ZE part's PLD channel datapaths, as the ZE multi-path selection rule reads
// them.
//
// Each datapath (`ZE_HSSI_PLD_CHNL_DP`) takes its RX FIFO write clock on `DB_IPORT_SS_RX_FIFO_CLK` and its TX
// FIFO read clock on `DB_IPORT_SS_TX_FIFO_CLK`, each through a clock multiplexer of two inputs: routing
// elements of type `ZE_HSSI_PLD_CHNL_RX_FIFO_WR_CLK_MUX_RE` (or `..._TX_FIFO_RD_CLK_MUX_RE`) named
// "<datapath block>_RX_FIFO_WR_CLK_MUX_I_PCIE" and "..._I_ETH_OR_PTP" (TX likewise). The PCI Express input
// takes the strip's hard IP's (`ZE_HSSI_PCIE_CTL`) core-side output `HIP_CORE`; the Ethernet-or-PTP input
// takes the channel's PTP ingress's (`ZE_PTP_INGRESS`) receive clock `O_PLD_PCS_RX_CLK_OUT1_DCM`.
//
// The FIFO data goes between a datapath and its partners, the strip's hard IP and the channel's PTP ingress:
// their `DB_OPORT_SS_RX_FIFO_DATA` into its `DB_IPORT_SS_RX_FIFO_DATA`, its `DB_OPORT_SS_TX_FIFO_DATA` into
// their `DB_IPORT_SS_TX_FIFO_DATA`; the rule reads which partner a design links.
//
//   synth_describe_ze_fifo_clock_ports(device);  // with the other block types, before any block is placed
//   synth_add_ze_fifo_clocks(part);              // by the generator, after every other element
#pragma once

class SYNTH_DEVICE;
class SYNTH_XCVR_DEVICE;

// Describes the FIFO ports on the datapath, hard-IP and PTP-ingress block types.
void synth_describe_ze_fifo_clock_ports(SYNTH_DEVICE& device);
// Adds the multiplexers with their inputs' sources, and the FIFO data routes. ZE parts only.
void synth_add_ze_fifo_clocks(SYNTH_XCVR_DEVICE& part);
