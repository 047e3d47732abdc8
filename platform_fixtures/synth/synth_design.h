// Transceiver netlists for the synthetic devices: the atoms a user design places on them, wired as the
// device's blocks are.
//
// - synth_make_tx_rx_design: the two atoms of the hand fixture SYNTH_TX_RX_DEVICE, a TX buffer whose
//   data output drives the RX buffer's data input; core atoms can be hung on either.
// - synth_make_xcvr_design: an example design on a generated part (synth_xcvr_device.h): a group of
//   duplex channels with their pins, a reference clock through the strip's divider, the channels
//   bonded to one PLL and master CGB (where the family has them), the KSMM interface, and core logic
//   driving and loading the channels' core-interface adapters.
#pragma once

#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include <memory>
#include <string>
#include <vector>

class SYNTH_XCVR_DEVICE;

struct SYNTH_TX_RX_DESIGN {
    CDB_NETLIST_BUILDER builder;
    CDB_ATOM_NODE* tx = nullptr;
    CDB_ATOM_NODE* rx = nullptr;
    CDB_ATOM_OTERM* tx_out = nullptr;
    CDB_ATOM_ITERM* rx_in = nullptr;

    CDB_ATOM_NETLIST& netlist() const { return builder.netlist(); }
    // A core logic atom whose input `iport` the TX data output also drives.
    CDB_ATOM_NODE* add_core_load(const std::string& name, uint32_t iport = 12);
    // A core logic atom whose output `oport` drives input (port type, index) of `load`.
    CDB_ATOM_NODE* add_core_source(const std::string& name, CDB_ATOM_NODE* load, uint32_t iport, uint16_t index = 0,
                                   uint32_t oport = 9);
};
std::unique_ptr<SYNTH_TX_RX_DESIGN> synth_make_tx_rx_design();

struct SYNTH_XCVR_DESIGN_CHANNEL {
    CDB_ATOM_NODE* tx_buf = nullptr;
    CDB_ATOM_NODE* rx_buf = nullptr;
    CDB_ATOM_NODE* cdr_pll = nullptr;
    CDB_ATOM_NODE* tx_cgb = nullptr;
    CDB_ATOM_NODE* pld_adapt_tx = nullptr;
    CDB_ATOM_NODE* pld_adapt_rx = nullptr;
    CDB_ATOM_NODE* io_in = nullptr;
    CDB_ATOM_NODE* io_out = nullptr;
    CDB_ATOM_NODE* rx_pad = nullptr;
    CDB_ATOM_NODE* tx_pad = nullptr;
    CDB_ATOM_NODE* core_src = nullptr;  // drives the TX adapter's core input
    CDB_ATOM_NODE* core_dst = nullptr;  // loads the RX adapter's core output
};

// The shape of an example design: how many channels, and which of its optional parts it has.
struct SYNTH_XCVR_DESIGN_SHAPE {
    int channels = 3;         // duplex channels, all bonded to the one PLL group
    bool core_logic = true;   // core atoms on the adapters' core ports
    bool ksmm = true;         // the KSMM interface driving every buffer
    bool aux_blocks = false;  // the strip's PMA_AUX and PM_UC atoms (where the family has them)
};

struct SYNTH_XCVR_DESIGN {
    CDB_NETLIST_BUILDER builder;
    std::vector<SYNTH_XCVR_DESIGN_CHANNEL> channels;
    CDB_ATOM_NODE* refclk_pad = nullptr;
    CDB_ATOM_NODE* refclk_io_in = nullptr;
    CDB_ATOM_NODE* refclk_divider = nullptr;
    CDB_ATOM_NODE* lc_pll = nullptr;
    CDB_ATOM_NODE* master_cgb = nullptr;
    CDB_ATOM_NODE* ksmm = nullptr;
    CDB_ATOM_NODE* pma_aux = nullptr;
    CDB_ATOM_NODE* pm_uc = nullptr;

    CDB_ATOM_NETLIST& netlist() const { return builder.netlist(); }
    // Atoms per role, counted over the design.
    size_t atom_count() const;
};
std::unique_ptr<SYNTH_XCVR_DESIGN> synth_make_xcvr_design(const SYNTH_XCVR_DEVICE& part,
                                                          const SYNTH_XCVR_DESIGN_SHAPE& shape = {});
