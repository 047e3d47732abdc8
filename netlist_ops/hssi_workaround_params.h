// The fixed parameter values of the atoms the fitter inserts for transceiver work-arounds and behind
// RX and reserved TX pins. Each setter writes its values in a fixed order; the first argument is the
// atom to set, then the atom it was made from where there is one. The setters that take the
// atom-modification utility write through it; the others use the flow environment's.
#pragma once

class AMM_ATOM_MOD_UTILITY;
class CDB_ATOM_NODE;

// --- the flow environment the work-arounds run in
// The device family the flow reports is HSSI_FAMILY_ZB_TWO_STRIPS.
bool hssi_flow_family_is_zb_two_strips();
// The flow's atom-modification utility; a flow without one is an internal error.
AMM_ATOM_MOD_UTILITY* hssi_flow_atom_mod();

// The silicon-revision parameter: the ZB silicon revision of the current device when the flow's family
// is HSSI_FAMILY_ZB_TWO_STRIPS; on the ZC and ZE base families the source atom's (when there is a
// source); -1 otherwise. True.
bool hssi_copy_silicon_revision(CDB_ATOM_NODE* atom, const CDB_ATOM_NODE* source);

// A work-around CDR PLL fed by `refclk_mux`; `mode` set for the unused RX/TX clock and RARP PLLs
// that drive a TX buffer.
void hssi_set_workaround_cdr_pll_params(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* pll, bool mode, bool rarp,
                                        CDB_ATOM_NODE* refclk_mux);
// A work-around TX buffer, by its basic atom type (first-generation, ZB or second-generation PMA TX
// buffer); `source` may be null.
void hssi_set_workaround_tx_buf_params(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* tx_buf,
                                       const CDB_ATOM_NODE* source);
// A PMA RX buffer inserted behind an RX pin, by its element (ZB, second- or first-generation RX
// buffer), for a pin output that has loads and for one that has none.
void hssi_set_rarp_rx_buf_params_with_fanout(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* rx_buf,
                                             const CDB_ATOM_NODE* source_buf);
void hssi_set_rarp_rx_buf_params_without_fanout(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* rx_buf,
                                                const CDB_ATOM_NODE* source_buf);
// A PMA TX buffer inserted on a reserved TX pin of a ZC or ZE part, by its basic atom type (first- or
// second-generation PMA TX buffer).
void hssi_set_reserved_tx_buf_params(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* tx_buf,
                                     const CDB_ATOM_NODE* source_buf);
// A RARP PLL back in the main netlist after its solve: by whether it drives a TX buffer (through its
// TX-buffer output), else by its element.
void hssi_set_rarp_cdr_pll_params(CDB_ATOM_NODE* pll);
// A CDR PLL of the unused RX/TX clock work-around, the design's own included.
void hssi_set_bti_cdr_pll_params(CDB_ATOM_NODE* pll, bool rarp);
