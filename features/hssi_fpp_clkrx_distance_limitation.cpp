/*
 * Wipes the placer routing nodes whose multiplexer the device data marks as out of reach for its
 * quad. alter_device first maps tile positions to shoreline and quad by tracing clock-multiplexer
 * nodes back to an I/O pad and parsing that pad's location string. For one distance record at a
 * time it then gathers the nodes, ranks their z coordinates to number the multiplexers, and joins
 * both maps to index the record's table. A node that misses in either map keeps -1 there and is
 * left alone.
 */
#include "features/hssi_fpp_clkrx_distance_limitation.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "features/hssi_fixed_device_names.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_element_name.h"
#include "foundation/hssi_format.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dygr/dygr_route_element.h"
#include "platform/dygr/dygr_route_info.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_route.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/gen/gen_profile.h"
#include "platform/hinf/hinf_device_data.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

constexpr int QUADS = 4;
constexpr int MUXES = 6;

// Keeps empty fields so that positions stay fixed: "a_b_2_1_x" gives "2" at index 2 and "1" at
// index 3, and "a__b" has an empty middle field. Text without an underscore comes back as a single
// field.
std::vector<std::string> split_at_underscores(const std::string& text) {
    std::vector<std::string> fields;
    size_t begin = 0;
    for (size_t underscore = text.find('_'); underscore != std::string::npos; underscore = text.find('_', begin)) {
        fields.push_back(text.substr(begin, underscore - begin));
        begin = underscore + 1;
    }
    fields.push_back(text.substr(begin));
    return fields;
}

}  // namespace

HSSI_FPP_CLKRX_DISTANCE_LIMITATION::HSSI_FPP_CLKRX_DISTANCE_LIMITATION() = default;
HSSI_FPP_CLKRX_DISTANCE_LIMITATION::~HSSI_FPP_CLKRX_DISTANCE_LIMITATION() = default;

// The -1 returned on failure is also the unset mark in SHORELINE_QUAD_MUX, so a bad quad or
// shoreline field makes alter_device skip the nodes of that tile.
int HSSI_FPP_CLKRX_DISTANCE_LIMITATION::pad_field_number(const std::string& field) {
    const char* begin = field.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin) {
        HSSI_INTERNAL_ERROR("invalid stoi argument");
        return -1;
    }
    // Where long is wider than int, 3000000000 converts without ERANGE yet does not fit; the cast
    // below relies on this check.
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        HSSI_INTERNAL_ERROR("stoi argument out of range");
        return -1;
    }
    return static_cast<int>(value);
}

bool HSSI_FPP_CLKRX_DISTANCE_LIMITATION::alter_device() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_CLKRX_DISTANCE_LIMITATION::alter_device");
    const HSSI_DEVICE_INFO* info = device_info();
    const HINF_DEVICE_DATA* data = device_data();
    if (info == nullptr || data == nullptr || fpp_device() == nullptr) return true;
    const DYGR_ROUTE_INFO* route_info = info->get_route_info();
    if (route_info == nullptr) return true;

    TILE_MAP tile_map;
    // Built once, since a tile's shoreline and quad do not depend on the record. The two maps in
    // the loop are rebuilt per record because z ranks hold just for the nodes gathered together.
    collect_clkrx_mux_nodes(tile_map, route_info);
    for (const HINF_CLKRX_DISTANCE_RECORD& record : data->get_clkrx_distance_records()) {
        NODE_MAP node_map;
        MUX_MAP mux_map;
        collect_rr_nodes_of_element(node_map, record.m_element, record.m_name_fragment, route_info);
        rank_z_coordinates(node_map, mux_map, route_info);
        for (const auto& [gid, node] : node_map) {
            const SHORELINE_QUAD_MUX where = lookup_shoreline_quad_mux(tile_map, mux_map, gid, route_info);
            if (where.shoreline == -1 || where.quad == -1 || where.mux == -1) continue;
            // The tables of the supported devices stay within 4 quads by 6 multiplexers; anything else
            // is a device-data fault, never a read outside the table.
            HSSI_ASSERT(where.quad >= 0 && where.quad < QUADS && where.mux >= 0 && where.mux < MUXES);
            if (where.quad < 0 || where.quad >= QUADS || where.mux < 0 || where.mux >= MUXES) continue;
            // Quad 2 with multiplexer 3 reads entry 2 * 6 + 3 = 15. The shoreline takes no part in
            // the index.
            if (!record.m_out_of_reach[where.quad * MUXES + where.mux]) continue;
            hssi_debug_trace("Disabling %s %s, shoreline: %d, quad: %d, mux: %d",
                             hssi_element_name(record.m_element).c_str(), node->cname(), where.shoreline, where.quad,
                             where.mux);
            node->wipe();
        }
    }
    return true;
}

// Goes from a multiplexer node to its sources, up to the parents of a source's location, and down
// to the IO_PAD locations below them. The first pad with a usable location string settles the tile
// for all nodes at that position. A tile without such a pad gets no entry, which the lookup later
// reports as -1.
void HSSI_FPP_CLKRX_DISTANCE_LIMITATION::collect_clkrx_mux_nodes(TILE_MAP& tile_map,
                                                                 const DYGR_ROUTE_INFO* route_info) {
    NODE_MAP node_map;
    collect_rr_nodes_of_element(node_map, hssi_fixed_element("ZE_VORLANE_YX_CLKRX_DN_MUX_RE"), "I_BUF_EN", route_info);
    const HSSI_DEVICE_INFO* info = device_info();
    const DEV_PAD_INFO* pad_info = info != nullptr ? info->get_pad_info() : nullptr;
    const FPP_SYMBOL io_pad = FPP_SYMBOL::use("IO_PAD");
    for (const auto& [gid, node] : node_map) {
        const DYGR_ROUTE_ELEMENT* element = route_info->get_route_element(gid);
        if (element == nullptr) continue;
        const std::pair<int, int> xy{element->get_x(), element->get_y()};
        if (tile_map.count(xy) != 0) continue;
        for (const FPP_RR_NODE* source : fpp_get_sources(node, INT_MAX, INT_MAX, false)) {
            const FPP_LOCATION* location = source->location();
            if (location == nullptr) continue;
            for (const FPP_LOCATION* parent : location->parents()) {
                for (const FPP_LOCATION* pad_location : parent->get_descendants(io_pad)) {
                    // A break leaves just one loop, so this test is repeated at three levels to
                    // end the whole search.
                    if (tile_map.count(xy) != 0) break;
                    const DEV_PAD* pad =
                        pad_info != nullptr
                            ? pad_info->get_pad_by_global_id(static_cast<DEV_GLOBAL_ID>(pad_location->payload()))
                            : nullptr;
                    HSSI_ASSERT(pad != 0);
                    // The pad's transceiver location names its quad and shoreline
                    // ("<a>_<b>_<quad>_<shoreline>_...").
                    if (pad == nullptr || !pad->is_valid_string_enum(HSSI_PAD_STRING_HSSI_LOCATION)) continue;
                    const std::vector<std::string> fields =
                        split_at_underscores(pad->get_string_data(HSSI_PAD_STRING_HSSI_LOCATION));
                    // A key without quad and shoreline fields is a device-data fault.
                    HSSI_ASSERT(fields.size() >= 4);
                    if (fields.size() < 4) continue;
                    const int quad = pad_field_number(fields[2]);
                    const int shoreline = pad_field_number(fields[3]);
                    // The order is swapped against the string: "a_b_2_1_x" is stored as shoreline
                    // 1, quad 2.
                    tile_map[xy] = {shoreline, quad};
                }
                if (tile_map.count(xy) != 0) break;
            }
            if (tile_map.count(xy) != 0) break;
        }
    }
}

void HSSI_FPP_CLKRX_DISTANCE_LIMITATION::collect_rr_nodes_of_element(NODE_MAP& node_map, DEV_ELEMENT_ENUM element,
                                                                     const std::string& name_fragment,
                                                                     const DYGR_ROUTE_INFO* route_info) {
    node_map.clear();
    const FPP_DEVICE* device = fpp_device();
    if (device == nullptr || route_info == nullptr) return;
    for (DEV_GLOBAL_ID gid : hssi_gids_of_element(device_info(), element)) {
        FPP_RR_NODE* node = device->get_rr_node_by_payload(gid);
        // Dropping gids without a placer node here lets the callers use the stored pointers
        // unchecked.
        if (node == nullptr || node->name().find(name_fragment) == std::string::npos) continue;
        node_map[gid] = node;
    }
}

// Numbers the distinct z values in ascending order from 0: nodes at z 15, 4, 9 and 4 give 4 -> 0,
// 9 -> 1 and 15 -> 2. Nodes on different tiles share this one ranking, so gathering a node with a
// new z shifts the numbers of the higher ones.
void HSSI_FPP_CLKRX_DISTANCE_LIMITATION::rank_z_coordinates(const NODE_MAP& node_map, MUX_MAP& mux_map,
                                                            const DYGR_ROUTE_INFO* route_info) {
    mux_map.clear();
    std::set<int> zs;
    for (const auto& [gid, node] : node_map) {
        if (gid == DEV_ILLEGAL_GLOBAL_ID) continue;
        if (const DYGR_ROUTE_ELEMENT* element = route_info->get_route_element(gid)) zs.insert(element->get_z());
    }
    int rank = 0;
    for (int z : zs) mux_map[z] = rank++;
}

// The two lookups are independent: a missing tile leaves shoreline and quad at -1, a missing z
// leaves the multiplexer at -1.
HSSI_FPP_CLKRX_DISTANCE_LIMITATION::SHORELINE_QUAD_MUX
HSSI_FPP_CLKRX_DISTANCE_LIMITATION::lookup_shoreline_quad_mux(const TILE_MAP& tile_map, const MUX_MAP& mux_map,
                                                              DEV_GLOBAL_ID gid, const DYGR_ROUTE_INFO* route_info) {
    SHORELINE_QUAD_MUX result;
    const DYGR_ROUTE_ELEMENT* element = route_info->get_route_element(gid);
    if (element == nullptr) return result;
    const auto tile = tile_map.find({element->get_x(), element->get_y()});
    if (tile != tile_map.end()) {
        result.shoreline = tile->second.first;
        result.quad = tile->second.second;
    }
    const auto mux = mux_map.find(element->get_z());
    if (mux != mux_map.end()) result.mux = mux->second;
    return result;
}
