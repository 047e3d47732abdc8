// Builders of the timing graph (tdb_netlist.h), for the tests and the stand-in fitter.
#pragma once

#include "platform/tdb/tdb_netlist.h"

// A new node of the netlist, standing for the terminal given (or for none).
TDB_NODE* tdb_netlist_add_node(TDB_NETLIST& netlist);
TDB_NODE* tdb_netlist_add_oterm_node(TDB_NETLIST& netlist, const CDB_ATOM_OTERM* oterm);
TDB_NODE* tdb_netlist_add_iterm_node(TDB_NETLIST& netlist, const CDB_ATOM_ITERM* iterm);
// A new edge from `src` to `dst` (nodes of the netlist), without delays.
TDB_EDGE* tdb_netlist_add_edge(TDB_NETLIST& netlist, TDB_NODE* src, TDB_NODE* dst);
// The edge's delays at a corner (replacing earlier ones there).
void tdb_edge_set_delays(TDB_EDGE& edge, TDB_CORNER corner, const TDB_DELAYS& delays);
// Every early value `early`, every late value `late`, in seconds.
void tdb_edge_set_delays(TDB_EDGE& edge, TDB_CORNER corner, float early, float late);
void tdb_netlist_set_current_internal_corner(TDB_NETLIST& netlist, TDB_CORNER corner);
