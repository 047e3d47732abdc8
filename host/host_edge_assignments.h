// The location assignments that put a pad on a side of the device rather than on a pin
// ("set_location_assignment EDGE_RIGHT -to tx_pad"): the flow constrains the pad to a region, the column
// where that side's pins stand over every row of the part, whether the side has transceiver pins or not.
// The module's checks read the region; a pad given two sides, or a channel's pads given two, is theirs to
// refuse.
#pragma once

#include <string>
#include <vector>

class CDB_ATOM_NODE;
class PFLOW_LOCATION_CONSTRAINTS;
class SYNTH_XCVR_DEVICE;

struct HOST_EDGE {
    std::string name;  // "EDGE_LEFT"
    int x = 0;
    int y0 = 0;
    int y1 = 0;
};

struct HOST_EDGE_ASSIGNMENT {
    const CDB_ATOM_NODE* pad = nullptr;
    HOST_EDGE edge;
};

// EDGE_LEFT and EDGE_RIGHT of the part.
std::vector<HOST_EDGE> host_edges_of(const SYNTH_XCVR_DEVICE& part);
// The edge of that name; null when none.
const HOST_EDGE* host_find_edge(const std::vector<HOST_EDGE>& edges, const std::string& name);

class HOST_EDGE_ASSIGNMENTS {
public:
    // A later assignment of the same pad replaces the earlier one.
    void assign(const CDB_ATOM_NODE* pad, const HOST_EDGE& edge);
    // In the order the pads were first assigned.
    const std::vector<HOST_EDGE_ASSIGNMENT>& assignments() const { return m_assignments; }

private:
    std::vector<HOST_EDGE_ASSIGNMENT> m_assignments;
};

// The number of pads constrained.
int host_constrain_edge_pads(const HOST_EDGE_ASSIGNMENTS& edges, PFLOW_LOCATION_CONSTRAINTS& constraints);
