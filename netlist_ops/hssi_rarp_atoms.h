// The RARP work-around: an RX pin used as a reference clock reaches the transceiver through a PMA RX
// buffer, and the RX-pin-reference feature gives each such buffer a CDR PLL fed from the buffer's
// loop-back output (and, when it wants one, a TX buffer driven by that PLL, hssi_workaround_atoms.h).
//
//   CDB_ATOM_NODE* pll = hssi_insert_rarp_cdr_pll(rx_buf, clkusr_pin, n++, via_refclk_mux, false);
#pragma once

class CDB_ATOM_NODE;

// The PLL of the chosen variant: through a reference-clock select multiplexer clocked from
// `clock_source`, or configured from fixed configuration bits. With "hssi_insert_atoms_rarp_atom_dump"
// on, the PLL is dumped to "rarp_atom_insert_cdr_pll_atom.atom_dump".
CDB_ATOM_NODE* hssi_insert_rarp_cdr_pll(CDB_ATOM_NODE* rx_buf, CDB_ATOM_NODE* clock_source, int index,
                                        bool via_refclk_mux, bool mode);
CDB_ATOM_NODE* hssi_insert_rarp_cdr_pll_with_refclk_mux(CDB_ATOM_NODE* rx_buf, CDB_ATOM_NODE* clock_source, int index,
                                                        bool mode);
// Named after the RX buffer; a second-generation CDR PLL behind a second-generation RX buffer
// (DEV_ELEMENT_MK2_RX_BUFFER), else a first-kind CDR PLL.
CDB_ATOM_NODE* hssi_insert_rarp_cdr_pll_from_config_bits(CDB_ATOM_NODE* rx_buf);

// Links the RX buffer's loop-back output (added as "_RDLPBKP" when missing) to the inserted atom's
// loop-back input and sets the atom's reference mode; the result of the connection.
bool hssi_connect_rx_buf_rdlpbkp(CDB_ATOM_NODE* rx_buf, CDB_ATOM_NODE* inserted);
