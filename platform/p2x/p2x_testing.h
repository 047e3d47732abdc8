// The core-interface module's registrations (p2x.h), in call order: read back by the tests.
#pragma once

#include "platform/p2x/p2x.h"

#include <vector>

const std::vector<P2X::CELL_PORT>& p2x_cell_ports();
const std::vector<FPP_RR_NODE*>& p2x_rr_nodes();
// From now on the module refuses every routing-node registration (false, nothing recorded), as it
// does for a node it cannot take.
void p2x_refuse_rr_nodes(bool refuse);
