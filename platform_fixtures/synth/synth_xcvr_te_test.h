// The test-element blocks (TE_TEST_ATOM) of ZB and ZC parts, whose modules place test-element atoms. A test
// block stands for another element, which the die's string datum 15 names: the block's IP type, which a
// test atom's "te_test_atom_ip_type" must match, and the element its ports answer as. Each strip has, beside
// its channel 0:
// - a block that stands for the TX core-interface adapter: its PLD_ADAPT_CORE is driven by the core fabric
//   through a core-interface RE of its own, its PLD_ADAPT_MUX reaches the channel's TX buffer's TX_DATA_IN;
// - a block that stands for the TX CGB: its TX_CGB_CLOCK takes the strip's first LC PLL (bit 0) and fPLL
//   (bit 1), its CGB_CLOCK reaches the channel's TX buffer's TX_CGB_CLOCK_IN; nothing of the core reaches it;
// - on a part with PMA-aux blocks, two blocks without routes that stand for the auxiliary places,
//   "HSSI_AUX_TOP" and "HSSI_AUX_BOT", whose atoms the netlist preparation counts as taking a PMA-aux place
//   (and, at the bottom, a PMA_UC place).
// The block type has the ports of every element its blocks stand for. The blocks come after every other
// block of the part, so that no block made before them changes its global id.
#pragma once

class SYNTH_DEVICE;
class SYNTH_XCVR_DEVICE;

// Describes the type on a ZB or ZC part; called with the other types, before any block is placed.
void synth_describe_te_test_type(SYNTH_DEVICE& device);
// Places and routes the blocks on a part whose type is described (nothing on ZE); before make_current.
void synth_place_xcvr_te_test_blocks(SYNTH_XCVR_DEVICE& part);
