/*
 * Finds the voltages that tiles linked by groups can share, by intersecting bit masks one supply
 * at a time. Supplies come first, because tiles and groups size their mask vectors to the supply
 * count when they are made; the caller then fills in own masks, spans and group masks. Both solve
 * and check_zc_xn_voltages restart the solved masks from the own masks; solve repeats the
 * narrowing until nothing changes, while the check stops at the first tile that would change.
 */
#include "power/hssi_xn_solver.h"

#include "messages/hssi_messages.h"

#include <algorithm>

namespace {

std::string lookup_or_empty(const std::map<std::string, std::string>& map, const std::string& key) {
    auto it = map.find(key);
    return it != map.end() ? it->second : std::string();
}

}  // namespace

HSSI_XN_SOLVER::~HSSI_XN_SOLVER() {
    // The solver owns its groups and tiles, so pointers handed out by add_group and
    // find_or_add_tile end with it; a group's source is not deleted.
    for (HSSI_XN_GROUP* group : m_groups) delete group;
    for (HSSI_XN_TILE* tile : m_tiles) delete tile;
}

void HSSI_XN_SOLVER::add_supply(int supply, std::vector<int> valid_voltages_mv) {
    std::sort(valid_voltages_mv.begin(), valid_voltages_mv.end());
    // The map is ordered by supply, so a new supply with a smaller key shifts the index of those
    // after it, and masks or indexes taken earlier no longer line up.
    m_power_supply_to_valid_voltages_map[supply] = std::move(valid_voltages_mv);
}

HSSI_XN_TILE* HSSI_XN_SOLVER::find_or_add_tile(uint32_t gid) {
    if (HSSI_XN_TILE* tile = find_tile(gid)) return tile;
    auto* tile = new HSSI_XN_TILE;
    tile->m_owner = this;
    // The index is the position in m_tiles, thus creation order; group spans run over these
    // indexes, not over gids.
    tile->m_index = static_cast<uint32_t>(m_tiles.size());
    tile->m_gid = gid;
    tile->m_own_masks.assign(m_power_supply_to_valid_voltages_map.size(), HSSI_XN_NO_CONSTRAINT);
    tile->m_solved_masks.assign(m_power_supply_to_valid_voltages_map.size(), HSSI_XN_NO_CONSTRAINT);
    m_tiles.push_back(tile);
    m_tile_map[gid] = tile;
    return tile;
}

HSSI_XN_TILE* HSSI_XN_SOLVER::find_tile(uint32_t gid) const {
    auto it = m_tile_map.find(gid);
    return it != m_tile_map.end() ? it->second : nullptr;
}

HSSI_XN_GROUP* HSSI_XN_SOLVER::add_group(CDB_ATOM_NODE* source) {
    auto* group = new HSSI_XN_GROUP;
    group->m_owner = this;
    group->m_index = static_cast<uint32_t>(m_groups.size());
    group->m_masks.assign(m_power_supply_to_valid_voltages_map.size(), HSSI_XN_NO_CONSTRAINT);
    group->m_source = source;
    m_groups.push_back(group);
    return group;
}

unsigned HSSI_XN_SOLVER::supply_index(int supply) const {
    return HSSI_VOLTAGE_SET_CODEC::supply_index(m_power_supply_to_valid_voltages_map, supply);
}

int HSSI_XN_SOLVER::encode(int supply, const std::vector<int>& voltages_mv) const {
    return HSSI_VOLTAGE_SET_CODEC::encode_voltage_set(m_power_supply_to_valid_voltages_map, supply, voltages_mv);
}

std::vector<int> HSSI_XN_SOLVER::decode(int supply, int mask) const {
    std::vector<int> voltages;
    HSSI_VOLTAGE_SET_CODEC::decode_voltage_set(m_power_supply_to_valid_voltages_map, voltages, supply, mask);
    return voltages;
}

std::vector<int32_t> HSSI_XN_SOLVER::start_supply(size_t i) {
    for (HSSI_XN_TILE* tile : m_tiles) tile->m_solved_masks[i] = tile->m_own_masks[i];
    std::vector<int32_t> group_masks;
    for (const HSSI_XN_GROUP* group : m_groups) group_masks.push_back(group->m_masks[i]);
    return group_masks;
}

void HSSI_XN_SOLVER::narrow_groups(size_t i, std::vector<int32_t>& group_masks) const {
    for (size_t g = 0; g < m_groups.size(); ++g) {
        // Without this skip, -1 would be narrowed to the intersection of the span's tiles, and an
        // unconstrained source would start to tie them together.
        if (group_masks[g] == HSSI_XN_NO_CONSTRAINT) continue;
        for (uint32_t t = m_groups[g]->m_first; t <= m_groups[g]->m_last; ++t)
            group_masks[g] &= m_tiles[t]->m_solved_masks[i];
    }
}

bool HSSI_XN_SOLVER::solve() {
    for (size_t i = 0; i < m_power_supply_to_valid_voltages_map.size(); ++i) {
        std::vector<int32_t> group_masks = start_supply(i);
        // Solved masks already equal the own masks here; the loop goes on so that the remaining
        // supplies are reset too.
        if (m_groups.empty()) continue;
        bool changed = true;
        // The loop ends because & can only clear bits. Take tiles 111, 110, 011 and groups 0..1
        // and 1..2, both admitting 111: the first pass gives 110, 010, 010, the second brings tile
        // 0 to 010 through the shared tile 1, and the third changes nothing. An empty intersection
        // leaves 0 in the tiles.
        while (changed) {
            changed = false;
            narrow_groups(i, group_masks);
            for (size_t g = 0; g < m_groups.size(); ++g) {
                if (group_masks[g] == HSSI_XN_NO_CONSTRAINT) continue;
                for (uint32_t t = m_groups[g]->m_first; t <= m_groups[g]->m_last; ++t) {
                    int32_t& solved = m_tiles[t]->m_solved_masks[i];
                    const int32_t narrowed = solved & group_masks[g];
                    if (narrowed != solved) changed = true;
                    solved = narrowed;
                }
            }
        }
    }
    return true;
}

bool HSSI_XN_SOLVER::check_zc_xn_voltages(const std::map<int, std::string>& tile_names,
                                          const std::map<std::string, std::string>& bank_of_tile_name) {
    const auto bank_of_tile = [&](uint32_t index) {
        auto name = tile_names.find(static_cast<int>(m_tiles[index]->m_gid));
        return name != tile_names.end() ? lookup_or_empty(bank_of_tile_name, name->second) : std::string();
    };
    for (size_t i = 0; i < m_power_supply_to_valid_voltages_map.size(); ++i) {
        std::vector<int32_t> group_masks = start_supply(i);
        // One narrowing is enough here, as any tile that differs ends the check.
        narrow_groups(i, group_masks);
        for (size_t g = 0; g < m_groups.size(); ++g) {
            if (group_masks[g] == HSSI_XN_NO_CONSTRAINT) continue;
            const HSSI_XN_GROUP* group = m_groups[g];
            for (uint32_t t = group->m_first; t <= group->m_last; ++t) {
                int32_t& solved = m_tiles[t]->m_solved_masks[i];
                // With tiles 11 and 10 the group mask is 10, so the first tile differs. A tile
                // still at -1 differs from any constraining mask as well.
                const int32_t narrowed = solved & group_masks[g];
                const bool differs = narrowed != solved;
                solved = narrowed;
                if (!differs) continue;
                MSG_E* error = msg_EHSSI_ZIDE_DC_XN_DIFF_VOL(bank_of_tile(group->m_first), bank_of_tile(group->m_last));
                error->post();
                delete error;
                return false;
            }
        }
    }
    return true;
}
