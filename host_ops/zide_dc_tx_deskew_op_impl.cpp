/*
 * Gives the channels of each bonded interface a deskew setting chosen by how far their clock
 * inputs lie from the clock source, in signed segments. A run first indexes both routing networks
 * by global id, then measures all channels of an interface before it writes one, because the table
 * row depends on the interface's smallest and largest distance. A distance comes from climbing
 * parents from the clock input back through the two networks and adding the offsets of the
 * multiplexer settings found on that path. The path queries depend on the node maps, which are
 * built at the start of a run and emptied at its end.
 */
#include "host_ops/zide_dc_tx_deskew_op_impl.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "host_ops/zide_dc_tx_deskew_tables.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cdb/cdb_re_network.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_hssi_cluster.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/hinf/hinf_device_data.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// Bounds the index into the setting table, which has rows for positions 0 to 7; channels whose
// source lies at a higher position are left as they are.
constexpr int MAX_MCGB_POSITION = 7;

// A missing device, die or DYGR record yields null, so a caller tests one pointer instead of each
// step.
const DYGR_DIE_INFO* current_dygr_die() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_DIE_INFO* die = device != nullptr ? device->get_die_info() : nullptr;
    return die != nullptr ? die->get_dygr_die_info() : nullptr;
}

const DYGR_ROUTE_INFO* current_route_info() {
    const DYGR_DIE_INFO* die = current_dygr_die();
    return die != nullptr ? die->get_route_info() : nullptr;
}

// Map keys and the parent entries of a path both come from here, which is what makes them
// comparable.
int gid_of(const DYGR_ROUTE_INFO* route_info, const CDB_RE_NETWORK_NODE& node) {
    return static_cast<int>(route_info->get_global_id(route_info->get_route_element(node.m_re_gid)));
}

// The number formed by the digits at the end of a name; false when it does not end in a digit, is
// all digits or the number does not fit.
bool trailing_number(const std::string& name, int* number) {
    size_t first = name.size();
    while (first > 0 && name[first - 1] >= '0' && name[first - 1] <= '9') --first;
    // Nine digits at most, since 999999999 still fits an int and std::stoi then cannot overflow.
    // For "blk_12" first stops at 4 and the number is 12; "12" alone is refused because first
    // reaches 0.
    if (first == name.size() || first == 0 || name.size() - first > 9) return false;
    *number = std::stoi(name.substr(first));
    return true;
}

// What a tile's deskew parameters are: the mode read, the value that enables the setting, the
// setting written, what the table's setting is lowered by, and what is written otherwise.
struct TILE_PARAMETERS {
    CGA_PARAM_ID mode;
    int compared;
    CGA_PARAM_ID setting;
    int offset;
    int fallback;
};

TILE_PARAMETERS tile_parameters(const HINF_DEVICE_DATA& device_data) {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_BASIC_INFO* basic_info = device != nullptr ? device->get_basic_info() : nullptr;
    const std::string tile =
        device_data.get_part_tile_name(basic_info != nullptr ? basic_info->get_part_enum() : DEV_PART_INVALID);
    // With a table setting of 9, an mk1 tile in mode 2 is written 9 - 0 = 9 and another tile in
    // mode 3 is written 9 - 7 = 2; in other modes they get 8 and 1.
    if (tile == "mk1") return {HSSI_PARAM_DESKEW_MODE_MK1, 2, HSSI_PARAM_DESKEW_SETTING_MK1, 0, 8};
    return {HSSI_PARAM_DESKEW_MODE, 3, HSSI_PARAM_DESKEW_SETTING_MK2, 7, 1};
}

}  // namespace

void ZIDE_DC_TX_DESKEW_OP_IMPL::work() {
    set_atom_mod_utility_from_flow();
    // Must come before the loop: route_path_to_iterm looks nodes up in these maps, and find_node
    // raises an internal error on a map not marked as sorted.
    build_node_maps();
    for (const HSSI_BONDED_INTERFACE& group : m_bonded_interfaces) deskew_bonded_group(group);
    clear_node_maps();
    clear_atom_mod_utility();
}

void ZIDE_DC_TX_DESKEW_OP_IMPL::build_node_maps() {
    const DYGR_ROUTE_INFO* route_info = current_route_info();
    build_node_map(&m_blc_nodes, route_info, m_chip_db != nullptr ? m_chip_db->get_blc_re_network() : nullptr);
    build_node_map(&m_fcd_nodes, route_info, m_chip_db != nullptr ? m_chip_db->get_fcd_re_network() : nullptr);
}

// The sorted mark of a built map stays, which also holds for an empty list, so a later lookup
// gives -1.
void ZIDE_DC_TX_DESKEW_OP_IMPL::clear_node_maps() {
    m_blc_nodes.m_nodes.clear();
    m_fcd_nodes.m_nodes.clear();
}

// Adds to the map without emptying it, so clear_node_maps belongs between two builds.
void ZIDE_DC_TX_DESKEW_OP_IMPL::build_node_map(HSSI_RE_NODE_MAP* gid_to_node_id_map, const DYGR_ROUTE_INFO* route_info,
                                               const CDB_RE_NETWORK* network) {
    HSSI_ASSERT(gid_to_node_id_map != nullptr);
    // Leaves m_needs_sorting as it was, so a map that was never built still trips the check in
    // find_node.
    if (route_info == nullptr || network == nullptr) return;
    std::vector<std::pair<int, int>>& nodes = gid_to_node_id_map->m_nodes;
    const int count = network->get_node_count();
    std::vector<bool> entered(count, false);
    // The roots are chained as siblings; the entered test also ends the loop if that chain leads
    // back to a root already handled.
    for (int root = network->get_first_root(); root >= 0 && root < count && !entered[root];
         root = network->get_node(root).m_next_sibling) {
        // Depth first below the root; a node is entered once whatever its links say.
        std::vector<int> stack{root};
        while (!stack.empty()) {
            const int index = stack.back();
            stack.pop_back();
            // An index can be stacked under two parents before it is first popped, so it is tested
            // again here and not only when stacked.
            if (index < 0 || index >= count || entered[index]) continue;
            entered[index] = true;
            nodes.emplace_back(gid_of(route_info, network->get_node(index)), index);
            std::vector<int> children;
            for (int child = network->get_node(index).m_first_child; child >= 0 && child < count && !entered[child];
                 child = network->get_node(child).m_next_sibling) {
                children.push_back(child);
            }
            // Pushed in reverse so that the first child is popped next: children 4, 5, 6 are
            // stacked as 6, 5, 4 and 4 is visited first.
            stack.insert(stack.end(), children.rbegin(), children.rend());
        }
    }
    // Pairs order by gid and then by node index, which the binary search in find_node relies on.
    std::sort(nodes.begin(), nodes.end());
    gid_to_node_id_map->m_needs_sorting = false;
}

int ZIDE_DC_TX_DESKEW_OP_IMPL::find_node(const HSSI_RE_NODE_MAP& map, int gid) {
    if (map.m_needs_sorting) HSSI_INTERNAL_ERROR("!m_needs_sorting");
    // Paired with -1, the gid sorts before its entries with real indices, so the search lands on
    // the first of them. With entries (5, 2) and (5, 9), looking for gid 5 returns 2.
    auto it = std::lower_bound(map.m_nodes.begin(), map.m_nodes.end(), std::make_pair(gid, -1));
    return it != map.m_nodes.end() && it->first == gid ? it->second : -1;
}

// Collects ids from the input port's route element upwards and reverses them at the end, so the
// source end comes first. Without route information the path keeps its old content; without a
// placed atom or a route element for the port it comes back empty.
void ZIDE_DC_TX_DESKEW_OP_IMPL::route_path_to_iterm(std::vector<int>* path, const CDB_ATOM_ITERM* iterm) const {
    HSSI_ASSERT(path != nullptr && iterm != nullptr);
    const DYGR_ROUTE_INFO* route_info = current_route_info();
    if (route_info == nullptr) return;
    path->clear();
    const CDB_ATOM_NODE* atom = iterm->get_atom();
    if (atom == nullptr || atom->get_location_index() < 0) return;
    const DEV_GLOBAL_ID start = route_info->get_iport_route_element(atom->get_location_index(), iterm->get_port_type(),
                                                                    iterm->get_literal_index());
    if (start == DEV_ILLEGAL_GLOBAL_ID) return;
    path->push_back(static_cast<int>(start));

    const CDB_RE_NETWORK* networks[2] = {m_chip_db != nullptr ? m_chip_db->get_blc_re_network() : nullptr,
                                         m_chip_db != nullptr ? m_chip_db->get_fcd_re_network() : nullptr};
    const HSSI_RE_NODE_MAP* maps[2] = {&m_blc_nodes, &m_fcd_nodes};
    // A node entered again (the networks hand the path back and forth in a circle) ends the walk.
    std::set<std::pair<int, int>> entered;
    int current = 0;
    // Each round finds the last id in one network, climbs until a node has no parent, and changes
    // networks if the id reached there also occurs in the other one. The walk begins in the BLC
    // network.
    for (;;) {
        const int node = find_node(*maps[current], path->back());
        if (node < 0 || networks[current] == nullptr || !entered.emplace(current, node).second) break;
        for (int parent = networks[current]->get_node(node).m_parent; parent >= 0;
             parent = networks[current]->get_node(parent).m_parent) {
            path->push_back(gid_of(route_info, networks[current]->get_node(parent)));
        }
        // The id that links the networks is already in the path and is only looked up again in the
        // other one, so it is not listed twice.
        if (find_node(*maps[1 - current], path->back()) < 0) break;
        current = 1 - current;
    }
    std::reverse(path->begin(), path->end());
}

// Reads the path from the source end as pairs: a name from the multiplexer table selects that
// multiplexer, and a later name among its settings adds the offset and ends the selection. Offsets
// of 2 and -1 on one path give a distance of 1. The first parameter is unused because the path
// follows from the iterm alone.
int ZIDE_DC_TX_DESKEW_OP_IMPL::channel_distance(const CDB_ATOM_OTERM*, const CDB_ATOM_ITERM* iterm) const {
    int distance = 0;
    std::vector<int> path;
    route_path_to_iterm(&path, iterm);
    const DYGR_ROUTE_INFO* route_info = current_route_info();
    if (route_info == nullptr) return 0;
    const ZIDE_DC_CLOCK_MUX* selected = nullptr;
    for (const int gid : path) {
        int type = 0;
        std::string name;
        if (!route_info->get_route_element_type_and_setting(
                route_info->get_route_element(static_cast<DEV_GLOBAL_ID>(gid)), &type, &name) ||
            type != m_device_data->get_clock_mux_route_type()) {
            continue;
        }
        if (selected == nullptr) {
            for (const ZIDE_DC_CLOCK_MUX& mux : zide_dc_clock_mux_table()) {
                if (mux.name == name) selected = &mux;
            }
            continue;
        }
        // A name that is not one of the selected multiplexer's settings changes nothing, and the
        // selection waits for a later element.
        for (const auto& [setting, offset] : selected->settings) {
            if (setting == name) {
                distance += offset;
                selected = nullptr;
                break;
            }
        }
    }
    return distance;
}

// Succeeds only when both numbers are found; on false the outputs may be partly written. If
// several ancestors match, the outermost one overwrites the others.
bool ZIDE_DC_TX_DESKEW_OP_IMPL::mcgb_position_and_tile(int gid, int* mcgb_id, int* tile_id, int* tile_gid) const {
    HSSI_ASSERT(mcgb_id != nullptr && tile_id != nullptr && tile_gid != nullptr);
    const DYGR_DIE_INFO* die = current_dygr_die();
    const DYGR_PLACE_INFO* place_info = die != nullptr ? die->get_place_info() : nullptr;
    const DYGR_BLOCK_HIERARCHY_INFO* hierarchy =
        place_info != nullptr ? place_info->get_block_hierarchy_info() : nullptr;
    if (hierarchy == nullptr || gid < 0) return false;
    bool has_mcgb = false, has_tile = false;
    std::set<DEV_GLOBAL_ID> passed;
    // A block without a parent ends the loop before it is examined, and the passed set ends it if
    // the parent links form a circle.
    for (DEV_GLOBAL_ID block = static_cast<DEV_GLOBAL_ID>(gid);
         hierarchy->get_parent(block) != DEV_ILLEGAL_GLOBAL_ID && passed.insert(block).second;
         block = hierarchy->get_parent(block)) {
        const DYGR_BLK_SUBBLOCK_INFO info = place_info->get_subblock_info(block);
        int number = 0;
        if (info.get_element_enum() == m_device_data->get_mcgb_element() &&
            trailing_number(info.get_instance_name(), &number)) {
            *mcgb_id = number;
            has_mcgb = true;
        }
        if (m_device_data->is_tile_element(info.get_element_enum()) &&
            trailing_number(info.get_instance_name(), &number)) {
            *tile_id = number;
            *tile_gid = static_cast<int>(block);
            has_tile = true;
        }
    }
    return has_mcgb && has_tile;
}

// Both outputs are written whatever the result, with null for what is missing.
bool ZIDE_DC_TX_DESKEW_OP_IMPL::clock_input(const CUT_HSSI_CLUSTER* channel, CDB_ATOM_ITERM** iterm,
                                            CDB_ATOM_OTERM** source) const {
    CDB_ATOM_NODE* atom = channel->find_atom(m_device_data->get_deskew_clock_atom_type());
    *iterm = atom != nullptr ? rotated_input_term(atom, HSSI_PARAM_DESKEW_CLOCK_SELECT) : nullptr;
    *source = *iterm != nullptr ? (*iterm)->get_source() : nullptr;
    return *source != nullptr;
}

void ZIDE_DC_TX_DESKEW_OP_IMPL::deskew_bonded_group(const HSSI_BONDED_INTERFACE& channels) {
    HSSI_ASSERT(!(channels.empty()));
    std::vector<int> channel_distances;
    for (const CUT_HSSI_CLUSTER* channel : channels) {
        HSSI_ASSERT(channel != nullptr);
        CDB_ATOM_ITERM* iterm = nullptr;
        CDB_ATOM_OTERM* source = nullptr;
        // A channel without a clock input or source counts as distance 0, so it still affects the
        // interface's minimum and maximum, although set_channel_deskew then skips it.
        channel_distances.push_back(clock_input(channel, &iterm, &source) ? channel_distance(source, iterm) : 0);
    }
    HSSI_ASSERT(channels.size() == channel_distances.size());
    // Dereferencing the two results needs at least one channel, hence the assertion on an empty
    // interface above.
    const auto [min_distance, max_distance] = std::minmax_element(channel_distances.begin(), channel_distances.end());
    for (size_t i = 0; i < channels.size(); ++i)
        set_channel_deskew(channels[i], channel_distances[i], *min_distance, *max_distance);
}

// Returns without writing when the clock source, its location, its position or a fitting table row
// is missing.
void ZIDE_DC_TX_DESKEW_OP_IMPL::set_channel_deskew(CUT_HSSI_CLUSTER* channel, int distance, int min_distance,
                                                   int max_distance) {
    HSSI_ASSERT(distance >= min_distance && distance <= max_distance);
    if (channel == nullptr) HSSI_INTERNAL_ERROR("src_mcgb_position != nullptr && channel != nullptr");
    CDB_ATOM_ITERM* iterm = nullptr;
    CDB_ATOM_OTERM* source = nullptr;
    if (!clock_input(channel, &iterm, &source) || source->get_atom()->get_location_index() < 0) return;
    int mcgb_id = 0, tile_id = 0, tile_gid = -1;
    if (!mcgb_position_and_tile(source->get_atom()->get_location_index(), &mcgb_id, &tile_id, &tile_gid)) return;

    const DYGR_BLOCK_HIERARCHY_INFO* hierarchy = current_dygr_die()->get_place_info()->get_block_hierarchy_info();
    // Numbers the MCGBs across tiles: with 4 per tile, number 2 in tile 1 gets position 4 * 1 + 2
    // = 6. The arithmetic is done in long long, so a large product is not cut off before the range
    // check.
    const long long mcgb_position =
        static_cast<long long>(hierarchy->get_subblock_count(static_cast<DEV_GLOBAL_ID>(tile_gid),
                                                             m_device_data->get_mcgb_count_element(), 0, true)) *
            tile_id +
        mcgb_id;
    HSSI_ASSERT(mcgb_position >= 0);
    if (mcgb_position > MAX_MCGB_POSITION) return;

    const ZIDE_DC_DESKEW_ROW* row = nullptr;
    // A row must cover the whole range of the interface, so channels at the same position share
    // one row. The narrowest fitting row wins, and the earlier one on a tie: for distances 1 to 3,
    // a row from 0 to 4 is preferred to one from -4 to 4.
    for (const ZIDE_DC_DESKEW_ROW& candidate : zide_dc_deskew_setting_table()[mcgb_position]) {
        if (candidate.lo > min_distance || max_distance > candidate.hi) continue;
        if (row == nullptr || candidate.hi - candidate.lo < row->hi - row->lo) row = &candidate;
    }
    if (row == nullptr) return;
    // With lo = -2, distance 1 reads values[3]. The index cannot be negative, since lo is at most
    // min_distance.
    const int index = distance - row->lo;
    const int min_channel_count = static_cast<int>(row->values.size());
    HSSI_ASSERT(index >= 0 && index < min_channel_count);
    const int setting = row->values[index];

    const TILE_PARAMETERS parameters = tile_parameters(*m_device_data);
    CDB_ATOM_NODE* setting_atom = channel->find_atom(m_device_data->get_deskew_setting_atom_type());
    int mode = 0;
    // A mode that cannot be read counts as not enabled, which selects the fallback value.
    const bool enabled = setting_atom != nullptr &&
                         cga_current_interface()->get_enum_data(setting_atom, parameters.mode, &mode) &&
                         mode == parameters.compared;
    set_deskew_parameter(setting_atom, parameters.setting, enabled ? setting - parameters.offset : parameters.fallback);
}
