// The power-supply feature's side of the xN voltage solver (hssi_xn_solver.h): what the placed cells
// allow per tile, the groups of tiles each xN source reaches, the voltages written for ZB, the
// failure report, and the ZC agreement check.
#include "power/hssi_power_xn_voltages.h"

#include "power/hssi_fpp_power_supply.h"
#include "power/hssi_xn_solver.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_module_symbol_table.h"
#include "messages/hssi_messages.h"
#include "modules/hssi_module_base.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cut/cut_msgr.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_atom_info.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/wys/wys_info.h"

#include <algorithm>
#include <vector>

namespace {

// Puts one space between words and none at the ends; an empty list gives an empty text.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

// Placement and device data mark "none" with different values, so the placement's marker is
// translated here rather than cast to a gid that looks real.
DEV_GLOBAL_ID gid_of_payload(FPP_PAYLOAD payload) {
    return payload == FPP_NO_PAYLOAD ? DEV_ILLEGAL_GLOBAL_ID : static_cast<DEV_GLOBAL_ID>(payload);
}

// Does the same for tile lookups, where -1 means that the block lies in no tile.
DEV_GLOBAL_ID gid_of_tile(int tile) { return tile == -1 ? DEV_ILLEGAL_GLOBAL_ID : static_cast<DEV_GLOBAL_ID>(tile); }

// Empty without device data. The solver then gets tiles but no supplies, and write_xn_voltages has
// nothing to set and returns true.
std::vector<int> xn_supplies_of(const HINF_DEVICE_DATA* data) {
    std::vector<int> supplies;
    if (data == nullptr) return supplies;
    for (DEV_POWER_SUPPLY_ENUM supply : data->get_xn_power_supplies()) supplies.push_back(static_cast<int>(supply));
    return supplies;
}

}  // namespace

// Shows the tile's own mask, not the solved one: for a failing tile the solved mask decodes to
// nothing, while its own mask tells what its cells allowed before the groups were applied.
void hssi_xn_tile_voltage_text(std::string* result, const HSSI_XN_TILE* tile, int supply) {
    HSSI_ASSERT(result != NULL && tile != NULL);
    const HSSI_XN_SOLVER* solver = tile->m_owner;
    std::vector<std::string> words;
    for (int mv : solver->decode(supply, tile->m_own_masks[solver->supply_index(supply)]))
        words.push_back(dstr_get_user_string(DEV_VOLTAGE_INFO::voltage_mv_to_enum(mv)));
    *result = joined(words);
}

// Gives "unknown" when the cell has no requirement for the supply, which differs from a
// requirement with no values: that one gives an empty text.
void hssi_cell_voltage_requirement_text(std::string* result, const FPP_CELL* cell, int supply) {
    HSSI_ASSERT(result != NULL && cell != NULL);
    const FPP_REQUIREMENT* requirement = cell->requirement(HSSI_FPP_POWER_SUPPLY::supply_symbol(supply));
    if (requirement == nullptr) {
        *result = "unknown";
        return;
    }
    std::vector<std::string> words;
    // The requirement stores voltages as names, so each is turned into its enumerator first and
    // then into the text shown to users.
    for (const FPP_VAL& value : requirement->values())
        words.push_back(dstr_get_user_string(dstr_get_dev_voltage_enum_by_string(value.cname())));
    *result = joined(words);
}

// --- fill and link ------------------------------------------------------------------------------

void HSSI_POWER_XN_VOLTAGES::fill_xn_solver(HSSI_XN_SOLVER* xn_solver) {
    // Must run before link_xn_groups, which looks up the tiles added here and asserts that they
    // exist.
    HSSI_ASSERT(xn_solver != NULL);
    const std::vector<int> supplies = xn_supplies_of(m_power.device_data());
    // All supplies are registered before the first tile, because supply_index, encode and the
    // masks below refer to them.
    for (int supply : supplies) xn_solver->add_supply(supply, m_power.valid_voltages_mv(supply));
    for (const auto& [strip, tile_gids] : m_power.model().strip_tiles()) {
        for (int gid : tile_gids) {
            HSSI_XN_TILE* tile = xn_solver->find_or_add_tile(static_cast<uint32_t>(gid));
            for (int supply : supplies) {
                // Region 0 is taken to mean that the tile has no region for this supply; the tile
                // then keeps the mask it was created with.
                if (m_power.region_of_tile(gid, supply, HSSI_TILE_REGION::BY_SUPPLY_NET) == 0) continue;
                std::vector<int> allowed;
                m_power.allowed_voltages_at_tile(allowed, supply, gid);
                // The list of allowed millivolts becomes a mask at the position of its supply, so
                // that sets of voltages can be combined later without comparing lists.
                tile->m_own_masks[xn_solver->supply_index(supply)] = xn_solver->encode(supply, allowed);
            }
        }
    }
}

// Walks from the destinations back to the sources: each placed xN cell is asked, port by port,
// which atom drives it, and link_xn_source files it under that driver.
void HSSI_POWER_XN_VOLTAGES::link_xn_groups(HSSI_XN_SOLVER* xn_solver) {
    if (m_power.device_data() == nullptr) return;
    // The translator takes an atom type as the element type of the same number.
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    std::vector<FPP_CELL*> cells = m_power.fpp_design()->cells(
        translator.element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(m_power.device_data()->get_xn_atom_type())));
    // The fallback type is tried only when the design has no cell of the type named by the device
    // data; the two are never mixed.
    if (cells.empty())
        cells = m_power.fpp_design()->cells(
            translator.element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(HSSI_ATOM_TYPE_3463)));
    // Shared by all calls below, so that destinations with the same source atom extend one group
    // instead of opening one each.
    std::map<uint32_t, HSSI_XN_GROUP*> atom_id_to_xn_group_map;
    for (FPP_CELL* cell : cells) {
        CDB_ATOM_NODE* atom = m_power.atom_of_cell(cell);
        // An unplaced destination has no tile index by which it could widen a group's span.
        if (cell->location() == nullptr || atom == nullptr) continue;
        for (const std::vector<DB_INPUT_PORT_TYPE>& row : m_power.device_data()->get_xn_iport_table())
            for (DB_INPUT_PORT_TYPE port_type : row)
                link_xn_source(xn_solver, cell->location(), atom, port_type, &atom_id_to_xn_group_map);
    }
}

// Turns a placed location into the index of its tile in the solver: payload to block gid, block to
// tile gid, tile to index. Each step is asserted, so callers may pass only locations that lie in a
// tile known to the solver.
int HSSI_POWER_XN_VOLTAGES::xn_tile_index_of_location(HSSI_XN_SOLVER* xn_solver, const FPP_LOCATION* location) const {
    const DEV_GLOBAL_ID dst_block_gid = gid_of_payload(location->payload());
    HSSI_ASSERT(dst_block_gid != DEV_ILLEGAL_GLOBAL_ID);
    const DEV_GLOBAL_ID dst_tile_gid = gid_of_tile(m_power.tile_of_gid(static_cast<int>(dst_block_gid)));
    HSSI_ASSERT(dst_tile_gid != DEV_ILLEGAL_GLOBAL_ID);
    const HSSI_XN_TILE* dst_xn_tile = xn_solver->find_tile(dst_tile_gid);
    HSSI_ASSERT(dst_xn_tile != NULL);
    return static_cast<int>(dst_xn_tile->m_index);
}

// Looks at every input of the port type. The first destination seen for a source opens its group,
// and later ones only widen the span. With the source on tile 4 and destinations on tiles 2 and 7,
// the span goes from 4..4 to 2..4 and then to 2..7.
void HSSI_POWER_XN_VOLTAGES::link_xn_source(HSSI_XN_SOLVER* xn_solver, FPP_LOCATION* dst_location,
                                            CDB_ATOM_NODE* dst_atom, DB_INPUT_PORT_TYPE port_type,
                                            std::map<uint32_t, HSSI_XN_GROUP*>* atom_id_to_xn_group_map) {
    HSSI_ASSERT(xn_solver != NULL && dst_atom != NULL && atom_id_to_xn_group_map != NULL);
    const WYS_PORT_MAP_VALUE port_map_value =
        WYS_INFO::get_input_port_map_value(dst_atom->get_atom_type(), port_type, 1);
    // A type without inputs would make the loop below do nothing, so a port table that does not
    // fit the atom type is caught here.
    HSSI_ASSERT(port_map_value.size > 0);
    for (int i = 0; i < port_map_value.size; ++i) {
        const CDB_ATOM_ITERM* iterm = dst_atom->get_input_term_by_type(port_type, static_cast<uint16_t>(i));
        const CDB_ATOM_OTERM* source = iterm != nullptr ? iterm->get_source() : nullptr;
        // An unconnected input has no driver and so ties no tiles together.
        if (source == nullptr) continue;
        CDB_ATOM_NODE* src_atom = source->get_atom();
        const FPP_CELL* src_cell =
            m_power.fpp_design()->cell_with_payload(m_power.module()->atom_info()->id_of(src_atom));
        HSSI_ASSERT(src_cell != NULL);
        // The source must have a cell but need not be placed; without a location it gives no tile
        // to start the span from.
        if (src_cell->location() == nullptr) continue;

        auto found = atom_id_to_xn_group_map->find(src_atom->get_id());
        HSSI_XN_GROUP* group = nullptr;
        if (found == atom_id_to_xn_group_map->end()) {
            group = xn_solver->add_group(src_atom);
            (*atom_id_to_xn_group_map)[src_atom->get_id()] = group;
            const DEV_GLOBAL_ID src_block_gid = gid_of_payload(src_cell->location()->payload());
            HSSI_ASSERT(src_block_gid != DEV_ILLEGAL_GLOBAL_ID);
            const DEV_GLOBAL_ID src_tile_gid = gid_of_tile(m_power.tile_of_gid(static_cast<int>(src_block_gid)));
            // Only a source inside a tile gives the group its masks.
            if (src_tile_gid != DEV_ILLEGAL_GLOBAL_ID) {
                const HSSI_XN_TILE* src_xn_tile = xn_solver->find_tile(src_tile_gid);
                HSSI_ASSERT(src_xn_tile != NULL);
                // Starts at the source's own tile, which therefore belongs to the span even if all
                // destinations lie to one side of it. The masks begin with every valid voltage of
                // each supply.
                group->m_first = group->m_last = src_xn_tile->m_index;
                for (const auto& [supply, valid] : xn_solver->supplies())
                    group->m_masks[xn_solver->supply_index(supply)] = xn_solver->encode(supply, valid);
            } else {
                // A source outside every tile constrains nothing: its span is the destination's alone.
                group->m_first = group->m_last =
                    static_cast<uint32_t>(xn_tile_index_of_location(xn_solver, dst_location));
            }
        } else {
            group = found->second;
        }
        const auto dst_index = static_cast<uint32_t>(xn_tile_index_of_location(xn_solver, dst_location));
        // A group is a closed interval of tile indices, so tiles between source and destination
        // are included even when no xN cell sits on them.
        group->m_first = std::min(group->m_first, dst_index);
        group->m_last = std::max(group->m_last, dst_index);
    }
}

// --- ZB: write and report ----------------------------------------------------------------------------

bool HSSI_POWER_XN_VOLTAGES::write_xn_voltages(HSSI_XN_SOLVER* xn_solver) {
    HSSI_ASSERT(xn_solver != NULL);
    const std::vector<int> supplies = xn_supplies_of(m_power.device_data());
    // Turns false for good once any tile and supply has no voltage left. The loop still goes on,
    // so the pairs that do have one are written even when the call fails.
    bool all_set = true;
    for (const HSSI_XN_TILE* tile : xn_solver->tiles()) {
        for (int supply : supplies) {
            const std::vector<int> voltages =
                xn_solver->decode(supply, tile->m_solved_masks[xn_solver->supply_index(supply)]);
            if (voltages.empty()) {
                all_set = false;
                continue;
            }
            const int region =
                m_power.region_of_tile(static_cast<int>(tile->m_gid), supply, HSSI_TILE_REGION::BY_SUPPLY_NET);
            // Without a chip database entry nothing is stored, but the result still tells whether
            // every tile found a voltage.
            if (m_power.chip_db_entry() != nullptr) {
                m_power.chip_db_entry()->set_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(supply),
                                                                  static_cast<DEV_POWER_REGION_ENUM>(region),
                                                                  voltages.front(), 0);
            }
        }
    }
    // Reports wait until all tiles have been seen. Each supply is passed on, and one without a
    // failing tile posts nothing.
    if (!all_set) {
        for (int supply : supplies) report_xn_no_common_voltage(xn_solver, supply);
    }
    return all_set;
}

// Uses a new solver on each call, so nothing carries over from an earlier one. The order is fixed:
// groups need the tiles, solving needs both, and writing reads the solved masks.
bool HSSI_POWER_XN_VOLTAGES::solve_zb_xn_voltages() {
    HSSI_XN_SOLVER xn_solver;
    fill_xn_solver(&xn_solver);
    link_xn_groups(&xn_solver);
    xn_solver.solve();
    return write_xn_voltages(&xn_solver);
}

// Posts one error for each connected stretch of tiles rather than one for each failing tile. A
// stretch starts at a failing tile and grows over the groups that touch it, so the user sees all
// the channels and xN routes that may conflict.
void HSSI_POWER_XN_VOLTAGES::report_xn_no_common_voltage(HSSI_XN_SOLVER* xn_solver, int supply) {
    HSSI_ASSERT(xn_solver != NULL);
    const unsigned i = xn_solver->supply_index(supply);
    const std::vector<HSSI_XN_TILE*>& tiles = xn_solver->tiles();
    // Indexed by m_index, like tiles. It keeps a second failing tile in a reported stretch from
    // raising the same error again.
    std::vector<bool> visited(tiles.size(), false);
    const HSSI_DEVICE_INFO* info = m_power.device_info();
    const DEV_DIE_INFO* die_info = info != nullptr ? info->get_die_info() : nullptr;

    for (const HSSI_XN_TILE* failing : tiles) {
        if (visited[failing->m_index] || !xn_solver->decode(supply, failing->m_solved_masks[i]).empty()) continue;
        // e is the low end of the stretch and s the high end, both inclusive.
        uint32_t e = failing->m_index;
        uint32_t s = failing->m_index;
        // Repeats until a whole pass changes nothing, because a group skipped early can touch the
        // stretch after a later one has widened it. From tile 5, with groups listed as 1..3 and
        // 3..5, the first pass gives 3..5 and the second 1..5. It must end, since the stretch only
        // grows and cannot pass the outermost group ends.
        for (bool widened = true; widened;) {
            widened = false;
            for (const HSSI_XN_GROUP* group : xn_solver->groups()) {
                // Skips groups that do not constrain this supply, as they cannot have passed the
                // conflict along, and groups that lie wholly below or above the stretch.
                if (group->m_masks[i] == HSSI_XN_NO_CONSTRAINT || group->m_last < e || group->m_first > s) continue;
                const uint32_t first = std::min(e, group->m_first);
                const uint32_t last = std::max(s, group->m_last);
                widened = widened || first != e || last != s;
                e = first;
                s = last;
            }
        }

        // The messages nest: channel lines go under their tile's line, and tile and route lines
        // under the error.
        CUT_MSGR outer(0);
        for (uint32_t t = e; t <= s; ++t) {
            // Set for every tile of the stretch, including those that did find a voltage.
            visited[t] = true;
            CUT_MSGR inner(0);
            add_xn_channel_lines(xn_solver, t, HSSI_RX_CHANNEL_CLUSTER, supply, &inner);
            add_xn_channel_lines(xn_solver, t, HSSI_TX_CHANNEL_CLUSTER, supply, &inner);
            std::string voltages;
            hssi_xn_tile_voltage_text(&voltages, tiles[t], supply);
            const std::string block = die_info != nullptr ? die_info->get_name(tiles[t]->m_gid) : std::string();
            MSG_I* tile_line = msg_IHSSI_HSSI_XN_NO_COMMON_VOLTAGE_SUB_TILE(static_cast<int>(t), block, voltages);
            // The channel lines are moved under the tile line before that line joins the outer
            // messages.
            inner.transfer_to(tile_line);
            outer.add_msg(tile_line);
        }
        add_xn_route_lines(xn_solver, supply, e, s, &outer);
        MSG_E* error = msg_EHSSI_HSSI_XN_NO_COMMON_VOLTAGE(
            DEV_ENUM_TRANSLATOR<DEV_POWER_SUPPLY_ENUM>::to_string(static_cast<DEV_POWER_SUPPLY_ENUM>(supply)),
            static_cast<int>(s - e + 1));
        // The collected lines are moved under the error first and the error is added afterwards,
        // so that it does not become one of its own sub-lines. The tile count in its text includes
        // both ends: a stretch 1..5 gives 5.
        outer.transfer_to(error);
        outer.add_msg(error);
        outer.post_msgs();
    }
}

// Finds the tile through the cluster's positive pad rather than the cluster's own location, so a
// channel whose pad is missing or unplaced gets no line.
void HSSI_POWER_XN_VOLTAGES::add_xn_channel_lines(HSSI_XN_SOLVER* xn_solver, uint32_t tile_index,
                                                  HINF_CLUSTER_TYPE_ENUM cluster_type, int supply, CUT_MSGR* msgr) {
    HSSI_ASSERT(msgr != NULL);
    if (m_power.symbol_table() == nullptr || m_power.module() == nullptr) return;
    const HSSI_DEVICE_INFO* info = m_power.device_info();
    const DEV_PAD_INFO* pad_info = info != nullptr ? info->get_pad_info() : nullptr;
    for (FPP_CELL* cluster : m_power.fpp_design()->cells(m_power.symbol_table()->cluster_type_symbol(cluster_type))) {
        FPP_CELL* pad_cell = m_power.module()->positive_pad_cell(cluster);
        if (pad_cell == nullptr || pad_cell->location() == nullptr) continue;
        const FPP_PAYLOAD gid = pad_cell->location()->payload();
        if (gid == FPP_NO_PAYLOAD) continue;
        const HSSI_XN_TILE* tile =
            xn_solver->find_tile(static_cast<uint32_t>(m_power.tile_of_gid(static_cast<int>(gid))));
        // The search covers all clusters of the type on each call; those of other tiles, or of no
        // tile known to the solver, are dropped here.
        if (tile == nullptr || tile->m_index != tile_index) continue;
        // A pad string the pad does not have reads as unknown, never as another pin's.
        std::string pad_name = "unknown";
        std::string pad_text = "unknown";
        const DEV_PAD* pad =
            pad_info != nullptr ? pad_info->get_pad_by_global_id(static_cast<DEV_GLOBAL_ID>(gid)) : nullptr;
        if (pad != nullptr && pad->is_valid_string_enum(HSSI_PAD_STRING_NAME))
            pad_name = pad->get_string_data(HSSI_PAD_STRING_NAME);
        if (pad != nullptr && pad->is_valid_string_enum(HSSI_PAD_STRING_PAD_TEXT))
            pad_text = pad->get_string_data(HSSI_PAD_STRING_PAD_TEXT);
        std::string requirement;
        // The requirement is read from the cluster, while the names in the line come from its pad.
        hssi_cell_voltage_requirement_text(&requirement, cluster, supply);
        msgr->add(msg_IHSSI_HSSI_XN_NO_COMMON_VOLTAGE_SUB_CHANNEL(pad_cell->name(), pad_name, pad_text, requirement),
                  m_power.atom_of_cell(pad_cell));
    }
}

// Uses the same overlap test as the search for the stretch, so the groups that widened it are the
// ones listed.
void HSSI_POWER_XN_VOLTAGES::add_xn_route_lines(HSSI_XN_SOLVER* xn_solver, int supply, uint32_t first_tile,
                                                uint32_t last_tile, CUT_MSGR* msgr) {
    HSSI_ASSERT(msgr != NULL);
    const unsigned i = xn_solver->supply_index(supply);
    const HSSI_DEVICE_INFO* info = m_power.device_info();
    const DEV_DIE_INFO* die_info = info != nullptr ? info->get_die_info() : nullptr;
    for (const HSSI_XN_GROUP* group : xn_solver->groups()) {
        if (group->m_last < first_tile || group->m_first > last_tile || group->m_masks[i] == HSSI_XN_NO_CONSTRAINT)
            continue;
        // Both texts stay "unknown" unless the source can be found, so a group without a source
        // atom still gets its line with the span.
        std::string path = "unknown";
        std::string location = "unknown";
        if (group->m_source != nullptr) {
            path = group->m_source->get_string_hpath();
            const FPP_CELL* cell =
                m_power.module() != nullptr
                    ? m_power.fpp_design()->cell_with_payload(m_power.module()->atom_info()->id_of(group->m_source))
                    : nullptr;
            if (cell != nullptr && cell->location() != nullptr) {
                const FPP_PAYLOAD gid = cell->location()->payload();
                // The die's name for the block is preferred; the location's own name serves when
                // there is no gid or no die data.
                location = gid == FPP_NO_PAYLOAD || die_info == nullptr
                               ? cell->location()->name()
                               : die_info->get_name(static_cast<DEV_GLOBAL_ID>(gid));
            }
        }
        msgr->add(msg_IHSSI_HSSI_XN_NO_COMMON_VOLTAGE_SUB_XN(static_cast<int>(group->m_first),
                                                             static_cast<int>(group->m_last), path, location),
                  group->m_source);
    }
}

// --- ZC agreement -------------------------------------------------------------------------------------

std::map<std::string, std::string> HSSI_POWER_XN_VOLTAGES::xn_bank_of_tile_name() const {
    // Only nets that feed exactly one name are used, since a net shared by several does not tell
    // one tile's bank. If two such nets feed the same tile, the one visited later sets the bank.
    std::map<std::string, std::string> banks;
    for (const auto& [name, net] : m_power.model().power_net_map()) {
        if (net.m_location == nullptr || net.m_fanout_tiles.size() != 1) continue;
        const std::string& location = net.m_location->name();
        banks[net.m_fanout_tiles.front()] = HSSI_FPP_POWER_SUPPLY::bank_of_location_name(location);
    }
    return banks;
}

// Builds the tiles and groups anew from the present state of the power object, in the same order
// as for ZB, but writes no voltages. Tile names and banks are passed along with the check.
bool HSSI_POWER_XN_VOLTAGES::check_zc_xn_voltage_agreement() {
    HSSI_XN_SOLVER xn_solver;
    fill_xn_solver(&xn_solver);
    link_xn_groups(&xn_solver);
    return xn_solver.check_zc_xn_voltages(m_power.model().tile_names(), xn_bank_of_tile_name());
}
