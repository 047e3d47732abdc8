/*
 * Answers lookups in the timing graph without changing it, turning a missing entry into a null
 * node or a set of unknown delays.
 */
#include "platform/tdb/tdb_netlist.h"

TDB_DELAYS TDB_EDGE::get_delays(TDB_CORNER corner) const {
    auto it = m_delays.find(corner);
    if (it != m_delays.end()) return it->second;
    TDB_DELAYS none;
    // Zero would read as a real delay.
    none.fill(TDB_NO_DELAY);
    return none;
}

TDB_NETLIST::TDB_NETLIST() = default;
TDB_NETLIST::~TDB_NETLIST() = default;

TDB_NODE* TDB_NETLIST::get_tdb_node_from_oterm(const CDB_ATOM_OTERM* oterm) const {
    auto it = m_oterm_nodes.find(oterm);
    return it == m_oterm_nodes.end() ? nullptr : it->second;
}
