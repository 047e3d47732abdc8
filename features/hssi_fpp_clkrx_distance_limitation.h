// Takes out of routing, before placement, the receive-clock multiplexers that a ZE quad cannot use
// because they lie too far away. The device data gives per multiplexer kind a table of 4 quads by 6
// multiplexers; every governed routing node's shoreline and quad come from the pad name behind its
// shoreline's clock buffer, its multiplexer number from the rank of its z among the kind's nodes.
//
// Built by: ZIDE_DE_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"
#include "platform/dev/dev_enums.h"

#include <map>
#include <string>
#include <utility>

class DYGR_ROUTE_INFO;
class FPP_RR_NODE;

class HSSI_FPP_CLKRX_DISTANCE_LIMITATION : public HSSI_FPP_FEATURE {
public:
    // (x, y) of a routing element -> (shoreline, quad).
    using TILE_MAP = std::map<std::pair<int, int>, std::pair<int, int>>;
    // Routing gid -> placer routing node.
    using NODE_MAP = std::map<DEV_GLOBAL_ID, FPP_RR_NODE*>;
    // z coordinate -> multiplexer number.
    using MUX_MAP = std::map<int, int>;

    struct SHORELINE_QUAD_MUX {
        int shoreline = -1;
        int quad = -1;
        int mux = -1;
    };

    HSSI_FPP_CLKRX_DISTANCE_LIMITATION();
    ~HSSI_FPP_CLKRX_DISTANCE_LIMITATION() override;

    bool alter_device() override;

    void collect_clkrx_mux_nodes(TILE_MAP& tile_map, const DYGR_ROUTE_INFO* route_info);
    void collect_rr_nodes_of_element(NODE_MAP& node_map, DEV_ELEMENT_ENUM element, const std::string& name_fragment,
                                     const DYGR_ROUTE_INFO* route_info);
    static void rank_z_coordinates(const NODE_MAP& node_map, MUX_MAP& mux_map, const DYGR_ROUTE_INFO* route_info);
    static SHORELINE_QUAD_MUX lookup_shoreline_quad_mux(const TILE_MAP& tile_map, const MUX_MAP& mux_map,
                                                        DEV_GLOBAL_ID gid, const DYGR_ROUTE_INFO* route_info);

    // The decimal number at the start of a pad-name field, as the standard string-to-int conversion
    // reads it ("2a" is 2). A field without one, or one out of range, is an internal error carrying
    // the conversion's own text.
    static int pad_field_number(const std::string& field);
};
