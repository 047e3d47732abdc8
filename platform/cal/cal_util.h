// The calibration library's netlist walk: the atoms reached from a start atom by a fixed route of
// port steps, as the transceiver calibration and the plug-in use it to find the pins behind a
// reconfiguration interface.
//
//   std::deque<CAL_ATOM_ROUTE_STEP> steps = {...};
//   std::vector<CDB_ATOM_NODE*> pins;
//   cal_util_get_atom_nodes(ksmm, steps, steps.begin(), pins);
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>
#include <deque>
#include <vector>

class CDB_ATOM_NODE;

// One step of a route. A step with an output port type (the other port type being "none", the
// enumeration's maximum) goes from the atoms reached so far through that output bit to the atoms it
// drives; a step with an input port type goes through that input bit to the atom that drives it. Only
// atoms of the step's atom type are reached.
struct CAL_ATOM_ROUTE_STEP {
    DB_INPUT_PORT_TYPE m_iport_type{};
    DB_OUTPUT_PORT_TYPE m_oport_type{};
    uint16_t m_port_index = 0;
    CDB_ATOM_TYPE m_atom_type{};
};

// Appends to `atoms` the atoms that the steps from `first` to the end reach from `start`, each once,
// in the order they are reached. False for a null start, a step outside the list or a step that
// names no port or both; nothing is appended then.
bool cal_util_get_atom_nodes(const CDB_ATOM_NODE* start, const std::deque<CAL_ATOM_ROUTE_STEP>& steps,
                             std::deque<CAL_ATOM_ROUTE_STEP>::const_iterator first, std::vector<CDB_ATOM_NODE*>& atoms);
