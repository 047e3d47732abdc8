/*
 * Chooses, for each listed PLL clock port, between the delayed and the non-delayed routing path.
 * alter_device labels the routing nodes, and alter_design restricts ports to those labels: first
 * every port to the delayed one, then part of some bond groups to the other. That choice depends
 * on positions, so a pass without them does nothing but clear a flag, and
 * post_process_legal_placement then requests a new placement. Within a pass the order is fixed,
 * because the cell map, the grid indices and the sorted channel records are each built before
 * balance_bond_groups uses them.
 */
#include "family_features/zide_de_fpp_bond_group_clk_skew_balance.h"

#include "device_model/hssi_device_info.h"
#include "features/hssi_fixed_device_names.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_load_time.h"
#include "messages/hssi_messages.h"
#include "modules/hssi_module_base.h"
#include "platform/cdb/cdb_atom_dynamic.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_env.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_profile.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/msg/msg.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace {

// The same sentinel as the defaults of HSSI_TX_BOND_CHANNEL; here it means that no quad of the
// group is to be switched.
constexpr int32_t NOT_FOUND = 999;
// With four quads on a shoreline, indices 0 to 3, two quads are at most 3 apart.
constexpr int32_t MAX_QUAD_DISTANCE = 3;
constexpr int32_t QUADS_PER_SHORELINE = 4;

bool debug_on() { return hssi_load_time_switches().bond_group_clock_skew_debug_msg; }

DEV_ELEMENT_ENUM element_of(const HINF_PLL_PATH_PORT& entry) {
    // The element type sits in the low 16 bits of the word; the mask drops whatever the upper bits
    // hold. A word of 0x00030012 gives 0x0012.
    return static_cast<DEV_ELEMENT_ENUM>(entry.m_element_word & 0xffffu);
}
DB_INPUT_PORT_TYPE port_of(const HINF_PLL_PATH_PORT& entry) {
    return static_cast<DB_INPUT_PORT_TYPE>(entry.m_port_type);
}

// The block types of the PLL-path port list, each once, in list order.
std::vector<DEV_ELEMENT_ENUM> listed_block_types(const HINF_DEVICE_DATA* data) {
    std::vector<DEV_ELEMENT_ENUM> types;
    if (data == nullptr) return types;
    for (const HINF_PLL_PATH_PORT& entry : data->get_pll_path_ports())
        if (std::find(types.begin(), types.end(), element_of(entry)) == types.end()) types.push_back(element_of(entry));
    return types;
}

// The source of a channel's transmit clock when it is a PLL atom; null otherwise.
CDB_ATOM_NODE* tx_clock_pll(const CDB_ATOM_NODE* channel, DB_INPUT_PORT_TYPE clock_port, DEV_ELEMENT_ENUM pll) {
    // The port test comes first, because not every atom has this input; the term is looked up only
    // on those that do.
    if (!hssi_atom_implements_iport(channel, clock_port)) return nullptr;
    const CDB_ATOM_ITERM* iterm = channel->get_input_term_by_type(clock_port, 0);
    // A clock tied to ground or supply has no PLL behind it, so the channel is treated like an
    // unconnected one.
    if (iterm == nullptr || !iterm->is_connected(false) || iterm->is_gnd() || iterm->is_vcc()) return nullptr;
    const CDB_ATOM_OTERM* source = iterm->get_source();
    if (source == nullptr || source->get_atom() == nullptr) return nullptr;
    return source->get_atom()->get_element_enum() == pll ? source->get_atom() : nullptr;
}

}  // namespace

ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE() = default;
ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::~ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE() = default;

bool ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::alter_device() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::alter_device");
    const FPP_SYMBOL delayed = FPP_SYMBOL::use("DELAYED_PLL_PATH");
    const FPP_SYMBOL non_delayed = FPP_SYMBOL::use("NON_DELAYED_PLL_PATH");
    FPP_DEVICE* device = fpp_device();
    const HINF_DEVICE_DATA* data = device_data();
    // Without device data there are no path elements to label; this counts as success, not as an
    // error.
    if (device == nullptr || data == nullptr) return true;
    for (DEV_ELEMENT_ENUM type : data->get_pll_path_re_elements()) {
        for (DEV_GLOBAL_ID gid : hssi_gids_of_element(device_info(), type)) {
            if (gid == DEV_ILLEGAL_GLOBAL_ID) continue;
            FPP_RR_NODE* node = device->get_rr_node_by_payload(gid);
            // A gid without a routing node is passed over, and a node whose name matches none of
            // the patterns below stays without a label.
            if (node == nullptr) continue;
            const std::string& name = node->name();
            const auto contains = [&name](const char* text) { return name.find(text) != std::string::npos; };
            // Every delayed name also contains its non-delayed stem, so the delayed test comes first.
            if (contains("I_BOT_DELAYED") || contains("I_TOP_DELAYED"))
                node->add_attribute(delayed);
            else if (contains("I_BOT") || contains("I_TOP") || contains("I_MIDDLE"))
                node->add_attribute(non_delayed);
        }
    }
    return true;
}

bool ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::alter_design() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::alter_design");
    // Reset on every pass, so that an earlier pass that lacked locations does not keep asking for
    // a new placement.
    m_bonded_cells_located = true;
    if (fpp_design() == nullptr || device_data() == nullptr) return true;
    // This has to come before any restriction is added: a pass that stops here leaves the cells as
    // they were.
    if (!collect_located_cells()) {
        // Where the cells go is known only after placement; post_process_legal_placement asks for
        // another pass.
        m_bonded_cells_located = false;
        return true;
    }
    add_default_restrictions();
    // The switch turns off the balancing alone; the default restrictions are already in place, so
    // every listed port stays on the delayed path.
    if (cfg_is_on("ze_hssi_skip_tuning_bond_group_clk_skew", false)) return true;
    build_grid_indices();
    collect_tx_bond_channels();
    return balance_bond_groups();
}

bool ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::post_process_legal_placement() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::post_process_legal_placement");
    // The flag is false only when alter_design found a listed cell without a location. Once all of
    // them have one, no further placement is requested.
    if (!m_bonded_cells_located) PCC_ENV::get()->request_replacement();
    return true;
}

bool ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::collect_located_cells() {
    m_cell_at_gid.clear();
    const PCC_MODULE* owner = module();
    for (DEV_ELEMENT_ENUM type : listed_block_types(device_data())) {
        for (FPP_CELL* cell : fpp_design()->cells(PCC_TRANSLATOR::get().element_to_symbol(type))) {
            if (cell == nullptr) continue;
            const FPP_LOCATION* location = owner != nullptr ? owner->placed_or_constrained_location(cell) : nullptr;
            // One cell without a location ends the search. The map is then only partly filled, and
            // alter_design returns before anything reads it.
            if (location == nullptr) return false;
            const DEV_GLOBAL_ID gid = PCC_MODULE::get_gid_from_fpp_location(location);
            // A location with no legal gid counts as found, but the cell cannot be looked up by
            // position later and so keeps its default restriction.
            if (gid == DEV_ILLEGAL_GLOBAL_ID) continue;
            m_cell_at_gid[gid] = cell;
        }
    }
    return true;
}

void ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::add_default_restrictions() {
    const FPP_SYMBOL delayed = FPP_SYMBOL::use("DELAYED_PLL_PATH");
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    // Entries are ports, not types: a block type listed with two ports gets a restriction on each
    // of them.
    for (const HINF_PLL_PATH_PORT& entry : device_data()->get_pll_path_ports()) {
        const FPP_SYMBOL port = translator.iport_to_symbol(port_of(entry), 0);
        const FPP_SYMBOL type = translator.element_to_symbol(element_of(entry));
        for (FPP_CELL* cell : fpp_design()->cells(type)) {
            if (cell == nullptr) continue;
            cell->add_port_restriction(port, delayed, 0);
            if (debug_on())
                hssi_debug_trace(
                    "    Added (DELAYED_PLL_PATH, 0) restriction to port %s on cell of type %s, cell ID = %d",
                    port.cname(), type.cname(), cell->id());
        }
    }
}

void ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::build_grid_indices() {
    m_gid_to_grid.clear();
    m_grid_to_gid.clear();
    // The PLL type is put in by hand because collect_tx_bond_channels needs its grid even when the
    // port list does not name it. The search below keeps it from being indexed twice.
    std::vector<DEV_ELEMENT_ENUM> types{hssi_fixed_element("ZE_HSSI_PLL_WRAP")};
    for (DEV_ELEMENT_ENUM type : listed_block_types(device_data()))
        if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    const HSSI_DEVICE_DATA_CHECKER checker(device_data(), device_info());
    for (DEV_ELEMENT_ENUM type : types) checker.build_block_grid_index(type, m_gid_to_grid[type], m_grid_to_gid[type]);
}

void ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::collect_tx_bond_channels() {
    m_tx_bond_channels.clear();
    const PCC_MODULE* owner = module();
    if (owner == nullptr) return;
    const DEV_ELEMENT_ENUM pll = hssi_fixed_element("ZE_HSSI_PLL_WRAP");
    const DEV_ELEMENT_ENUM channel_element = hssi_fixed_element("ZE_XCVRIF_1CH");
    const DB_INPUT_PORT_TYPE clock_port = hssi_fixed_iport_type("DB_IPORT_ETH_TX_CH_CLK");
    const VSYM bond_size_name = VSYM::use("TX_BOND_SIZE", VSYM_NAMESPACE_GENERAL);
    const VSYM x6 = VSYM::use("TX_BOND_SIZE_X6", VSYM_NAMESPACE_GENERAL);
    const VSYM x8 = VSYM::use("TX_BOND_SIZE_X8", VSYM_NAMESPACE_GENERAL);
    // operator[] creates an empty index for a type that was not built, so later lookups simply
    // miss. The second call may insert and rehash, but references to unordered_map elements stay
    // valid through that.
    const HSSI_GID_TO_BLOCK_GRID_KEY_MAP& pll_grid = m_gid_to_grid[pll];
    const HSSI_GID_TO_BLOCK_GRID_KEY_MAP& channel_grid = m_gid_to_grid[channel_element];

    for (FPP_CELL* cell : fpp_design()->cells(PCC_TRANSLATOR::get().element_to_symbol(channel_element))) {
        if (cell == nullptr) continue;
        CDB_ATOM_NODE* atom = owner->get_atom_from_fpp_cell(cell);
        if (atom == nullptr) continue;
        HSSI_TX_BOND_CHANNEL record;
        const VSYM bond_size = CDB_ATOM_DYNAMIC(atom).get_enum_parameter_value(bond_size_name);
        // Only sizes 6 and 8 make a record, so bond_size is never 0 and the group loop in
        // balance_bond_groups always moves forward.
        if (bond_size == x6)
            record.bond_size = 6;
        else if (bond_size == x8)
            record.bond_size = 8;
        else
            continue;
        CDB_ATOM_NODE* pll_atom = tx_clock_pll(atom, clock_port, pll);
        if (pll_atom == nullptr) continue;
        const FPP_LOCATION* pll_location = owner->placed_or_constrained_location(pll_atom);
        const FPP_LOCATION* channel_location = owner->placed_or_constrained_location(atom);
        // Both positions are needed to measure a distance; a channel lacking either is left out of
        // the records.
        if (pll_location == nullptr || channel_location == nullptr) continue;
        const DEV_GLOBAL_ID pll_gid = PCC_MODULE::get_gid_from_fpp_location(pll_location);
        record.pll_gid = static_cast<int32_t>(pll_gid);
        if (pll_gid != DEV_ILLEGAL_GLOBAL_ID) {
            const auto found = pll_grid.find(pll_gid);
            // On a miss the fields keep 999. The distance then comes out far above the limit, for
            // example 997 for a channel in quad 2, so the group cannot pass the checks.
            if (found != pll_grid.end()) {
                record.pll_shoreline = found->second.m_x_index;
                record.pll_quad = found->second.m_y_index;
            }
        }
        const DEV_GLOBAL_ID channel_gid = PCC_MODULE::get_gid_from_fpp_location(channel_location);
        if (channel_gid != DEV_ILLEGAL_GLOBAL_ID) {
            const auto found = channel_grid.find(channel_gid);
            if (found != channel_grid.end()) {
                record.shoreline = found->second.m_x_index;
                record.quad = found->second.m_y_index;
                record.channel = found->second.m_z_index;
                // Absolute, so quads on either side of the PLL count alike: PLL quad 1 with
                // channel quad 3 gives 2. It stays 999 when the channel itself is not in the grid.
                record.quad_distance = std::abs(record.pll_quad - record.quad);
            }
        }
        m_tx_bond_channels.push_back(record);
    }
    // Cells arrive in design order. Sorting by position puts neighbouring channels next to each
    // other, which is how balance_bond_groups recognises a group.
    std::sort(m_tx_bond_channels.begin(), m_tx_bond_channels.end(),
              [](const HSSI_TX_BOND_CHANNEL& a, const HSSI_TX_BOND_CHANNEL& b) {
                  return std::tie(a.shoreline, a.quad, a.channel) < std::tie(b.shoreline, b.quad, b.channel);
              });
}

bool ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::balance_bond_groups() {
    const size_t count = m_tx_bond_channels.size();
    // A group is the next bond_size records in sorted order, with the first one as its pattern.
    // Fourteen records led by sizes 8 and 6 split into records 0 to 7 and 8 to 13.
    for (size_t first = 0; first < count;) {
        const HSSI_TX_BOND_CHANNEL& lead = m_tx_bond_channels[first];
        const size_t size = static_cast<size_t>(lead.bond_size);
        // For example, ten records of size 6 leave four after the first group, and those four are
        // refused.
        if (count - first < size) {
            // A tail shorter than its bond size: a bonded channel is missing from the group.
            hssi_debug_trace("Bond group at record %d needs %d channels, %d remain", static_cast<int>(first),
                             lead.bond_size, static_cast<int>(count - first));
            std::unique_ptr<MSG_BASE>(msg_EHSSI_HSSI_INVALID_BOND_GROUP_ATTRIBUTE_SETTING())->post();
            return false;
        }
        // Testing the first record is enough: the loop below requires the others to share its
        // shoreline and its PLL.
        if (lead.shoreline != lead.pll_shoreline) {
            hssi_debug_trace("Bond group at shoreline %d, quad %d: its PLL is on shoreline %d", lead.shoreline,
                             lead.quad, lead.pll_shoreline);
            return false;
        }
        // A set keeps each distance once and in ascending order, so its size tells how many
        // different distances occur, and its ends are the nearest and the farthest.
        std::set<int32_t> distances;
        for (size_t i = first; i < first + size; ++i) {
            const HSSI_TX_BOND_CHANNEL& record = m_tx_bond_channels[i];
            if (record.bond_size != lead.bond_size || record.shoreline != lead.shoreline ||
                record.pll_gid != lead.pll_gid) {
                std::unique_ptr<MSG_BASE>(msg_EHSSI_HSSI_INVALID_BOND_GROUP_ATTRIBUTE_SETTING())->post();
                return false;
            }
            if (record.quad_distance > MAX_QUAD_DISTANCE) {
                std::unique_ptr<MSG_BASE>(
                    msg_EHSSI_HSSI_INVALIDE_QUAD_NUM_PER_SHORELINE(record.quad_distance, QUADS_PER_SHORELINE))
                    ->post();
                return false;
            }
            distances.insert(record.quad_distance);
        }
        int32_t target = NOT_FOUND;
        // Balancing applies to exactly two different distances; with any other number the whole
        // group stays on the delayed path.
        if (distances.size() != 2) {
            if (debug_on()) hssi_debug_trace("The bonded group occupies more than %u quads", 2u);
        } else {
            const int32_t nearer = *distances.begin();
            const int32_t farther = *distances.rbegin();
            if (farther - nearer != 1) {
                if (debug_on())
                    hssi_debug_trace(
                        "The bond group occupies two non-adjacent quads, their distances to PLL are: %u, %u",
                        static_cast<unsigned>(nearer), static_cast<unsigned>(farther));
            } else if (nearer != 0) {
                target = nearer;
            }
        }
        // Reached only after every record of the group has passed, so a refused group is never
        // half switched. Groups handled earlier in the loop keep their change even if a later one
        // fails.
        if (target != NOT_FOUND) {
            for (size_t i = first; i < first + size; ++i)
                if (m_tx_bond_channels[i].quad_distance == target) switch_to_non_delayed(m_tx_bond_channels[i]);
        }
        first += size;
    }
    return true;
}

void ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::switch_to_non_delayed(const HSSI_TX_BOND_CHANNEL& record) {
    const FPP_SYMBOL delayed = FPP_SYMBOL::use("DELAYED_PLL_PATH");
    const FPP_SYMBOL non_delayed = FPP_SYMBOL::use("NON_DELAYED_PLL_PATH");
    const DEV_ELEMENT_ENUM datapath = hssi_fixed_element("ZE_HSSI_PLD_CHNL_DP");
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    if (debug_on())
        hssi_debug_trace(
            "Adding port restriction NON_DELAYED_PLL_PATH for atoms placed at: shoreline %d, quad %d, channel %d",
            record.shoreline, record.quad, record.channel);
    // A channel is spread over several blocks, so each listed port is handled in turn: the
    // channel's position gives a gid, and the gid gives the cell standing there.
    for (const HINF_PLL_PATH_PORT& entry : device_data()->get_pll_path_ports()) {
        const DEV_ELEMENT_ENUM type = element_of(entry);
        // The datapath block of channel c stands at z = c + 1 of its grid.
        const HSSI_BLOCK_GRID_KEY key(record.shoreline, record.quad,
                                      type == datapath ? record.channel + 1 : record.channel);
        const auto grid = m_grid_to_gid.find(type);
        if (grid == m_grid_to_gid.end()) continue;
        const auto gid = grid->second.find(key);
        // Not every grid position has a block, and not every block holds a cell of the design;
        // such entries are skipped without an error.
        if (gid == grid->second.end() || gid->second == DEV_ILLEGAL_GLOBAL_ID) continue;
        const auto cell = m_cell_at_gid.find(gid->second);
        if (cell == m_cell_at_gid.end() || cell->second == nullptr) continue;
        const FPP_SYMBOL port = translator.iport_to_symbol(port_of(entry), 0);
        // The default delayed restriction has to go first, or the port would be bound to both
        // paths at once.
        if (cell->second->has_port_restriction(port, delayed, 0))
            cell->second->remove_port_restriction(port, delayed, 0);
        cell->second->add_port_restriction(port, non_delayed, 0);
        if (debug_on())
            hssi_debug_trace(
                "    Added restriction to port %s on cell of type %s (cell id= %d) that is placed at location gid %u",
                port.cname(), cell->second->type().cname(), cell->second->id(), gid->second);
    }
}
