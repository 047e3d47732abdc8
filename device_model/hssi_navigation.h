// Navigation over the placer's model that the checker and the placement features share: matching type
// names, finding descendant cells, collecting the cells a cell drives or is driven by, and walking the
// routing graph forward or backward from a location to the locations of a type. Their matching rules,
// orders and limits are a contract other code relies on; none of them keeps state.
#pragma once

#include "platform/fpp/fpp_symbol.h"

#include <set>
#include <string>
#include <vector>

class FPP_CELL;
class FPP_DESIGN_ELEMENT;
class FPP_LOCATION;
class FPP_RR_NODE;

// The routing walks go no deeper than this many nodes from their start.
inline constexpr int HSSI_MAX_ROUTING_DEPTH = 100;

// With the flag: the text occurs in the name and its first occurrence ends the name ("ABAB" does not
// end with "AB" by this rule; an empty text matches only an empty name). Without: the name contains it.
bool hssi_string_contains_or_ends_with(std::string name, std::string text, bool ends_with);

// Whether the element is a cell whose type name contains the text; other elements have no type.
bool hssi_cell_type_contains(const FPP_DESIGN_ELEMENT* element, const std::string& text);

// The first descendant (framework order) whose type name matches the text (flag as above) and whose
// name does not contain "(n)"; null when none or when the cell is null.
FPP_CELL* hssi_find_descendant_cell_of_type(const FPP_CELL* cell, const std::string& type_text, bool ends_with);

// Among the location's descendants with at most one type, the last (framework order) whose type name ends
// with the text (first occurrence); null when none or when the location is null.
FPP_LOCATION* hssi_find_leaf_location_of_type(const FPP_LOCATION* location, const std::string& type_text);

// Appends, once each and in link order, the cells that `cell` drives through its links (itself excluded)
// whose type name ends with `type_text` (first occurrence) and whose link source port name contains
// `port_text`; an empty text accepts anything. A null cell appends nothing.
void hssi_collect_fanout_cells_of_type(std::vector<FPP_CELL*>& out, const FPP_CELL* cell, const std::string& type_text,
                                       const std::string& port_text);
// The same for the cells that drive `cell`; the port text applies to the receiving port's name.
void hssi_collect_fanin_cells_of_type(std::vector<FPP_CELL*>& out, const FPP_CELL* cell, const std::string& type_text,
                                      const std::string& port_text);

// Walks the rr-node fan-outs from the source location's nodes (those of port `src_port`, any when null)
// and appends, once each, the locations whose type name ends with `dst_loc_type` (first occurrence)
// reached at a node of port `dst_port` (any when null). Returns the ids of the nodes visited.
std::set<int> hssi_find_fanout_locations_of_type(const FPP_LOCATION* src_loc, const std::string& dst_loc_type,
                                                 std::vector<FPP_LOCATION*>& out, FPP_SYMBOL dst_port,
                                                 FPP_SYMBOL src_port);
// Walks forward from one node as the location walk does from its start nodes (the node's own location
// counts only at a depth above 0), appending, once each, the locations reached as above. `visited`
// carries the walk's state: nodes already in it are not walked again, and the walk adds the nodes it
// visits.
void hssi_visit_fanout_rr_node(const FPP_RR_NODE* rr, int depth, const std::string& dst_loc_type, FPP_SYMBOL dst_port,
                               std::vector<FPP_LOCATION*>& out, std::set<int>& visited);
// Walks the rr-node fan-ins from the destination location (its node of `dst_port`, or its input nodes
// when null) and appends, once each, the locations whose type name ends with `src_loc_type` reached at a
// node of port `src_port` (any when null).
void hssi_find_fanin_locations_of_type(const FPP_LOCATION* dst_loc, FPP_SYMBOL dst_port,
                                       const std::string& src_loc_type, FPP_SYMBOL src_port,
                                       std::vector<FPP_LOCATION*>& out);

// Orders the locations by x, then y, then sub-location index. Locations at one point keep their order,
// so that an index counted along the list is the same on every call.
void hssi_sort_locations_by_xy(std::vector<FPP_LOCATION*>& locations);
