// The framework's side of port rotation (pcc_port_rotation_util.h): the router's moves and the
// parameter updates asked for, for the tests.
#pragma once

#include "platform/fpp/pcc_port_rotation_util.h"

// The router took `connection` (as the netlist has it) from the source port `to`.
void pcc_output_ports_rotator_add_move(PCC_OUTPUT_PORTS_ROTATOR& rotator, const AMM_CONNECTION& connection,
                                       PCC_OUTPUT_PORT to);

// The rotators alive in the process, in creation order (their owners delete them).
const std::vector<PCC_OUTPUT_PORTS_ROTATOR*>& pcc_output_ports_rotators();

// Every parameter update asked for in the process, in call order; and forgetting them.
const std::vector<PCC_PORT_ROTATION_PARAMETER_UPDATE>& pcc_port_rotation_parameter_updates();
void pcc_clear_port_rotation_parameter_updates();
