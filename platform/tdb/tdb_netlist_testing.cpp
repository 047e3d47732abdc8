/*
 * Builds the timing graph through one befriended struct that the free functions forward to. Nodes
 * come first, then edges between them, then delays per corner. The netlist owns nodes and edges
 * through unique_ptr, so the raw pointers handed out stay valid while its vectors grow.
 */
#include "platform/tdb/tdb_netlist_testing.h"

struct TDB_NETLIST_TESTING {
    static TDB_NODE* add_node(TDB_NETLIST& netlist, const CDB_ATOM_OTERM* oterm, const CDB_ATOM_ITERM* iterm) {
        netlist.m_nodes.push_back(std::make_unique<TDB_NODE>());
        TDB_NODE* node = netlist.m_nodes.back().get();
        node->m_netlist = &netlist;
        node->m_oterm = oterm;
        node->m_iterm = iterm;
        // emplace keeps the first entry: a second node for the same output terminal is created,
        // but lookup still returns the earlier one. Input terminals are not indexed.
        if (oterm != nullptr) netlist.m_oterm_nodes.emplace(oterm, node);
        return node;
    }
    static TDB_EDGE* add_edge(TDB_NETLIST& netlist, TDB_NODE* src, TDB_NODE* dst) {
        netlist.m_edges.push_back(std::make_unique<TDB_EDGE>());
        TDB_EDGE* edge = netlist.m_edges.back().get();
        edge->m_src = src;
        edge->m_dst = dst;
        // Both ends must be non-null, and each records the edge so that the graph can be walked in
        // either direction.
        src->m_fanout.push_back(edge);
        dst->m_fanin.push_back(edge);
        return edge;
    }
    static void set_delays(TDB_EDGE& edge, TDB_CORNER corner, const TDB_DELAYS& delays) {
        edge.m_delays[corner] = delays;
    }
    static void set_corner(TDB_NETLIST& netlist, TDB_CORNER corner) { netlist.m_corner = corner; }
};

TDB_NODE* tdb_netlist_add_node(TDB_NETLIST& netlist) {
    return TDB_NETLIST_TESTING::add_node(netlist, nullptr, nullptr);
}
TDB_NODE* tdb_netlist_add_oterm_node(TDB_NETLIST& netlist, const CDB_ATOM_OTERM* oterm) {
    return TDB_NETLIST_TESTING::add_node(netlist, oterm, nullptr);
}
TDB_NODE* tdb_netlist_add_iterm_node(TDB_NETLIST& netlist, const CDB_ATOM_ITERM* iterm) {
    return TDB_NETLIST_TESTING::add_node(netlist, nullptr, iterm);
}
TDB_EDGE* tdb_netlist_add_edge(TDB_NETLIST& netlist, TDB_NODE* src, TDB_NODE* dst) {
    return TDB_NETLIST_TESTING::add_edge(netlist, src, dst);
}
void tdb_edge_set_delays(TDB_EDGE& edge, TDB_CORNER corner, const TDB_DELAYS& delays) {
    TDB_NETLIST_TESTING::set_delays(edge, corner, delays);
}
void tdb_edge_set_delays(TDB_EDGE& edge, TDB_CORNER corner, float early, float late) {
    // With early 1e-9 and late 2e-9, indices 0 to 3 hold 1e-9 and indices 4 to 7 hold 2e-9.
    TDB_NETLIST_TESTING::set_delays(edge, corner, {early, early, early, early, late, late, late, late});
}
void tdb_netlist_set_current_internal_corner(TDB_NETLIST& netlist, TDB_CORNER corner) {
    TDB_NETLIST_TESTING::set_corner(netlist, corner);
}
