// Generator of whole transceiver parts of the ZB, ZC and ZE families, consistent across
// every stand-in database: the part, its family and device records, the element
// descriptions, the die with its placement blocks, block hierarchy, ports, routing
// elements and routing, the block-interfaces information, and the transceiver device
// data registered for the family.
//
//   auto part = synth_make_xcvr_device({.family = SYNTH_XCVR_FAMILY::ZC, .strips = 2});
//   part->make_current();
//
// A part is `strips` strips of `channels_per_strip` channels. Strips 2k and 2k+1 stand on
// the left and right side of band k of rows. Per channel: TX and RX buffers, CDR PLL,
// TX CGB, the two core-interface adapters, an IO input and output buffer with their pads,
// and two core-interface REs that meet the core fabric. Per three channels: an LC PLL, an
// fPLL and a master CGB (a ZE PLL stands in a quad's row and clocks quads, synth_ze_pll_paths.h). Per strip: a
// reference-clock divider fed by its own IO input buffer, a hard IP, a KSMM interface and, where the family has them,
// PMA_AUX and PM_UC blocks; one core-interface RE of the strip stands on a location that is no core interface. ZB and
// ZC strips also hold, beside each further PLL group, a reference-clock pin with its divider and a KSMM interface for
// the group's bank, generated last so that the other blocks keep their ids. Channels are grouped in tiles (hierarchical
// blocks). Roles a family does not have are left out (see synth_xcvr_table.h). The core fabric is a routing grid of
// `fabric_columns` x `fabric_rows` tiles of `fabric_tracks` tracks (synth_fabric.h).
//
// ZB and ZC parts also carry what the checker model reads: channel clusters that hold the
// channel's clocking (the TX CGB in the TX cluster, the CDR PLL in the RX cluster), the RX
// buffer's loop-back into the TX buffer (the device data makes a duplex channel cluster of
// the two clusters), the clock lines of each bank of six channels (both LC PLLs, fPLLs and master
// CGBs of the bank, at channels 1 and 4, reach the TX CGBs of all six), the hard IP's
// output into the TX buffers of the strip's first eight channels (a PCI Express hard-IP
// cluster) and its reset pin, and cluster records that take a pin's I/O cluster whole into
// its channel cluster. The placer sees the pins once the I/O periphery is added
// (synth_xcvr_io_locations.h).
#pragma once

#include "platform/cdb/cdb_re_network.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_fabric.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"
#include "platform_fixtures/synth/synth_xcvr_zc_mtile.h"

#include <memory>
#include <vector>

enum class SYNTH_XCVR_FAMILY { ZB, ZC, ZE };

// The largest part the generator makes: strips, and channels per strip (the rows of a strip's band
// must leave room for the strip's own blocks).
inline constexpr int SYNTH_XCVR_MAX_STRIPS = 32;
inline constexpr int SYNTH_XCVR_MAX_CHANNELS_PER_STRIP = 128;

// The shape of a generated part: its family, its strips of channels, the size of its core fabric
// and its part number.
struct SYNTH_XCVR_PART_SHAPE {
    SYNTH_XCVR_FAMILY family = SYNTH_XCVR_FAMILY::ZC;
    int strips = 1;              // 1 .. SYNTH_XCVR_MAX_STRIPS
    int channels_per_strip = 6;  // 1 .. SYNTH_XCVR_MAX_CHANNELS_PER_STRIP
    int fabric_columns = 4;
    int fabric_rows = 4;
    int fabric_tracks = 2;
    int part = 1001;
    // ZC only: the part is of family 53 (base family 52), whose ZC module models package-ball rails
    // (the ZD power supply); its package is one of such rails (synth_xcvr_rails.h).
    bool zd = false;
    // ZC only: the base family of the part's family (0: the family table's, 52); 29 is the ZC module's other
    // base family.
    int base_family = 0;
    // ZB and ZC: the channels' TX PCS (HSSI_8G_TX_PCS) and deskew setting (HSSI_PMA_TX_DESKEW) atoms,
    // which the part has no places for, join the TX channel clusters, the PCS atoms chained by bonding
    // outputs: what the TX-deskew operations read (synth_xcvr_table.h has the ports). ZB: the part is of
    // speed grade 12. ZC: its bonding lines' multiplexers and block names (synth_xcvr_zc_deskew.h).
    bool tx_deskew = false;
    // ZB and ZC: the part has GT-capable channel pins, and its LC PLLs the GT clock output that GT
    // transmitters take.
    bool gt_pins = false;
    // ZB only: each tile region's transmitter and receiver rails (VCCT_GXB, VCCR_GXB) are a package net
    // of their own, as on a part whose banks are powered one by one, not one net a side.
    bool bank_rails = false;
};

// The family of the ZD variant of ZC parts.
inline constexpr int SYNTH_XCVR_ZD_FAMILY = 53;

struct SYNTH_XCVR_CHANNEL {
    DEV_GLOBAL_ID tx_buf = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID rx_buf = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID cdr_pll = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID tx_cgb = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID pld_adapt_tx = DEV_ILLEGAL_GLOBAL_ID;
    // ZC: the TX HSSI adapter behind it, placed with the part's late blocks (synth_xcvr_zc_tx_datapath.h).
    DEV_GLOBAL_ID hssi_adapt_tx = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID pld_adapt_rx = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID io_in = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID io_out = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID rx_pad = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID tx_pad = DEV_ILLEGAL_GLOBAL_ID;
    // Core-interface REs and the core REs behind them.
    DEV_GLOBAL_ID boundary_tx = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID boundary_rx = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID core_tx = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID core_rx = DEV_ILLEGAL_GLOBAL_ID;
    // ZB and ZC: the deserializer, serializer and CDR reference-clock multiplexer
    // (synth_xcvr_channel_muxes.h).
    DEV_GLOBAL_ID rx_deser = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID tx_ser = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID cdr_refclk_mux = DEV_ILLEGAL_GLOBAL_ID;
    // ZE: the channel's serdes (synth_ze_quad_grid.h).
    DEV_GLOBAL_ID serdes = DEV_ILLEGAL_GLOBAL_ID;
};

// The blocks beside a strip's PLL group g >= 1 (ZB and ZC), which serve the group's bank of six channels:
// a reference-clock pin (an IO input buffer with its pad) and the divider it feeds, which reaches the
// bank's PLLs and CDR PLLs, and a KSMM interface, which reaches the bank's TX and RX buffers.
struct SYNTH_XCVR_GROUP_BLOCKS {
    DEV_GLOBAL_ID refclk_io_in = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID refclk_pad = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID refclk_divider = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID ksmm = DEV_ILLEGAL_GLOBAL_ID;
};

struct SYNTH_XCVR_STRIP {
    int index = 0;
    int x = 0;   // column of the channel blocks
    int y0 = 0;  // row of channel 0
    std::vector<DEV_GLOBAL_ID> tiles;
    // ZE: the PLD channel datapath below each quad's channels' (synth_ze_quad_grid.h).
    std::vector<DEV_GLOBAL_ID> quad_datapaths;
    // ZC: the tile blocks that hold the tiles in pairs, and the auxiliary sub-block of each.
    std::vector<DEV_GLOBAL_ID> tile_blocks;
    std::vector<DEV_GLOBAL_ID> aux_blocks;
    std::vector<SYNTH_XCVR_CHANNEL> channels;
    std::vector<DEV_GLOBAL_ID> lc_plls;  // one per three channels
    std::vector<DEV_GLOBAL_ID> fplls;
    std::vector<DEV_GLOBAL_ID> master_cgbs;
    // ZB and ZC: each LC PLL's and fPLL's reference-clock multiplexer (synth_xcvr_channel_muxes.h).
    std::vector<DEV_GLOBAL_ID> lc_refclk_muxes;
    std::vector<DEV_GLOBAL_ID> fpll_refclk_selects;
    DEV_GLOBAL_ID refclk_io_in = DEV_ILLEGAL_GLOBAL_ID;
    // The reference-clock pin's pad, beside its input buffer.
    DEV_GLOBAL_ID refclk_pad = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID refclk_divider = DEV_ILLEGAL_GLOBAL_ID;
    // ZE: a pin of a high-voltage (HVIO) bank whose input buffer may drive the divider too, as a user's
    // location assignment may ask; the PLLs' reference-clock precedence warns of it.
    DEV_GLOBAL_ID hvio_io_in = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID hvio_pad = DEV_ILLEGAL_GLOBAL_ID;
    // ZB and ZC: the blocks of PLL groups 1, 2, ..., so that every group of three channels can take a
    // reference clock and a KSMM interface of its own, as the plug-in's floorplan expects.
    std::vector<SYNTH_XCVR_GROUP_BLOCKS> group_blocks;
    // ZC: the second-generation interface of each PLL group (synth_xcvr_zc_ksmm2_routes.h).
    std::vector<DEV_GLOBAL_ID> ksmm2_interfaces;
    DEV_GLOBAL_ID hard_ip = DEV_ILLEGAL_GLOBAL_ID;
    // The hard IP's reset pin (ZB and ZC): an IO input buffer and its pad.
    DEV_GLOBAL_ID perst_io_in = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID perst_pad = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID ksmm = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID pma_aux = DEV_ILLEGAL_GLOBAL_ID;
    // The route of the PMA-aux block's output; a side of more than two strips has two PMA-aux blocks that
    // reach channels, those of the first strip of each half of its strips.
    DEV_GLOBAL_ID pma_aux_route = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID pm_uc = DEV_ILLEGAL_GLOBAL_ID;
    // The strip's core-interface RE on a location that is no core interface.
    DEV_GLOBAL_ID misplaced_boundary = DEV_ILLEGAL_GLOBAL_ID;
};

// A 3V I/O pin: its output buffer and its pad.
struct SYNTH_XCVR_3VIO_PIN {
    DEV_GLOBAL_ID buffer = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID pad = DEV_ILLEGAL_GLOBAL_ID;
};

class DBCM_DEVICE;

class SYNTH_XCVR_DEVICE {
public:
    SYNTH_XCVR_DEVICE(const SYNTH_XCVR_PART_SHAPE& shape, const synth_xcvr::FAMILY_TABLE& table);
    ~SYNTH_XCVR_DEVICE();

    // Makes the part current: the device, the flow environment's families, the
    // registered device data of the family and the design-intent device.
    SYNTH_XCVR_DEVICE& make_current();

    const SYNTH_XCVR_PART_SHAPE shape;
    const synth_xcvr::FAMILY_TABLE table;
    SYNTH_DEVICE device;
    SYNTH_FABRIC fabric;
    std::vector<SYNTH_XCVR_STRIP> strips;
    // The Y4420C tiles placed (synth_xcvr_zc_pin_blocks.h): the U20 tile, and on a part with the package
    // short the U22 tile (synth_xcvr_pkg_short.h).
    std::vector<DEV_GLOBAL_ID> y4420c_tiles;
    // The 3V I/O output-enable block of a ZC part and its pins, in set order (synth_xcvr_zc_3vio.h).
    DEV_GLOBAL_ID zc_3vio_block = DEV_ILLEGAL_GLOBAL_ID;
    std::vector<SYNTH_XCVR_3VIO_PIN> zc_3vio_pins;
    // The M-tile strip of a ZC part with the MK3 tile (synth_xcvr_zc_mtile.h); no channels on other parts.
    SYNTH_XCVR_MTILE mtile;
    HINF_DEVICE_DATA_DESC device_data;
    // The design-intent view (ZB and ZC parts; null otherwise). The power side: synth_xcvr_power.h
    // and synth_xcvr_rails.h.
    std::unique_ptr<DBCM_DEVICE> design_intent;
    // The chip database's BLC and FCD clock-routing networks (ZC parts with the TX-deskew data; null
    // otherwise): synth_xcvr_zc_deskew.h.
    std::unique_ptr<CDB_RE_NETWORK> blc_network;
    std::unique_ptr<CDB_RE_NETWORK> fcd_network;
};

// A connection of a cluster record: a source element's output into a load element's input, each side
// in a cluster of the type given (0: none).
HINF_CLUSTER_INFO synth_cluster_link(DEV_ELEMENT_ENUM source, uint32_t oport, int source_cluster, DEV_ELEMENT_ENUM load,
                                     uint32_t iport, int load_cluster);

// The column where the pins of a side's strips stand, whether the part has strips there or not.
int synth_xcvr_pin_column(const SYNTH_XCVR_PART_SHAPE& shape, const synth_xcvr::FAMILY_TABLE& table, bool right);
// The rows of the part's grid.
int synth_xcvr_rows(const SYNTH_XCVR_PART_SHAPE& shape);

// The family table of a family.
const synth_xcvr::FAMILY_TABLE& synth_xcvr_family_table(SYNTH_XCVR_FAMILY family);
// Generates a part (not yet current). A strip count outside 1 .. SYNTH_XCVR_MAX_STRIPS, a channel
// count outside 1 .. SYNTH_XCVR_MAX_CHANNELS_PER_STRIP or an empty fabric is rejected with
// std::invalid_argument.
std::unique_ptr<SYNTH_XCVR_DEVICE> synth_make_xcvr_device(const SYNTH_XCVR_PART_SHAPE& shape);
