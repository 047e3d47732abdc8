// Loads that no placement links to their driver: an output bit whose loads of one kind outnumber the
// blocks of that kind that one block of the driver's kind reaches over the part's transceiver routing (an
// LC PLL's clock line reaches the one master CGB of its group). The placer then finds no location for one
// of them, whatever the location assignments; the log says why beneath its error.
#pragma once

#include <string>
#include <vector>

class CDB_ATOM_NODE;
class DEV_DEVICE;

struct HOST_LOADS_BEYOND_REACH {
    std::string line;                         // what the log says beneath the placer's error
    std::vector<const CDB_ATOM_NODE*> atoms;  // the driver and those loads
};

// One line for each such output bit and kind of load among `atoms`, in the atoms' order.
std::vector<HOST_LOADS_BEYOND_REACH> host_loads_beyond_reach(const std::vector<const CDB_ATOM_NODE*>& atoms,
                                                             const DEV_DEVICE& device);
