// Queries over the design's cells and the device's locations that need no checker model, beside the
// checker's own.
#pragma once

#include "platform/fpp/fpp_symbol.h"

#include <span>
#include <string>
#include <vector>

class FPP_CELL;
class FPP_DESIGN_ELEMENT;
class FPP_LOCATION;

// Appends the descendants reached along the path of types: the given cells' descendants of the first
// type, their descendants of the second, and so on. The path ends at its end or its first null symbol.
void hssi_collect_descendants_by_type_path(std::vector<FPP_CELL*>& out, const std::vector<FPP_CELL*>& cells,
                                           std::span<const FPP_SYMBOL> path);

// The cells of the type that drive the cell, or that the cell drives, at any port.
std::vector<FPP_CELL*> hssi_fanin_cells_of_type(const FPP_CELL* cell, const std::string& type_text);
std::vector<FPP_CELL*> hssi_fanout_cells_of_type(const FPP_CELL* cell, const std::string& type_text);

// Appends, once each, the fractional PLL cells ("F_PLL" in their type) that the cell's descendants drive.
// True when a clock mux they drive drives an I/O output buffer.
bool hssi_collect_fanout_fplls(const FPP_CELL* cell, std::vector<FPP_CELL*>& out);

// The location's ancestor of the type (the location itself included): the only one, or of several the
// last whose name contains "DIFF"; null when none qualifies.
FPP_LOCATION* hssi_find_ancestor_location_of_type_prefer_diff(const FPP_LOCATION* location, FPP_SYMBOL type);

// The name of the element's positive pad cell (one whose I/O cluster has an output buffer, as the
// current checker finds it), else the element's own name.
const char* hssi_pad_or_cell_name(const FPP_DESIGN_ELEMENT* element);
