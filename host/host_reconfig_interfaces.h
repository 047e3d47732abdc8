// What a design's memory-mapped (KSMM) reconfiguration interfaces may reconfigure. The plug-in's ZB and
// ZC modules tell the kind of every modifiable interface atom (basic type 101, 102 or 103) when they
// prepare the netlist: a PLL's clocking (LC PLLs, master CGBs) or channels (TX and RX channels, CDR
// PLLs). The suite's netlists hold no interface whose KSMM output drives both, and the plug-in takes
// that for granted: such an interface stops it. An interface of a receiver and its CDR PLL, without a
// transmitter, counts as the receiver's, whatever else it drives. The ZE module never asks.
#pragma once

#include <optional>
#include <string>
#include <vector>

class CDB_ATOM_NODE;
class DEV_DEVICE;

struct HOST_ATOM_REFUSAL {
    std::string atom;  // the atom's name
    std::string what;  // why the netlist cannot hold it
};

// The first interface among `atoms` that the plug-in classifies on a part of the family (tag "ZB") and
// that drives both kinds of block on `device` (by the device data of the device's family); none when
// there is none or the family has no device data.
std::optional<HOST_ATOM_REFUSAL> host_mixed_reconfiguration_interface(const std::vector<CDB_ATOM_NODE*>& atoms,
                                                                      const DEV_DEVICE* device,
                                                                      const std::string& family);

// The warnings for interfaces the plug-in's rules pass over on a ZB or ZC part although they reconfigure a
// PLL: an interface atom without its basic type (101 to 103) is none to the rules, so nothing says that a
// PLL's KSMM input it drives goes unchecked. One line per such interface, naming the PLLs.
std::vector<std::string> host_untyped_interfaces_on_plls(const std::vector<CDB_ATOM_NODE*>& atoms,
                                                         const DEV_DEVICE* device, const std::string& family);
