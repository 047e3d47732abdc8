// The blocks of a generated ZE quad by which the ZE rules lay out their grid (x the shoreline, y the quad, z
// the channel, each the rank of the coordinate among those of the blocks of one type).
//
// - A serdes (`IPKORATOP_YXTOP_WRAP`) a channel, at the channel's place in its quad: the rules count the
//   shorelines, the quads of a shoreline and the channels of a quad by the distinct x, y and z of these
//   blocks. The strip's reference-clock divider, of the same type, stands at z 0 so that it adds no channel;
//   its column and row beside the quads hold no FEC block, and the rules pass over them.
// - A PLD channel datapath (`ZE_HSSI_PLD_CHNL_DP`) at z 0 of each quad, below those of its channels: the
//   rules find channel c's datapath at z = c + 1 of the datapaths' grid.
//
// These blocks have no routing elements on their ports: the rules read their coordinates only, and the device
// model keeps what it made of the types' ports (the placer sees more locations, no more nodes).
//
//   synth_add_ze_quad_grid(part);  // by the generator, last, so that every other element keeps its id
#pragma once

class SYNTH_XCVR_DEVICE;

// Places the serdes of every channel and the datapath below each quad's channels. ZE parts only.
void synth_add_ze_quad_grid(SYNTH_XCVR_DEVICE& part);
