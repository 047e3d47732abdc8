// The inputs of an atom that may not be modified ("modifiable": false, an atom of a read-only
// partition). When the placer routes an input of one of the device data's input-port rotation groups
// (the TX CGB's two clock inputs) to another port of its group, the plug-in rotates the atom's inputs
// after placement; it cannot rotate those of a read-only atom, and stops. A read-only atom must
// therefore take such an input on the very bit that its driver reaches on the device.
//
// Likewise where a block's output ports are interchangeable (the device data's output-port rotation
// groups, the fPLL's PLL_CLOCK[0..1]): the router is free to take a net from another port of the group,
// and the module's rotators then move the net's loads to that port after placement, which they cannot do
// to the input of a read-only atom. The stand-in router takes a group's ports in order
// (fpp_output_port_router.h), so a read-only load must take its net from the port the router keeps.
#pragma once

#include "host/host_reconfig_interfaces.h"

#include <optional>
#include <vector>

class CDB_ATOM_NODE;
class DEV_DEVICE;

// The first input among `atoms` of a read-only atom, in a rotation group of the device data, whose
// driver reaches another port of the group on `device` but not this one; none when there is none.
std::optional<HOST_ATOM_REFUSAL> host_unrotatable_read_only_input(const std::vector<CDB_ATOM_NODE*>& atoms,
                                                                  const DEV_DEVICE* device);

// The first input among `atoms` of a read-only atom whose driver's output the router takes from another
// port of its rotation group; none when there is none, or when the rotation is off ("hssi_disable_oport_rotation").
std::optional<HOST_ATOM_REFUSAL> host_rotated_read_only_load(const std::vector<CDB_ATOM_NODE*>& atoms,
                                                             const DEV_DEVICE* device);
