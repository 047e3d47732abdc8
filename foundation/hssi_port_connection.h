// The connection record the plug-in hands to the flow's atom-modification utility: which output
// drives which input bit, or how an input is tied off (platform/amm/amm_connection.h).
#pragma once

#include "platform/amm/amm_connection.h"

using HSSI_PORT_CONNECTION = AMM_CONNECTION;

// Resets the record to unconnected: no source, port types "none", indexes 0, no tie-off.
void hssi_init_port_connection(HSSI_PORT_CONNECTION* connection);
