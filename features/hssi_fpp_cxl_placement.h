// Keeps the transceiver blocks that run a CXL topology on the tiles that support CXL: the channel
// clusters of those tiles offer a "cxl_location" resource, and the cluster of every CXL cell requires it.
//
// Built by: ZIDE_DC_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

#include <string>
#include <vector>

class CDB_ATOM_NODE;
class FPP_CELL;
class FPP_LOCATION;
class FPP_SYMBOL;

class HSSI_FPP_CXL_PLACEMENT : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_CXL_PLACEMENT();
    ~HSSI_FPP_CXL_PLACEMENT() override;

    bool create_device() override;
    bool create_design() override;

    // Gives the channel clusters named with the tile's coordinate text ("X<x>_Y<y>") the resource, once
    // per die-location text that the tile's name holds (an empty text is held by every tile).
    void add_cxl_resources(const FPP_LOCATION* tile_location, const std::string& tile_xy,
                           std::vector<std::string> cxl_die_locations);
    // Makes the cell's parent require the resource when the atom runs a CXL topology.
    void add_cxl_requirement(const CDB_ATOM_NODE* atom, const FPP_CELL* cell);
    static FPP_SYMBOL get_or_create_symbol(const std::string& text);
};

// Whether `name` holds `text` as a whole coordinate: not inside a longer number or word, so that
// "X1_Y12" is found in "CH_X1_Y12_N0" but not in "CH_X11_Y12" or "CH_X1_Y123". The empty text is held
// by every name.
bool hssi_name_holds_coordinate(const std::string& name, const std::string& text);
