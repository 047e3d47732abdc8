// The steps of the atom insertion whose rules are not built yet: until they are, each changes nothing
// and succeeds, so the chain runs through them.
//
//   step 1  insert_rx_pin_refclk_buffers     RX pins as reference clocks
//   step 4  insert_reserved_tx_bufs          reserved TX pins
#include "netlist_ops/hssi_insert_atoms_op.h"

bool HSSI_INSERT_ATOMS_OP::insert_rx_pin_refclk_buffers() { return true; }
bool HSSI_INSERT_ATOMS_OP::insert_reserved_tx_bufs() { return true; }
