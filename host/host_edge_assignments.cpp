/*
 * Turns edge names into regions one column wide and hands them to the flow as location
 * constraints. host_edges_of builds both edges from the part, host_find_edge picks one by name,
 * and assign records a copy of it for a pad. host_constrain_edge_pads passes on what is recorded
 * at that moment, so it has to run after the last assign.
 */
#include "host/host_edge_assignments.h"

#include "platform/fpp/fpp_region_constraint.h"
#include "platform/pflow/pflow_location_constraints_testing.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <algorithm>

std::vector<HOST_EDGE> host_edges_of(const SYNTH_XCVR_DEVICE& part) {
    // Rows count from 0: a part of 10 rows gives edges from y0 = 0 to y1 = 9.
    const int last_row = synth_xcvr_rows(part.shape) - 1;
    return {{"EDGE_LEFT", synth_xcvr_pin_column(part.shape, part.table, false), 0, last_row},
            {"EDGE_RIGHT", synth_xcvr_pin_column(part.shape, part.table, true), 0, last_row}};
}

const HOST_EDGE* host_find_edge(const std::vector<HOST_EDGE>& edges, const std::string& name) {
    const auto found = std::find_if(edges.begin(), edges.end(), [&](const HOST_EDGE& e) { return e.name == name; });
    // The pointer leads into the caller's vector and is good only while that vector lives and does
    // not reallocate.
    return found == edges.end() ? nullptr : &*found;
}

void HOST_EDGE_ASSIGNMENTS::assign(const CDB_ATOM_NODE* pad, const HOST_EDGE& edge) {
    const auto known = std::find_if(m_assignments.begin(), m_assignments.end(),
                                    [pad](const HOST_EDGE_ASSIGNMENT& a) { return a.pad == pad; });
    if (known == m_assignments.end())
        m_assignments.push_back({pad, edge});
    else
        known->edge = edge;
}

int host_constrain_edge_pads(const HOST_EDGE_ASSIGNMENTS& edges, PFLOW_LOCATION_CONSTRAINTS& constraints) {
    for (const HOST_EDGE_ASSIGNMENT& assignment : edges.assignments()) {
        const HOST_EDGE& edge = assignment.edge;
        pflow_location_constraints_set_region_constraint(
            constraints, assignment.pad, PFLOW_REGION_CONSTRAINT::region(FPP_BBOX(edge.x, edge.y0, edge.x, edge.y1)));
    }
    return static_cast<int>(edges.assignments().size());
}
