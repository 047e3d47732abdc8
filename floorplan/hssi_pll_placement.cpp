// Where a floorplanned group's clocking goes: its PLLs, master CGBs, cascade PLLs and reference-clock
// pins are recorded near the group's anchor channel for the candidate ordering, and in the constraints
// phase the PLLs and master CGBs are placed around the anchor at once. After the floorplan the
// transceiver tiles' cells and the channel clusters still unplaced take the first free legal location.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "floorplan/hssi_detail_floorplan.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_memento_manager.h"
#include "platform/fpp/fpp_place.h"
#include "platform/fpp/pcc_module.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/hinf/hinf_device_data_current.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

FPP_CELL* top_of(FPP_CELL* cell) { return cell != nullptr ? cell->top_ancestor() : nullptr; }

FPP_CELL* cell_of_atom(FPP_DESIGN* design, const CDB_ATOM_NODE* atom) {
    return design != nullptr && atom != nullptr ? design->cell_with_payload(atom->get_id()) : nullptr;
}

// Whether the user assigned a cell of the design a block, which the framework holds as the cell's region.
// The checks see such an assignment only on a channel's clocking, and a channel only with a pin and a
// reference clock reached through its TX CGB's clock inputs.
bool has_user_assigned_cell(const FPP_DESIGN* design) {
    const std::vector<FPP_CELL*>& cells = design->cells();
    return std::any_of(cells.begin(), cells.end(),
                       [](const FPP_CELL* cell) { return cell->region_constraint().location() != nullptr; });
}

}  // namespace

void HSSI_DETAIL_FLOORPLAN::place_groups() { place_tiles(); }

void HSSI_DETAIL_FLOORPLAN::place_group_plls(HSSI_XCVR_GROUP* group, FPP_LOCATION* anchor) {
    if (group == nullptr || group->xcvr_channels().empty()) return;
    const std::map<int32_t, FPP_CELL*> plls = record_pll_references(group, anchor);
    const std::set<FPP_CELL*> xn_plls = record_master_cgb_references(group, anchor);
    const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
    if (m_run.modes().constraints_phase && !plls.empty() && !first->flags().gt_channel && anchor != nullptr)
        place_plls_near_anchor(group, anchor, plls, xn_plls);
    for (FPP_CELL* cascade : first->cascade_pll_cells()) record_floorplan_location(top_of(cascade), anchor);
    record_refclk_pins(group, anchor);
}

void HSSI_DETAIL_FLOORPLAN::record_floorplan_location(FPP_CELL* cell, FPP_LOCATION* location) {
    if (cell != nullptr) m_run.floorplan_locations()[cell->name()] = location;
}

std::map<int32_t, FPP_CELL*> HSSI_DETAIL_FLOORPLAN::record_pll_references(const HSSI_XCVR_GROUP* group,
                                                                          FPP_LOCATION* anchor) {
    std::map<int32_t, FPP_CELL*> plls;
    for (const HSSI_XCVR_CHANNEL* member : group->xcvr_channels())
        for (FPP_CELL* pll : member->pll_cells())
            if (pll != nullptr && plls.emplace(pll->id(), pll).second) record_floorplan_location(top_of(pll), anchor);
    return plls;
}

std::set<FPP_CELL*> HSSI_DETAIL_FLOORPLAN::record_master_cgb_references(const HSSI_XCVR_GROUP* group,
                                                                        FPP_LOCATION* anchor) {
    std::set<FPP_CELL*> xn_plls;
    for (FPP_CELL* master : group->master_cgbs()) {
        std::vector<FPP_CELL*> drivers;
        hssi_collect_fanin_cells_of_type(drivers, master, "LC_PLL", "");
        hssi_collect_fanin_cells_of_type(drivers, master, "CMU_FPLL", "");
        xn_plls.insert(drivers.begin(), drivers.end());
        record_floorplan_location(top_of(master), anchor);
    }
    return xn_plls;
}

std::vector<FPP_LOCATION*> HSSI_DETAIL_FLOORPLAN::pll_anchors(const HSSI_XCVR_GROUP* group,
                                                              FPP_LOCATION* anchor) const {
    std::vector<FPP_LOCATION*> anchors = {anchor};
    if (group->master_cgbs().empty()) return anchors;
    const HSSI_CHANNEL_SET* set = m_checker.strip(m_checker.get_strip_index(anchor));
    const int32_t t = m_checker.get_channel_index(anchor);
    const int32_t n = set != nullptr ? set->channel_count() : 0;
    auto add = [&](int64_t position) {
        const HSSI_XCVR_CHANNEL* channel = hssi_strip_channel_at(set, position);
        if (channel != nullptr && channel->location() != nullptr) anchors.push_back(channel->location());
    };
    // The channels six below and six above: the TX records of their pairs.
    if (set != nullptr && t >= 0) {
        if (2 * t - 12 >= 0 && 2 * t - 12 < n) add(2 * t - 12);
        if (t + 6 <= 23 && 2 * t + 12 < n) add(2 * t + 12);
    }
    return anchors;
}

void HSSI_DETAIL_FLOORPLAN::place_plls_near_anchor(const HSSI_XCVR_GROUP* group, FPP_LOCATION* anchor,
                                                   const std::map<int32_t, FPP_CELL*>& plls,
                                                   const std::set<FPP_CELL*>& xn_plls) {
    size_t placed = 0;
    int32_t xn_seen = 0;
    for (FPP_LOCATION* at : pll_anchors(group, anchor)) {
        for (const auto& [id, cell] : plls) {
            if (cell == nullptr || cell->location() != nullptr) continue;
            FPP_LOCATION* result = nullptr;
            if (xn_plls.count(cell) == 0) {
                std::vector<FPP_LOCATION*> sites;
                m_checker.find_cgb_feeding_locations(at, cell->type(), sites);
                result = place_group_at_candidates(cell, sites, -1, nullptr);
            } else {
                ++xn_seen;
                if (!place_xn_pll(group, cell, at, anchor, result)) continue;
            }
            if (result == nullptr) break;
            ++placed;
            if (xn_seen >= 2) break;
        }
        if (placed == plls.size()) break;
    }
}

bool HSSI_DETAIL_FLOORPLAN::place_xn_pll(const HSSI_XCVR_GROUP* group, FPP_CELL* cell, FPP_LOCATION* at,
                                         FPP_LOCATION* anchor, FPP_LOCATION*& result) {
    std::vector<FPP_CELL*> tx_cgbs;
    hssi_collect_fanout_cells_of_type(tx_cgbs, cell, "TX_CGB", "");
    std::vector<FPP_CELL*> masters;
    hssi_collect_fanout_cells_of_type(masters, cell, "CGB_MASTER", "");
    if (!tx_cgbs.empty() && tx_cgbs.front()->location() != nullptr) {
        std::vector<FPP_LOCATION*> sites;
        const FPP_CELL* cgb_parent = tx_cgbs.front()->parent();
        if (cgb_parent != nullptr && cgb_parent->location() != nullptr)
            m_checker.find_cgb_feeding_locations(cgb_parent->location(), cell->type(), sites);
        result = place_group_at_candidates(cell, sites, -1, nullptr);
        if (result != nullptr && cell->location() != nullptr)
            for (FPP_CELL* master : masters) record_floorplan_location(master, cell->location());
        return true;
    }
    if (masters.empty()) return false;
    std::vector<FPP_LOCATION*> sites;
    m_checker.find_cgb_feeding_locations(at, cell->type(), sites);
    std::vector<FPP_CELL*> master_cgbs;
    hssi_collect_fanout_cells_of_type(master_cgbs, masters.front(), "TX_CGB", "");
    if (master_cgbs.size() != group->xcvr_channels().size() || sites.empty()) return false;
    // Deviation: the rule places the master CGB at the first free one that a PLL location feeding the
    // anchor reaches and leaves the PLL to the placer, so another group's PLL may take the one location
    // that reaches that master CGB (a bank's master CGB hangs on one of its LC PLLs). The master CGB goes
    // with a free PLL location that reaches it, and the PLL with it, or neither.
    std::vector<std::pair<FPP_LOCATION*, FPP_LOCATION*>> pairs;  // (PLL location, master CGB location)
    for (FPP_LOCATION* site : sites) {
        if (!site->get_cells().empty()) continue;
        std::vector<FPP_LOCATION*> reached;
        hssi_find_fanout_locations_of_type(site, masters.front()->type().cname(), reached, FPP_SYMBOL::NULL_VALUE,
                                           FPP_SYMBOL::NULL_VALUE);
        for (FPP_LOCATION* each : reached) pairs.emplace_back(site, each);
    }
    // No master CGB location in reach: nothing is tried for this PLL here.
    if (pairs.empty()) return false;
    hssi_debug_trace("ARCH %s archor %s", at->cname(), anchor->cname());
    for (const auto& [site, master_site] : pairs) hssi_debug_trace("MCGBS %s", master_site->cname());
    result = nullptr;
    for (const auto& [site, master_site] : pairs) {
        FPP_CHECKPOINT checkpoint;
        FPP_LOCATION* placed = place_group_at_candidates(masters.front(), {master_site}, -1, nullptr);
        if (placed != nullptr && place_group_at_candidates(cell, {site}, -1, nullptr) != nullptr) {
            result = placed;
            break;
        }
        checkpoint.undo();
    }
    if (result != nullptr && cell->parent() != nullptr && masters.front()->location() != nullptr)
        record_floorplan_location(cell->parent(), masters.front()->location());
    return true;
}

void HSSI_DETAIL_FLOORPLAN::record_refclk_pins(const HSSI_XCVR_GROUP* group, FPP_LOCATION* anchor) {
    FPP_DESIGN* design = m_holder != nullptr ? m_holder->design() : nullptr;
    const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
    const bool pam4 = std::any_of(group->xcvr_channels().begin(), group->xcvr_channels().end(),
                                  [](const HSSI_XCVR_CHANNEL* c) { return c->bonding_flag() != 0; });
    if (first->kind() == HSSI_CHANNEL_KIND::M3_DUPLEX && (group->is_bonded() || pam4)) {
        for (CDB_ATOM_NODE* atom : group->refclk_pad_atoms()) {
            FPP_CELL* cell = cell_of_atom(design, atom);
            if (cell == nullptr) continue;
            FPP_LOCATION* pin = nullptr;
            if (!find_refclk_pin_location(anchor, pin)) continue;
            FPP_CELL* top = top_of(cell);
            record_floorplan_location(top, pin);
            if (m_flags.debug_trace && top != nullptr && pin != nullptr)
                hssi_debug_trace("refclk %s is close to %s", top->name().c_str(), pin->cname());
        }
        return;
    }
    for (CDB_ATOM_NODE* atom : group->refclk_pad_atoms())
        record_floorplan_location(top_of(cell_of_atom(design, atom)), anchor);
    FPP_CELL* cdr = hssi_find_descendant_cell_of_type(first->paired_cell(), "CDR_PLL", true);
    if (cdr == nullptr) return;
    std::vector<FPP_CELL*> cascade;
    bool saw_refclk = false;
    bool mk3_divider = false;
    for (CDB_ATOM_NODE* atom : m_checker.collect_refclk_pad_atoms({cdr}, true, cascade, saw_refclk, mk3_divider))
        record_floorplan_location(top_of(cell_of_atom(design, atom)), anchor);
}

bool HSSI_DETAIL_FLOORPLAN::find_refclk_pin_location(FPP_LOCATION* anchor, FPP_LOCATION*& pin) const {
    const HSSI_CHANNEL_SET* set = anchor != nullptr ? m_checker.strip(m_checker.get_strip_index(anchor)) : nullptr;
    const HSSI_XCVR_CHANNEL* channel0 = hssi_strip_channel_at(set, 0);
    if (channel0 == nullptr) return false;
    pin = channel0->location();
    const FPP_LOCATION* xcvr = pin != nullptr ? hssi_find_leaf_location_of_type(pin, "HSSI_XCVR") : nullptr;
    if (xcvr == nullptr) return true;
    std::vector<FPP_LOCATION*> muxes;
    hssi_find_fanin_locations_of_type(xcvr, FPP_SYMBOL::NULL_VALUE, "REFCLK_MUX", FPP_SYMBOL::NULL_VALUE, muxes);
    std::vector<FPP_LOCATION*> dividers;
    if (!muxes.empty())
        hssi_find_fanin_locations_of_type(muxes.front(), FPP_SYMBOL::use("I_I_REFCLK0[0]"), "REFCLK_DIVIDER",
                                          FPP_SYMBOL::NULL_VALUE, dividers);
    DEV_DEVICE* dev_device = DMGR_UTILITY::get_current_device();
    const DEV_PAD_INFO* pad_info = dev_device != nullptr ? dev_device->get_pad_info() : nullptr;
    for (const FPP_LOCATION* divider : dividers) {
        FPP_LOCATION* parent = divider->parent();
        if (parent == nullptr || pad_info == nullptr) continue;
        for (const FPP_LOCATION* pad_location : parent->get_descendants(m_types.IO_PAD)) {
            const DEV_PAD* pad = pad_info->get_pad_by_global_id(PCC_MODULE::get_gid_from_fpp_location(pad_location));
            if (pad == nullptr || !pad->is_valid_string_enum(HSSI_PAD_STRING_PIN_FUNCTION)) continue;
            const std::string& function = pad->get_string_data(HSSI_PAD_STRING_PIN_FUNCTION);
            hssi_debug_trace("%s pin function", function.c_str());
            if (function.find("REFCLK_INP_0") != std::string::npos) {
                pin = parent;
                break;
            }
        }
    }
    return true;
}

void HSSI_DETAIL_FLOORPLAN::place_tiles() {
    const bool debug = m_flags.debug_trace;
    const bool constraints_phase = m_run.modes().constraints_phase;
    FPP_DESIGN* design = m_holder != nullptr ? m_holder->design() : nullptr;
    FPP_DEVICE* device = m_holder != nullptr ? m_holder->device() : nullptr;
    if (design == nullptr || device == nullptr) return;
    HINF_DEVICE_DATA* data = hinf_device_data_create_from_current_device(true);
    if (data == nullptr) return;
    std::vector<FPP_SYMBOL> tile_types;
    for (DEV_ELEMENT_ENUM element : data->tile_element_types()) {
        FPP_SYMBOL symbol;
        hssi_fpp_symbol_of_element(symbol, static_cast<int>(element));
        if (symbol != FPP_SYMBOL::NULL_VALUE) tile_types.push_back(symbol);
    }
    hinf_device_data_destroy(data);

    if (debug) {
        for (FPP_SYMBOL type : tile_types) {
            for (const FPP_CELL* cell : design->cells(type))
                hssi_debug_trace("HSSI Tile Cell %s", cell->name().c_str());
            for (const FPP_LOCATION* location : device->get_locations(type))
                hssi_debug_trace("HSSI Tile Locations %s", location->cname());
        }
    }
    // Deviation: the rule places these whatever the user constrained. A design with user location
    // constraints keeps its channels where the user put them: the first free location of a cluster's type
    // may be another channel's pin, or out of reach of a block the user assigned; the placer places them
    // where their links route.
    if (!constraints_phase || HSSI_CHECKER_PROCESS_STATE::hssi_location_constraint_found() ||
        has_user_assigned_cell(design))
        return;

    for (FPP_SYMBOL type : tile_types) {
        const std::vector<FPP_CELL*> cells = design->cells(type);
        for (FPP_CELL* cell : cells) {
            FPP_CELL* top = cell->top_ancestor();
            if (top->location() != nullptr || cell->location() != nullptr) {
                const FPP_LOCATION* at = cell->location() != nullptr ? cell->location() : top->location();
                if (debug) hssi_debug_trace("Cell %s is placed at %s", cell->name().c_str(), at->cname());
                continue;
            }
            std::vector<FPP_LOCATION*> legal;
            fpp_get_legal_locations(device, top, legal, false, -1, -1, false);
            for (FPP_LOCATION* location : legal)
                if (fpp_place_simple(top, location, nullptr)) break;
            if (debug && top->location() != nullptr)
                for (const FPP_CELL* child : top->children())
                    if (child->location() != nullptr)
                        hssi_debug_trace("Cell %s is placed at %s", child->name().c_str(), child->location()->cname());
        }
    }

    std::vector<FPP_CELL*> transmitters;
    for (const char* kind : {"HSSI_TX_CHANNEL_CLUSTER", "HSSI_RX_CHANNEL_CLUSTER"}) {
        const bool tx = kind[5] == 'T';
        std::vector<FPP_CELL*> cells;
        m_checker.collect_design_cells_of_type(kind, cells);
        std::vector<FPP_LOCATION*> locations;
        m_checker.collect_device_locations_of_type(kind, locations);
        for (FPP_CELL* cell : cells) {
            if (tx) hssi_debug_trace("TX_CLUSTER:%s", cell->name().c_str());
            if (cell->location() != nullptr) continue;
            // Deviation: the rule takes the first free location for every cluster. A cluster the checker
            // holds no channel record of (a receiver whose reference clock it does not see) is one the
            // floorplan knows nothing of: the first free location ignores what its clocking reaches, and
            // once placed here the placer cannot move it. Unless it stands beside its transmitters, the
            // placer places it.
            const bool known = m_checker.cell_channels().count(cell) != 0;
            std::vector<FPP_LOCATION*> order;
            if (!tx)
                order = receiver_locations(cell, transmitters, known ? locations : std::vector<FPP_LOCATION*>());
            else if (known)
                order = locations;
            for (FPP_LOCATION* location : order)
                if (location->get_cells().empty() && fpp_place_simple(cell, location, nullptr)) break;
        }
        if (tx) transmitters = std::move(cells);
    }
}

namespace {

// The cells outside the cluster that drive its members.
std::set<const FPP_CELL*> outside_drivers(const FPP_CELL* cluster) {
    std::set<const FPP_CELL*> drivers;
    for (const FPP_CELL* member : cluster->get_descendants(FPP_NULL))
        for (const FPP_LINK* link : member->links())
            if (link->dst() == member && link->src() != nullptr && link->src()->top_ancestor() != cluster)
                drivers.insert(link->src());
    return drivers;
}

}  // namespace

// Deviation: the rule takes the first free RX location. A design's duplex channel shares a driver, its
// reconfiguration interface, between its halves and nothing else ties them, so a receiver that shares a
// driver with placed transmitters tries the RX locations of their channels first: there the interface
// reaches both halves.
std::vector<FPP_LOCATION*>
HSSI_DETAIL_FLOORPLAN::receiver_locations(const FPP_CELL* receiver, const std::vector<FPP_CELL*>& transmitters,
                                          const std::vector<FPP_LOCATION*>& locations) const {
    const std::set<const FPP_CELL*> drivers = outside_drivers(receiver);
    std::vector<FPP_LOCATION*> order;
    for (const FPP_CELL* transmitter : transmitters) {
        if (transmitter->location() == nullptr) continue;
        const std::set<const FPP_CELL*> theirs = outside_drivers(transmitter);
        if (std::none_of(theirs.begin(), theirs.end(), [&](const FPP_CELL* c) { return drivers.count(c) != 0; }))
            continue;
        FPP_LOCATION* beside = m_checker.get_partner_channel_location(transmitter->location());
        if (beside != nullptr && std::find(order.begin(), order.end(), beside) == order.end()) order.push_back(beside);
    }
    for (FPP_LOCATION* location : locations)
        if (std::find(order.begin(), order.end(), location) == order.end()) order.push_back(location);
    return order;
}
