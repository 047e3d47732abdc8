/*
 * Works out which port of a rotation group each driven net of a placed atom leaves from, and hands
 * the rotator a move for each load of a net whose port changes. The walk runs from rotator to
 * location to cell to netlist atom. For each atom the group becomes two flag vectors parallel to
 * the ports; the assignment is made on indices alone, then mapped back to ports.
 */
#include "platform_fixtures/fpp/fpp_output_port_router.h"

#include "platform/amm/amm_connection.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_port_rotation_util_testing.h"
#include "platform/fpp/pcc_translator.h"

#include <algorithm>
#include <numeric>

namespace {

// Whether the cell keeps the port from its rotator (rotation off for it).
bool pinned(const FPP_CELL* cell, const CDB_ATOM_NODE* atom, const PCC_OUTPUT_PORT& port) {
    const FPP_SYMBOL symbol =
        PCC_TRANSLATOR::get().oport_to_symbols(atom->get_element_enum(), port.first, port.second).second;
    return cell->has_port_restriction(symbol, PCC_PORT_ROTATION_UTIL::source_rotator(), 0);
}

// Null covers both a missing terminal and one without fanout, so callers treat the two alike.
const CDB_ATOM_OTERM* driving(const CDB_ATOM_NODE* atom, const PCC_OUTPUT_PORT& port) {
    const CDB_ATOM_OTERM* oterm = atom->get_output_term_by_type(port.first, port.second);
    return oterm != nullptr && oterm->has_fanout(1) ? oterm : nullptr;
}

void route_cell(PCC_OUTPUT_PORTS_ROTATOR& rotator, const FPP_CELL* cell, CDB_ATOM_NODE* atom,
                std::vector<FPP_OUTPUT_PORT_ROUTE>& routes) {
    const std::vector<PCC_OUTPUT_PORT>& ports = rotator.ports();
    std::vector<bool> drives(ports.size(), false);
    std::vector<bool> kept(ports.size(), false);
    for (size_t i = 0; i < ports.size(); ++i) {
        drives[i] = driving(atom, ports[i]) != nullptr;
        // A restricted port that drives nothing is not kept, so another net may still take it.
        kept[i] = drives[i] && pinned(cell, atom, ports[i]);
    }
    const std::vector<size_t> routed = fpp_routed_ports(drives, kept);
    for (size_t i = 0; i < ports.size(); ++i) {
        const CDB_ATOM_OTERM* oterm = driving(atom, ports[i]);
        const size_t to = routed[i];
        // Must test the terminal as well as the index: an idle port keeps its own index even when
        // another net was routed onto it.
        if (oterm == nullptr || to == i) continue;
        FPP_OUTPUT_PORT_ROUTE route{atom, ports[i], ports[to], 0};
        for (const CDB_ATOM_ITERM* load : oterm->fanout(1)) {
            AMM_CONNECTION connection;
            connection.m_src_atom = atom;
            connection.m_src_port_type = ports[i].first;
            connection.m_src_index = ports[i].second;
            connection.m_dst_atom = load->get_atom();
            connection.m_dst_port_type = load->get_port_type();
            connection.m_dst_index = load->get_literal_index();
            pcc_output_ports_rotator_add_move(rotator, connection, ports[to]);
            ++route.loads;
        }
        routes.push_back(route);
    }
}

}  // namespace

// With driving {0,1,1,1} and kept {0,0,1,0}, port 1 takes 0, port 2 stays and port 3 takes 1,
// giving {0,0,2,1}. Since earlier nets use up at most the unkept ports before it, a net never
// moves to a later index.
std::vector<size_t> fpp_routed_ports(const std::vector<bool>& driving, const std::vector<bool>& kept) {
    std::vector<size_t> routed(driving.size());
    std::iota(routed.begin(), routed.end(), size_t{0});
    std::vector<bool> taken(kept);
    for (size_t i = 0; i < driving.size(); ++i) {
        if (!driving[i] || kept[i]) continue;
        const size_t to = static_cast<size_t>(std::find(taken.begin(), taken.end(), false) - taken.begin());
        // Given vectors of equal length a free port is always found, because each net looking for
        // one has its own unkept port in the count.
        if (to >= taken.size()) break;
        taken[to] = true;
        routed[i] = to;
    }
    return routed;
}

std::vector<FPP_OUTPUT_PORT_ROUTE> fpp_route_rotated_output_ports(const CDB_ATOM_NETLIST& netlist) {
    std::vector<FPP_OUTPUT_PORT_ROUTE> routes;
    for (PCC_OUTPUT_PORTS_ROTATOR* rotator : pcc_output_ports_rotators()) {
        for (const FPP_LOCATION* location : rotator->locations()) {
            if (location == nullptr) continue;
            for (const FPP_CELL* cell : location->get_cells()) {
                // A cell without a payload names no atom to look up.
                if (cell->payload() == FPP_NO_PAYLOAD) continue;
                CDB_ATOM_NODE* atom = netlist.find_node(static_cast<uint32_t>(cell->payload()));
                if (atom != nullptr) route_cell(*rotator, cell, atom, routes);
            }
        }
    }
    return routes;
}
