// Small look-ups over a placed design that the rule checks after placement share.
#pragma once

#include <cstdint>

class CDB_ATOM_NODE;
class FPP_CELL;
class FPP_LOCATION;
class HSSI_CHANNEL_SET;
class HSSI_XCVR_CHANNEL;

// The atom the cell was made for; null for no cell or no atom.
CDB_ATOM_NODE* hssi_atom_of_cell(const FPP_CELL* cell);
// The first cell placed at the location; null for none or no location.
FPP_CELL* hssi_first_cell_at(const FPP_LOCATION* location);
// The first cell at the leaf of the type (ends with) under the location, looked for only when the
// location itself holds cells; null otherwise.
FPP_CELL* hssi_first_cell_at_leaf(const FPP_LOCATION* location, const char* leaf_type);
// The strip's own channel record at the position; null for no strip and for a position outside its
// records (the channel positions of the rules are computed, so they may run past the strip).
HSSI_XCVR_CHANNEL* hssi_strip_channel_at(const HSSI_CHANNEL_SET* strip, int64_t position);
