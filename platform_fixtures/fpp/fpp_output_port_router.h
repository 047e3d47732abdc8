// The stand-in router's part in output-port rotation: where a block's output ports are interchangeable
// (the framework's output-port rotators), the router is free to take a connection from any port of the
// group, and the rotator then moves it in the netlist to the port used. The stand-in router takes the
// ports of a group in the group's order: the nets of a placed atom, in the order of the ports that drive
// them, leave the first ports still free. A port the cell restricts to its rotator source stays as the
// netlist has it (and keeps its port). So an atom that drives its loads from a later port of a group than
// it needs is rotated onto the first one: the post-placement rotation has work to do.
//
//   for (const FPP_OUTPUT_PORT_ROUTE& route : fpp_route_rotated_output_ports(netlist)) ...
#pragma once

#include "platform/fpp/pcc_port_rotation_util.h"

#include <vector>

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;

// A net the router took from another port of its group than the netlist names.
struct FPP_OUTPUT_PORT_ROUTE {
    const CDB_ATOM_NODE* atom = nullptr;
    PCC_OUTPUT_PORT from;  // the port the netlist names
    PCC_OUTPUT_PORT to;    // the port the router used
    int loads = 0;         // connections of the net, each handed to the rotator as a move
};

// The port of a group the router takes for the net of each port, in the group's order: the ports that drive
// a net, unless a port keeps its own (`kept`), take the ports not kept in order. `driving` and `kept` run
// parallel to the group's ports; a port that drives nothing keeps its own index.
std::vector<size_t> fpp_routed_ports(const std::vector<bool>& driving, const std::vector<bool>& kept);

// Routes the rotatable outputs of the atoms (found in `netlist` by their cells' payloads) placed at the
// locations of every living rotator and hands the rotators their moves; returns the rotated nets.
std::vector<FPP_OUTPUT_PORT_ROUTE> fpp_route_rotated_output_ports(const CDB_ATOM_NETLIST& netlist);
