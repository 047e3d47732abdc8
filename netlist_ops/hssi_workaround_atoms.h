// The atoms that transceiver work-arounds need and the user never instantiated: TX buffers, CDR PLLs
// with their reference-clock select multiplexers and, on the ZC and ZE base families, a PLD-adapter
// multiplexer and a KSMM1 interface. The placement features decide where and how many go; these
// routines create, wire, parameterise and (on request) dump them in the flow environment's netlist.
//
//   CDB_ATOM_NODE* mux = nullptr;
//   CDB_ATOM_NODE* pll = nullptr;
//   hssi_insert_workaround_cdr_pll_and_refclk_mux(clkusr_pin, n++, true, true, region, gid, false, false, &mux, &pll);
//
// New atoms are named <prefix><block name><n> under the root of the netlist's name space, the prefix
// saying which work-around made them ("RARP_FITTER_INSERTED_", "UNUSED_RX_CLOCK_WORKAROUND_FITTER_INSERTED_",
// "UNUSED_RXTX_CLOCK_WORKAROUND_FITTER_INSERTED_"); the caller's running number n keeps them apart.
// Every routine succeeds or stops the process with an internal error.
#pragma once

#include "foundation/hssi_port_connection.h"
#include "platform/dev/dev_enums.h"

class CDB_ATOM_NODE;
class CDB_ATOM_OTERM;
class PFLOW_REGION_CONSTRAINT;

// One TX buffer, stored in `tx_buf` before anything is connected to it. With `constrain` it is placed
// at `location` (`use_location`) or in `region`; a `source` (the RARP PLL) drives it through its
// TX-buffer output ("_TX_RLPBK"), which is added when missing.
void hssi_insert_workaround_tx_bufs(int index, bool rarp, bool use_location, bool constrain,
                                    const PFLOW_REGION_CONSTRAINT& region, DEV_GLOBAL_ID location,
                                    CDB_ATOM_NODE* source, CDB_ATOM_NODE** tx_buf);

// One reference-clock select multiplexer feeding one CDR PLL (stored in `refclk_mux` and `pll`),
// clocked from `clock_source`: the CLKUSR pin atom on the listed ZB base devices, the SDM oscillator
// on devices with mykon1 tiles; elsewhere the multiplexer's clock input stays unconnected. With
// `constrain` the PLL is placed as the TX buffer above. `mode` selects the PLL's reference mode.
void hssi_insert_workaround_cdr_pll_and_refclk_mux(CDB_ATOM_NODE* clock_source, int index, bool use_location,
                                                   bool constrain, const PFLOW_REGION_CONSTRAINT& region,
                                                   DEV_GLOBAL_ID location, bool rarp, bool mode,
                                                   CDB_ATOM_NODE** refclk_mux, CDB_ATOM_NODE** pll);

// Makes the record's source the output terminal (no source atom, port type none, index 0).
void hssi_set_connection_source(HSSI_PORT_CONNECTION* connection, CDB_ATOM_OTERM* source);
