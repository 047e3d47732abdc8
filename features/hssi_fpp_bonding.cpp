/*
 * Finds the transceiver channels that are bonded and records them as groups for placement.
 * create_device must come first: it resolves the block types, tags routing nodes with attributes
 * and chains the device's clusters. create_design then adds port restrictions that name those
 * attributes and builds the groups from PCS chains, shared clock drivers and bonding pulses.
 * post_process_legal_placement uses the finished groups to warn about clock sources. The groups
 * belong to the feature through m_groups, while the switches and cluster symbols are shared by all
 * instances.
 */
#include "features/hssi_fpp_bonding.h"

#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "features/hssi_features_process_state.h"
#include "features/hssi_fpp_bonding_groups.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_atom_queries.h"
#include "foundation/hssi_device_queries.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_module_symbol_table.h"
#include "messages/hssi_messages.h"
#include "modules/hssi_module_base.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/pflow/pflow_env.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>

namespace {

// One copy for every instance: each constructor and each create_device rewrites them.
using PROCESS_STATE = HSSI_FEATURES_PROCESS_STATE;
const PROCESS_STATE::BONDING_SWITCHES& switches() { return PROCESS_STATE::bonding_switches(); }
const PROCESS_STATE::BONDING_SYMBOLS& symbols() { return PROCESS_STATE::bonding_symbols(); }

const char* bool_text(bool value) { return value ? "TRUE" : "FALSE"; }
const char* name_or_null(const FPP_CELL* cell) { return cell != nullptr ? cell->name().c_str() : "NULL"; }

FPP_SYMBOL element_symbol(DEV_ELEMENT_ENUM element) { return PCC_TRANSLATOR::get().element_to_symbol(element); }
// Fixed to port index 0; a port with another index has to go through the translator directly, as
// add_lvpecl_restrictions does.
FPP_SYMBOL iport_symbol(DB_INPUT_PORT_TYPE port_type) { return PCC_TRANSLATOR::get().iport_to_symbol(port_type, 0); }

// Asks only for fan-ins of the location's own type, so a walk built on it stays among blocks of
// one kind. Without such a fan-in the result is null, which the callers take as the end of the
// chain.
FPP_LOCATION* first_fanin_location(const FPP_LOCATION* location, FPP_SYMBOL port) {
    std::vector<FPP_LOCATION*> found;
    hssi_find_fanin_locations_of_type(location, port, location->type().cname(), FPP_SYMBOL::NULL_VALUE, found);
    return found.empty() ? nullptr : found.front();
}

// The design-side counterpart of first_fanin_location: it too looks for the cell's own type only,
// but takes the port as text.
FPP_CELL* first_fanin_cell(const FPP_CELL* cell, const char* port_text) {
    std::vector<FPP_CELL*> found;
    hssi_collect_fanin_cells_of_type(found, cell, cell->type().cname(), port_text);
    return found.empty() ? nullptr : found.front();
}

FPP_CELL* first_fanout_cell(const FPP_CELL* cell, const char* port_text) {
    std::vector<FPP_CELL*> found;
    hssi_collect_fanout_cells_of_type(found, cell, cell->type().cname(), port_text);
    return found.empty() ? nullptr : found.front();
}

// The descendants of an element kind; none when the placer does not know the kind (the null symbol
// would ask for every descendant).
std::vector<FPP_CELL*> descendants_of_element(const FPP_CELL* cell, DEV_ELEMENT_ENUM element) {
    const FPP_SYMBOL type = element_symbol(element);
    return type.is_null() ? std::vector<FPP_CELL*>() : cell->get_descendants(type);
}

// The source of the first link at the cell's input port; null when none.
FPP_CELL* first_source_at(const FPP_CELL* cell, DB_INPUT_PORT_TYPE port) {
    const FPP_SYMBOL symbol = iport_symbol(port);
    if (symbol.is_null()) return nullptr;
    const std::vector<FPP_LINK*>& links = cell->get_links(symbol);
    return links.empty() ? nullptr : links.front()->src();
}

// A port the placer has no symbol for counts as unconnected.
bool has_link_at(const FPP_CELL* cell, DB_INPUT_PORT_TYPE port) {
    const FPP_SYMBOL symbol = iport_symbol(port);
    return !symbol.is_null() && cell->has_link(symbol);
}

}  // namespace

HSSI_FPP_BONDING::HSSI_FPP_BONDING() : m_bonding_oport_type(HSSI_OPORT_CGB_BONDING_CLOCK) {
    // The switches are read before the trace below, which depends on them. The new values also
    // apply to the instances that already exist.
    PROCESS_STATE::read_bonding_switches();
    if (switches().detail_debug)
        hssi_debug_trace("HSSI_FPP_BONDING constructed, enable: %s", bool_text(switches().enable));
}

HSSI_FPP_BONDING::~HSSI_FPP_BONDING() {
    if (switches().detail_debug)
        hssi_debug_trace("HSSI_FPP_BONDING destructed, enable: %s", bool_text(switches().enable));
    // The feature owns the groups. The pointer is null when no design was created or group
    // creation was switched off, and deleting null does nothing.
    delete m_groups;
}

// Resolves the block types that the later steps search for. A type the placer does not know is an
// internal error, with one exception: the bonding pulse may be null, and the pulse steps test for
// that themselves.
void HSSI_FPP_BONDING::init_cluster_symbols() {
    PROCESS_STATE::set_bonding_symbols(
        {cluster_type_symbol(HSSI_DUPLEX_CHANNEL_CLUSTER), cluster_type_symbol(HSSI_TX_CHANNEL_CLUSTER),
         cluster_type_symbol(HSSI_RX_CHANNEL_CLUSTER), element_symbol(DEV_ELEMENT_BONDING_PULSE)});
    if (symbols().duplex_cluster.is_null()) HSSI_INTERNAL_ERROR("HSSI_DUPLEX_CHANNEL_CLUSTER != FPP_NULL");
    if (symbols().tx_cluster.is_null()) HSSI_INTERNAL_ERROR("HSSI_TX_CHANNEL_CLUSTER != FPP_NULL");
    if (symbols().rx_cluster.is_null()) HSSI_INTERNAL_ERROR("HSSI_RX_CHANNEL_CLUSTER != FPP_NULL");

    // The array is read by position and must hold at least four entries. Entries 2 and 3 are kept
    // as the TX and RX PCS types from which the chains are built; entries 0 and 1 are only
    // checked.
    const HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> bonding = device_data()->get_bonding_elements();
    if (element_symbol(bonding[0]).is_null()) HSSI_INTERNAL_ERROR("HSSI_PMA_CGB_MASTER != FPP_NULL");
    if (element_symbol(bonding[1]).is_null()) HSSI_INTERNAL_ERROR("HSSI_PMA_TX_CGB != FPP_NULL");
    m_tx_pcs_symbol = element_symbol(bonding[2]);
    if (m_tx_pcs_symbol.is_null()) HSSI_INTERNAL_ERROR("HSSI_8G_TX_PCS != FPP_NULL");
    m_rx_pcs_symbol = element_symbol(bonding[3]);
    if (m_rx_pcs_symbol.is_null()) HSSI_INTERNAL_ERROR("HSSI_8G_RX_PCS != FPP_NULL");

    for (DEV_ELEMENT_ENUM pll : device_data()->get_pll_elements())
        if (element_symbol(pll).is_null()) HSSI_INTERNAL_ERROR("pll_symbol != FPP_NULL");
    // Only the PLL kinds that can drive a master CGB are kept, since find_master_cgb_plls
    // recognizes its sources by them. The other kinds above are merely checked.
    for (DEV_ELEMENT_ENUM pll : device_data()->get_master_cgb_pll_elements()) {
        const FPP_SYMBOL pll_symbol = element_symbol(pll);
        if (pll_symbol.is_null()) HSSI_INTERNAL_ERROR("pll_symbol != FPP_NULL");
        m_pll_symbols.push_back(pll_symbol);
    }
    m_bonding_oport_type = HSSI_OPORT_CGB_BONDING_CLOCK;
}

bool HSSI_FPP_BONDING::create_device() {
    // Has to run first: the attributes and the chains below depend on the symbols it sets.
    init_cluster_symbols();
    if (switches().detail_debug)
        hssi_debug_trace("HSSI_FPP_BONDING create_device. enable: %s", bool_text(switches().enable));
    add_bonding_rr_node_attributes();

    // The duplex clusters of a PCS bonding chain, linked bottom to top. A device whose up links come
    // round again would walk for ever: a location met twice ends the chain.
    const std::vector<FPP_LOCATION*> tx_pcs_locations = fpp_device()->get_locations(m_tx_pcs_symbol);
    for (FPP_LOCATION* start : tx_pcs_locations) {
        FPP_LOCATION* up = nullptr;
        FPP_LOCATION* down = nullptr;
        find_pcs_neighbour_locations(start, up, down);
        // Only the bottom of a chain starts a walk, that is, a location with an up neighbour and
        // no down neighbour. In a chain A, B, C this is A alone; B and C are reached from it. A
        // location with no neighbours needs no chain, and a ring in which each location has a down
        // neighbour has no start.
        if (down != nullptr || up == nullptr) continue;
        std::unordered_set<const FPP_LOCATION*> visited;
        for (FPP_LOCATION* location = start; location != nullptr && visited.insert(location).second; location = up) {
            // The neighbours are fetched again for the current location, because the loop steps on
            // through up. For A, B, C the first pass links A's cluster to B's, the second links
            // B's to C's, and the third finds no up neighbour and stops, leaving two links for
            // three clusters.
            find_pcs_neighbour_locations(location, up, down);
            if (up == nullptr) break;
            FPP_LOCATION* cluster = location->ancestor(symbols().duplex_cluster);
            // A PCS outside a duplex cluster has no cluster to chain; the walk goes on above it.
            if (cluster != nullptr) cluster->set_next_chain(up->ancestor(symbols().duplex_cluster));
        }
    }

    if (!symbols().bonding_pulse.is_null()) {
        const std::vector<FPP_LOCATION*> pulse_locations = fpp_device()->get_locations(symbols().bonding_pulse);
        // The result is ignored on purpose of the walk: a location without a single clear
        // successor just stays unlinked.
        for (FPP_LOCATION* location : pulse_locations) chain_bonding_pulse_location(location);
    }
    return true;
}

// Marks the routing nodes that the port restrictions of create_design refer to. Reference clock
// selects get the symbol of the rotatable port itself as their attribute, and TX CGB bonding clock
// inputs get m_bonding_attribute. The restrictions name the same symbols, so a change to one side
// has to be made on the other too.
void HSSI_FPP_BONDING::add_bonding_rr_node_attributes() {
    // The routing node of a placer location's port, by the routing element it stands for.
    auto placer_node_of = [this](const FPP_LOCATION* location, FPP_SYMBOL port) -> FPP_RR_NODE* {
        const FPP_RR_NODE* node = location->rr_node(port);
        if (node == nullptr) return nullptr;
        // The gid is the key by which the placer's device finds its own node. A port without a
        // node, or a node without a legal gid, yields null and is left untagged.
        const uint32_t gid = hssi_get_gid_of_rr_node(node);
        return gid != DEV_ILLEGAL_GLOBAL_ID ? fpp_device()->get_rr_node_by_payload(gid) : nullptr;
    };

    const FPP_SYMBOL rotatable = iport_symbol(HSSI_IPORT_ROTATABLE_REFCLK);
    const FPP_SYMBOL refclk_select = element_symbol(DEV_ELEMENT_REFCLK_SELECT);
    if (!refclk_select.is_null()) {
        for (const FPP_LOCATION* location : fpp_device()->get_locations(refclk_select))
            if (FPP_RR_NODE* node = placer_node_of(location, rotatable)) node->add_attribute(rotatable);
    }

    const FPP_SYMBOL tx_cgb = element_symbol(DEV_ELEMENT_TX_CGB);
    if (tx_cgb.is_null()) return;
    for (const FPP_LOCATION* location : fpp_device()->get_locations(tx_cgb)) {
        const DEV_GLOBAL_ID location_gid = PCC_MODULE::get_gid_from_fpp_location(location);
        HSSI_ASSERT(location_gid != DEV_ILLEGAL_GLOBAL_ID);
        for (DB_INPUT_PORT_TYPE port : device_data()->get_bonding_clock_iports()) {
            // Only the two bonding clock inputs A and B are tagged; any further port in the device
            // data's list is passed over.
            if (port != HSSI_IPORT_TX_CGB_BONDING_CLOCK_A && port != HSSI_IPORT_TX_CGB_BONDING_CLOCK_B) continue;
            if (FPP_RR_NODE* node = placer_node_of(location, iport_symbol(port)))
                node->add_attribute(m_bonding_attribute);
        }
    }
}

// Sets both results on each call, to null where there is no neighbour, so callers may reuse their
// variables. The neighbour in a direction is the location of the same type that drives the port
// for that direction.
void HSSI_FPP_BONDING::find_pcs_neighbour_locations(const FPP_LOCATION* location, FPP_LOCATION*& up,
                                                    FPP_LOCATION*& down) const {
    up = first_fanin_location(location, iport_symbol(device_data()->get_pcs_bonding_up_iport()));
    down = first_fanin_location(location, iport_symbol(device_data()->get_pcs_bonding_down_iport()));
}

// Chains the parent of this block to the parent of the one block its pulse goes to. Successors are
// gathered from both the copy output and the plain output, and exactly one is required in total.
// One by the copy output and none by the other gives a link; one by each makes two entries, even
// if they are the same block, and gives none.
bool HSSI_FPP_BONDING::chain_bonding_pulse_location(FPP_LOCATION* location) {
    const std::string type = location->type().cname();
    const FPP_SYMBOL below = FPP_SYMBOL::use("I_I_TX_BONDING_PULSE_BELOW[0]");
    std::vector<FPP_LOCATION*> below_locations;
    hssi_find_fanout_locations_of_type(location, type, below_locations, below,
                                       FPP_SYMBOL::use("O_O_TX_BONDING_PULSE_CPY[0]"));
    std::vector<FPP_LOCATION*> from_out;
    hssi_find_fanout_locations_of_type(location, type, from_out, below, FPP_SYMBOL::use("O_O_TX_BONDING_PULSE_OUT[0]"));
    below_locations.insert(below_locations.end(), from_out.begin(), from_out.end());
    if (below_locations.size() != 1) return false;
    FPP_LOCATION* parent = location->parent();
    if (parent == nullptr) return false;
    parent->set_next_chain(below_locations.front()->parent());
    return true;
}

// The port restrictions are added even when group creation is switched off; in that case the
// method returns before it touches m_groups.
bool HSSI_FPP_BONDING::create_design() {
    const bool create_groups = cfg_is_on("HSSI_FPP_BONDING_CREATE_DESIGN", true);
    const bool lvpecl_restriction = cfg_is_on("zide_db_enable_lvpecl_restriction", true);
    if (switches().detail_debug)
        hssi_debug_trace("HSSI_FPP_BONDING create_design. enable_creation: %s", bool_text(create_groups));
    if (lvpecl_restriction) add_lvpecl_restrictions();
    add_master_cgb_port_restrictions();
    if (!create_groups) return true;

    // Groups left from an earlier design are dropped, so the new design starts with an empty
    // collection.
    delete m_groups;
    m_groups = new HSSI_FPP_BONDING_GROUPS();
    create_pcs_tx_chains();
    create_pcs_rx_chains();
    // Must follow the PCS chains, because it leaves out channels that already belong to a group.
    if (cfg_is_on("hssi_pma_bonding_contiguous_placement", true)) add_pma_groups();
    return create_bonding_pulse_chains();
}

// Restricts the reference clock inputs of certain LC PLLs to the nodes that create_device tagged
// as rotatable. A PLL qualifies when its feedback select reads 0 and its top cell holds exactly
// one reference clock select. The links of that select are restricted only at ports the device's
// rotation table lists.
void HSSI_FPP_BONDING::add_lvpecl_restrictions() {
    std::set<FPP_SYMBOL> alternatives;
    // The listed ports carry their own index, so each is translated with it. Without a table entry
    // the set stays empty and no link is restricted.
    if (const HINF_IPORT_ROTATION_INFO* rotation =
            device_data()->find_iport_rotation_info(DEV_ELEMENT_REFCLK_SELECT, HSSI_IPORT_ROTATABLE_REFCLK, 0)) {
        for (const HINF_IPORT_TYPE_INDEX& port : rotation->m_iports)
            alternatives.insert(PCC_TRANSLATOR::get().iport_to_symbol(port.m_port_type, port.m_port_index));
    }
    const FPP_SYMBOL rotatable = iport_symbol(HSSI_IPORT_ROTATABLE_REFCLK);
    const FPP_SYMBOL pll_symbol = element_symbol(DEV_ELEMENT_LC_PLL);
    const FPP_SYMBOL refclk_select = element_symbol(DEV_ELEMENT_REFCLK_SELECT);
    if (pll_symbol.is_null() || refclk_select.is_null()) return;

    const std::vector<FPP_CELL*> plls = fpp_design()->cells(pll_symbol);
    for (FPP_CELL* pll : plls) {
        const CDB_ATOM_NODE* atom = atom_of_cell(pll);
        if (atom == nullptr) continue;
        // An atom without the parameter reads as the enum holder's initial value, 0.
        int feedback_select = 0;
        (void)cga_current_interface()->get_enum_data(atom, HSSI_PARAM_LC_CMU_FEEDBACK_SELECT, &feedback_select);
        // Because the value starts at 0, a PLL whose atom lacks the parameter is handled like one
        // set to 0.
        if (feedback_select != 0) continue;
        const std::vector<FPP_CELL*> selects = pll->top_ancestor()->get_descendants(refclk_select);
        // The select is found by the shared top cell, not by following the PLL's links, so with
        // two or more it would be unclear which one feeds this PLL.
        if (selects.size() != 1) continue;
        FPP_CELL* select = selects.front();
        const std::vector<FPP_LINK*> links = select->links();
        for (const FPP_LINK* link : links) {
            // The cell's links run in both directions, so the destination test keeps only those
            // that enter the select.
            if (link->dst() == select && alternatives.count(link->dst_port()) != 0)
                select->add_port_restriction(link->dst_port(), rotatable, 0);
        }
    }
}

// Restricts the cells clocked by a master CGB to bonding clock nodes tagged with
// m_bonding_attribute. This applies only when the atom at the master CGB's PLL output exists and
// is not an LC PLL. Destinations are found in the atom netlist and then mapped to placer cells.
void HSSI_FPP_BONDING::add_master_cgb_port_restrictions() {
    const FPP_SYMBOL master_cgb = element_symbol(DEV_ELEMENT_MASTER_CGB);
    if (master_cgb.is_null()) return;
    const std::vector<FPP_CELL*> cells = fpp_design()->cells(master_cgb);
    for (FPP_CELL* cell : cells) {
        const CDB_ATOM_NODE* atom = atom_of_cell(cell);
        if (atom == nullptr) continue;
        const CDB_ATOM_NODE* fed = hssi_get_atom_via_oterm(atom, HSSI_OPORT_MASTER_CGB_PLL);
        if (fed == nullptr || fed->get_element_enum() == DEV_ELEMENT_LC_PLL) continue;
        for (DB_INPUT_PORT_TYPE port_type : device_data()->get_bonding_clock_iports()) {
            // The set is new for each port type, so a destination is restricted only at ports that
            // this master CGB reaches.
            HSSI_ATOM_SET destinations;
            hssi_collect_destination_atoms(atom, destinations, m_bonding_oport_type, port_type);
            const FPP_SYMBOL port = iport_symbol(port_type);
            for (const CDB_ATOM_NODE* destination : destinations) {
                // Cells carry the atom id as their payload. An atom without a cell in the placer
                // design gives null and is skipped.
                FPP_CELL* destination_cell = fpp_design()->cell_with_payload(destination->get_id());
                if (destination_cell != nullptr && destination_cell->has_link(port))
                    destination_cell->add_port_restriction(port, m_bonding_attribute, 0);
            }
        }
    }
}

// The design's version of find_pcs_neighbour_locations: the up neighbour is the cell that drives
// this cell's up input. Both results are set on each call and are null when nothing drives the
// port.
void HSSI_FPP_BONDING::find_pcs_neighbours(const FPP_CELL* cell, FPP_CELL*& up, FPP_CELL*& down) const {
    up = first_fanin_cell(cell, "SYNC_IN_CHNL_UP");
    down = first_fanin_cell(cell, "SYNC_IN_CHNL_DOWN");
}

// Tells three cases apart. A CGB driver is returned with found true; a channel fed by a PLL alone
// gives null with found true; a channel with no such clock gives null with found false. Callers
// therefore have to read found before they take null to mean a PLL. The count, if asked for,
// covers CGB drivers only and is 0 in the last two cases.
FPP_CELL* HSSI_FPP_BONDING::find_cgb_and_pll_cells(const FPP_CELL* tx_pcs_cell, int* count, bool& found) const {
    const FPP_CELL* tx_cluster = tx_pcs_cell->ancestor(symbols().tx_cluster);
    FPP_CELL* tx_cbg_cell = hssi_find_descendant_cell_of_type(tx_cluster, "TX_CGB", true);
    if (tx_cbg_cell == nullptr) HSSI_INTERNAL_ERROR("tx_cbg_cell != NULL");
    std::vector<FPP_CELL*> drivers;
    // Master CGBs are collected before other TX CGBs, so a master is the one returned when both
    // drive the channel.
    hssi_collect_fanin_cells_of_type(drivers, tx_cbg_cell, "CGB_MASTER", "");
    hssi_collect_fanin_cells_of_type(drivers, tx_cbg_cell, "TX_CGB", "");
    if (count != nullptr) *count = static_cast<int>(drivers.size());
    if (!drivers.empty()) {
        found = true;
        return drivers.front();
    }
    std::vector<FPP_CELL*> plls;
    hssi_collect_fanin_cells_of_type(plls, tx_cbg_cell, "_FPLL", "");
    hssi_collect_fanin_cells_of_type(plls, tx_cbg_cell, "LC_PLL", "");
    found = !plls.empty();
    return nullptr;
}

bool HSSI_FPP_BONDING::is_in_duplex_channel(const FPP_CELL* cell) const {
    return cell->ancestor(symbols().duplex_cluster) != nullptr;
}

// Returns the start cell and the cells above it, from bottom to top. That order carries over to
// the group's cell lists, so it must be kept. A cell met a second time ends the walk, which keeps
// a ring of up links from looping for ever.
std::vector<FPP_CELL*> HSSI_FPP_BONDING::pcs_chain_from(FPP_CELL* start) const {
    std::vector<FPP_CELL*> chain;
    std::unordered_set<const FPP_CELL*> visited;
    for (FPP_CELL* cell = start; cell != nullptr && visited.insert(cell).second;) {
        chain.push_back(cell);
        FPP_CELL* up = nullptr;
        FPP_CELL* down = nullptr;
        find_pcs_neighbours(cell, up, down);
        cell = up;
    }
    return chain;
}

// Builds one group for each chain of two or more linked TX PCS cells: it walks up from the bottom
// cell, enters the top cells in the group, checks how the channels are clocked and registers the
// top cells in chain order.
void HSSI_FPP_BONDING::create_pcs_tx_chains() {
    const std::vector<FPP_CELL*> tx_pcs_cells = fpp_design()->cells(m_tx_pcs_symbol);
    for (FPP_CELL* tx_8g_pcs_cell : tx_pcs_cells) {
        FPP_CELL* up = nullptr;
        FPP_CELL* down = nullptr;
        find_pcs_neighbours(tx_8g_pcs_cell, up, down);
        if (switches().detail_debug) {
            hssi_debug_trace("HSSI_FPP_BONDING tx_8g_pcs_cell: %s", tx_8g_pcs_cell->name().c_str());
            hssi_debug_trace("HSSI_FPP_BONDING             up: %s", name_or_null(up));
            hssi_debug_trace("HSSI_FPP_BONDING           down: %s", name_or_null(down));
        }
        // The bottom cell alone opens a group; the cells above it have a down neighbour and are
        // picked up by the walk. A channel with neither neighbour is not bonded and gets no group.
        if (down != nullptr || up == nullptr) continue;

        HSSI_FPP_BONDING_GROUP* group = m_groups->get_new_hssi_fpp_bonding_group();
        if (switches().detail_debug)
            hssi_debug_trace("HSSI_FPP_BONDING get_new_hssi_fpp_bonding_group group:%d", group->group_number());
        const bool is_duplex = is_in_duplex_channel(tx_8g_pcs_cell);
        std::vector<FPP_CELL*> tx_channel_cells;
        std::vector<FPP_CELL*> tx_top_cells;
        int position = 0;
        for (FPP_CELL* current_tx_8g_pcs_cell : pcs_chain_from(tx_8g_pcs_cell)) {
            // A chain may not mix channels inside duplex clusters with channels outside them; the
            // first cell sets what the others must match.
            HSSI_ASSERT(is_duplex == is_in_duplex_channel(current_tx_8g_pcs_cell));
            FPP_CELL* top = current_tx_8g_pcs_cell->ancestor(symbols().duplex_cluster);
            FPP_CELL* channel = current_tx_8g_pcs_cell->ancestor(symbols().tx_cluster);
            if (switches().detail_debug) {
                hssi_debug_trace("[%d]  current_tx_channel_cell: %s", position, name_or_null(channel));
                if (top != nullptr) hssi_debug_trace("          current_tx_top_cell: %s", top->name().c_str());
            }
            ++position;
            m_groups->set_group(top, group);
            tx_channel_cells.push_back(channel);
            tx_top_cells.push_back(top);
        }

        // Channels whose TX CGB only a PLL drives cannot share a master CGB's clock with the others.
        int clocked_channels = 0;
        std::vector<FPP_CELL*> pll_fed;
        for (FPP_CELL* channel : tx_channel_cells) {
            // Goes from the channel cluster back to its PCS. A chain cell without a TX cluster
            // gives a null channel, hence an empty list and the internal error below.
            std::vector<FPP_CELL*> pcs =
                channel != nullptr ? channel->get_descendants(m_tx_pcs_symbol) : std::vector<FPP_CELL*>();
            FPP_CELL* tx_8g_pcs_cell_of_channel = pcs.empty() ? nullptr : pcs.front();
            if (tx_8g_pcs_cell_of_channel == nullptr) HSSI_INTERNAL_ERROR("tx_8g_pcs_cell != NULL");
            bool found = false;
            const FPP_CELL* cgb = find_cgb_and_pll_cells(tx_8g_pcs_cell_of_channel, nullptr, found);
            // A channel without any clock source is neither counted nor warned about.
            if (!found) continue;
            ++clocked_channels;
            if (cgb == nullptr) pll_fed.push_back(tx_8g_pcs_cell_of_channel);
        }
        // One clocked channel has no other to share a clock with, so the warning needs at least
        // two. With four channels, three on a master CGB and one on a PLL, clocked_channels is 4
        // and pll_fed holds one cell, so a single warning is posted; with all four on a PLL there
        // are four.
        if (clocked_channels > 1) {
            for (const FPP_CELL* cell : pll_fed)
                std::unique_ptr<MSG_BASE>(msg_WHSSI_HSSI_NO_MASTER_CGB_FOR_PCS_BONDING_CHANNELS(0, cell->name()))
                    ->post();
        }

        group->add_top_cells(tx_top_cells);
        if (switches().debug) {
            hssi_debug_trace("HSSI_FPP_BONDING add_ordered_top_cells tx_top_cells size: %zu", tx_top_cells.size());
            hssi_debug_trace("HSSI_FPP_BONDING add_ordered_top_cells mcgb_and_pll_top_cells size: %zu", size_t{0});
        }
        module()->register_cell_group(tx_top_cells, 0);
        group->set_channels(tx_channel_cells);
        // The start has an up neighbour, so a chain holds at least two channels. Both lists are
        // filled in the same loop, so equal positions mean the same channel.
        HSSI_ASSERT(tx_channel_cells.size() > 1);
        HSSI_ASSERT(tx_top_cells.size() == tx_channel_cells.size());
    }
}

// The receive counterpart of create_pcs_tx_chains, for channels that only receive. It starts at
// the bottom cell and walks up in the same way, but makes no check of clock drivers, as those
// belong to the TX side.
void HSSI_FPP_BONDING::create_pcs_rx_chains() {
    const std::vector<FPP_CELL*> rx_pcs_cells = fpp_design()->cells(m_rx_pcs_symbol);
    for (FPP_CELL* rx_8g_pcs_cell : rx_pcs_cells) {
        // A duplex channel's RX PCS goes with its TX PCS's chain.
        if (!rx_8g_pcs_cell->top_ancestor()->get_descendants(m_tx_pcs_symbol).empty()) continue;
        FPP_CELL* up = nullptr;
        FPP_CELL* down = nullptr;
        find_pcs_neighbours(rx_8g_pcs_cell, up, down);
        if (down != nullptr || up == nullptr) continue;

        HSSI_FPP_BONDING_GROUP* group = m_groups->get_new_hssi_fpp_bonding_group();
        std::vector<FPP_CELL*> rx_channel_cells;
        std::vector<FPP_CELL*> rx_top_cells;
        for (FPP_CELL* current : pcs_chain_from(rx_8g_pcs_cell)) {
            FPP_CELL* top = current->ancestor(symbols().duplex_cluster);
            m_groups->set_group(top, group);
            rx_channel_cells.push_back(current->ancestor(symbols().rx_cluster));
            rx_top_cells.push_back(top);
        }
        group->add_top_cells(rx_top_cells);
        module()->register_cell_group(rx_top_cells, 0);
        group->set_channels(rx_channel_cells);
        HSSI_ASSERT(rx_channel_cells.size() > 1);
        HSSI_ASSERT(rx_top_cells.size() == rx_channel_cells.size());
    }
}

// Groups the TX channels that share one CGB driver without being linked in a PCS chain. The first
// loop sorts the channels by driver, and the second makes a group of each driver with more than
// one channel. If driver M clocks A, B and C while N clocks only D, M gets a group of three and N
// gets none.
void HSSI_FPP_BONDING::add_pma_groups() {
    using CELL_SET = std::set<FPP_CELL*, HSSI_FPP_BONDING_CELL_LESS>;
    HSSI_FPP_BONDING_CELL_MAP<CELL_SET> pcs_cells_of_driver;
    const std::vector<FPP_CELL*> tx_pcs_cells = fpp_design()->cells(m_tx_pcs_symbol);
    for (FPP_CELL* tx_8g_pcs_cell : tx_pcs_cells) {
        // A PCS-bonded channel is clocked through its chain already.
        if (m_groups->group_of(tx_8g_pcs_cell->top_ancestor()) != nullptr) continue;
        bool found = false;
        FPP_CELL* mcgb_cell = find_cgb_and_pll_cells(tx_8g_pcs_cell, nullptr, found);
        // Null stands both for a channel clocked by a PLL alone and for one without a clock, and
        // neither shares a CGB.
        if (mcgb_cell == nullptr) continue;
        hssi_debug_trace("HSSI_FPP_BONDING PMA_BONDING tx_8g_pcs_cell: %s", tx_8g_pcs_cell->name().c_str());
        hssi_debug_trace("HSSI_FPP_BONDING PMA_BONDING      mcgb_cell: %s", mcgb_cell->name().c_str());
        // The set keeps its cells in the order of its comparator, so the channel positions below
        // follow that order and not the order in which the cells were met.
        pcs_cells_of_driver[mcgb_cell].insert(tx_8g_pcs_cell);
    }

    for (const auto& [mcgb_cell, pcs_cells] : pcs_cells_of_driver) {
        if (pcs_cells.size() <= 1) continue;  // one channel bonds with nothing
        HSSI_FPP_BONDING_GROUP* group = m_groups->get_new_hssi_fpp_bonding_group();
        hssi_debug_trace("HSSI_FPP_BONDING get_new_hssi_fpp_bonding_group group:%d", group->group_number());

        HSSI_FPP_PMA_BONDING_RECORD& record = group->make_pma_group();
        record.m_master_cgb_cell = mcgb_cell;
        const std::vector<FPP_CELL*> plls = find_master_cgb_plls(mcgb_cell);
        // The PLL is recorded only when there is exactly one entry; with none or several, no
        // single PLL can be named and the record holds null.
        record.m_pll_cell = plls.size() == 1 ? plls.front() : nullptr;

        FPP_CELL* mcgb_top_cell = mcgb_cell->top_ancestor();
        // The master CGB's top cell comes first, followed by each PLL top cell not yet listed. A
        // PLL under the same top cell as the master CGB is therefore not entered twice.
        std::vector<FPP_CELL*> mcgb_and_pll_top_cells{mcgb_top_cell};
        m_groups->set_group(mcgb_cell, group);
        hssi_debug_trace("HSSI_FPP_BONDING add_ordered_top_cells mcgb_cell:%s", mcgb_cell->name().c_str());
        for (FPP_CELL* pll : plls) {
            FPP_CELL* pll_top_cell = pll->top_ancestor();
            if (std::find(mcgb_and_pll_top_cells.begin(), mcgb_and_pll_top_cells.end(), pll_top_cell) !=
                mcgb_and_pll_top_cells.end())
                continue;
            m_groups->set_group(pll_top_cell, group);
            mcgb_and_pll_top_cells.push_back(pll_top_cell);
            hssi_debug_trace("HSSI_FPP_BONDING add_ordered_top_cells pll_cell:%s", pll_top_cell->name().c_str());
        }

        bool is_duplex = false;
        std::vector<FPP_CELL*> tx_channel_cells;
        std::vector<FPP_CELL*> tx_top_cells;
        int position = 0;
        for (FPP_CELL* current_tx_8g_pcs_cell : pcs_cells) {
            // The first channel decides whether the group is duplex, and the assertion holds the
            // others to it.
            if (position == 0) is_duplex = is_in_duplex_channel(current_tx_8g_pcs_cell);
            HSSI_ASSERT(is_duplex == is_in_duplex_channel(current_tx_8g_pcs_cell));
            FPP_CELL* top = current_tx_8g_pcs_cell->top_ancestor();
            FPP_CELL* channel = current_tx_8g_pcs_cell->ancestor(symbols().tx_cluster);
            hssi_debug_trace("[%d]  current_tx_channel_cell: %s", position, name_or_null(channel));
            hssi_debug_trace("          current_tx_top_cell: %s", name_or_null(top));
            ++position;
            m_groups->set_group(top, group);
            tx_channel_cells.push_back(channel);
            tx_top_cells.push_back(top);
            ++record.m_size;
        }
        // The span passed here is 0 when a PLL takes its feedback from this master CGB, and 209
        // otherwise.
        group->assert_zero_span(compute_num_of_span(mcgb_cell), is_duplex);

        group->add_top_cells(tx_top_cells);
        if (switches().debug)
            hssi_debug_trace("HSSI_FPP_BONDING add_ordered_top_cells tx_top_cells size: %zu", tx_top_cells.size());
        // The clock cells are added as a second list after the channels, so they do not mix with
        // the channel order.
        group->add_top_cells(mcgb_and_pll_top_cells);
        if (switches().debug)
            hssi_debug_trace("HSSI_FPP_BONDING add_ordered_top_cells mcgb_and_pll_top_cells size: %zu",
                             mcgb_and_pll_top_cells.size());
        group->set_channels(tx_channel_cells);
    }
}

// Collects the PLLs that drive the master CGB at one of the inputs the device data lists for it.
// There is one entry per matching link and port, so a PLL linked at two listed inputs appears
// twice.
std::vector<FPP_CELL*> HSSI_FPP_BONDING::find_master_cgb_plls(const FPP_CELL* master_cgb) const {
    std::vector<FPP_CELL*> plls;
    for (const HINF_ELEMENT_IPORT_LIST& record : device_data()->get_element_iport_lists()) {
        if (record.m_element != DEV_ELEMENT_MASTER_CGB) continue;
        for (const FPP_LINK* link : master_cgb->links()) {
            FPP_CELL* source = link->src();
            // This also drops the links that leave the master CGB, since their source is the CGB
            // itself and not a PLL type.
            if (source == nullptr ||
                std::find(m_pll_symbols.begin(), m_pll_symbols.end(), source->type()) == m_pll_symbols.end())
                continue;
            for (DB_INPUT_PORT_TYPE port_type : record.m_iports) {
                const FPP_SYMBOL type = iport_symbol(port_type);
                HSSI_ASSERT(type != FPP_NULL);
                if (link->dst_port() == type) plls.push_back(source);
            }
        }
    }
    return plls;
}

// Answers with one of two values: 0 when at least one PLL driving this master CGB also takes its
// feedback from it, and 209 when none does or the cell is null. PLLs without an atom or without a
// feedback record are skipped and cannot change the result.
int HSSI_FPP_BONDING::compute_num_of_span(const FPP_CELL* master_cgb) {
    constexpr int NO_FEEDBACK_SPAN = 209;
    if (master_cgb == nullptr) return NO_FEEDBACK_SPAN;
    const CDB_ATOM_NODE* master_atom = atom_of_cell(const_cast<FPP_CELL*>(master_cgb));
    bool feedback = false;
    for (FPP_CELL* pll : find_master_cgb_plls(master_cgb)) {
        const CDB_ATOM_NODE* pll_atom = atom_of_cell(pll);
        if (pll_atom == nullptr || master_atom == nullptr) continue;
        const HINF_PLL_FEEDBACK_INFO* record = device_data()->find_pll_feedback_info(pll_atom->get_element_enum());
        if (record == nullptr) continue;
        for (const HINF_IPORT_TYPE_INDEX& input : record->m_iports) {
            // Follows the PLL's feedback input back to its driver at the recorded output port; the
            // loop is closed only if that driver is this very master CGB.
            if (hssi_get_atom_via_iterm_oterm(pll_atom, input.m_port_type, record->m_oport, false,
                                              input.m_port_index) != master_atom)
                continue;
            feedback = true;
            if (switches().debug)
                hssi_debug_trace("Find feedback pll. pll: %s, mcgb: %s", pll->name().c_str(),
                                 master_cgb->name().c_str());
        }
    }
    return feedback ? 0 : NO_FEEDBACK_SPAN;
}

// Starts a chain at each pulse block that no other pulse block drives from below. The blocks of a
// closed ring all have such a driver, so a ring yields no chain. A family without the block has
// nothing to do and succeeds.
bool HSSI_FPP_BONDING::create_bonding_pulse_chains() {
    if (symbols().bonding_pulse.is_null()) return true;
    const std::vector<FPP_CELL*> pulse_cells = fpp_design()->cells(symbols().bonding_pulse);
    for (FPP_CELL* cell : pulse_cells)
        if (first_fanin_cell(cell, "I_TX_BONDING_PULSE_BELOW") == nullptr) add_bonding_pulse_chain(cell);
    return true;
}

// Follows the pulse from block to block and groups the top cells passed on the way. If P feeds Q
// by the copy output and Q feeds R by the plain output, the chain holds the top cells of P, Q and
// R in that order.
void HSSI_FPP_BONDING::add_bonding_pulse_chain(FPP_CELL* start) {
    std::unordered_set<const FPP_CELL*> visited;
    std::vector<FPP_CELL*> chain;
    for (FPP_CELL* current = start; current != nullptr;) {
        visited.insert(current);
        chain.push_back(current->top_ancestor());
        // The copy output passes the pulse on first; a block met again ends the chain.
        FPP_CELL* next = first_fanout_cell(current, "O_TX_BONDING_PULSE_CPY");
        // The plain output is tried when the copy output leads nowhere or back to a block already
        // visited.
        if (next == nullptr || visited.count(next) != 0) next = first_fanout_cell(current, "O_TX_BONDING_PULSE_OUT");
        // The block found may come from either output, so it is tested once more; current is thus
        // a new block on every pass and the loop must end.
        current = next != nullptr && visited.count(next) == 0 ? next : nullptr;
    }
    // A pulse block that feeds no other has nothing to be placed with, so no group is made for it.
    if (chain.size() < 2) return;
    HSSI_FPP_BONDING_GROUP* group = m_groups->get_new_hssi_fpp_bonding_group();
    group->add_top_cells(chain);
    module()->register_cell_group(chain, 1);
}

// Runs the checks that need final locations. All paths return true, so what they find is reported
// without failing the placement.
bool HSSI_FPP_BONDING::post_process_legal_placement() {
    HSSI_ERROR_MESSAGE_SINGLETON* holder = HSSI_ERROR_MESSAGE_SINGLETON::get();
    HSSI_ERROR_MESSAGE_CHECKER* checker = holder != nullptr ? holder->checker() : nullptr;
    // The offsets are annotated before the data rates are checked and do not depend on the switch
    // for that check. Without a checker both are skipped.
    if (checker != nullptr) checker->annotate_xn_bonding_offsets();
    if (cfg_is_on("hssi_check_xn_datarate_legality", true)) {
        if (checker != nullptr) checker->check_xn_bonding_datarates();
        hssi_debug_trace("hssi_check_datarate_legality done.");
    }
    if (PFLOW_ENV::get()->cmp_family() != HSSI_FAMILY_ZB_TWO_STRIPS) return true;
    return check_lpclk_usage_for_pcs_bonding();
}

// Looks at the placed clock sources of the grouped channels, for TX and where it is in use for RX,
// and warns about those on an unsuitable location. A null m_groups means that no groups were
// created, so there is nothing to check.
bool HSSI_FPP_BONDING::check_lpclk_usage_for_pcs_bonding() {
    if (!cfg_is_on("zide_db_check_lpclk_for_pcs_bonding", true) || m_groups == nullptr) return true;
    hssi_debug_trace("hssi_check_lpclk_usage_for_cps_bonding start ...");
    const FPP_SYMBOL not_large_pclk = FPP_SYMBOL::use("NOT_LARGE_PCLK");
    const FPP_SYMBOL clkmux_group = FPP_SYMBOL::use("CLKMUX_GROUP");
    // Ordered by name: each source is warned about once, whatever it feeds.
    std::set<std::string> offending;
    auto check_source = [&](const FPP_CELL* source) {
        const FPP_LOCATION* location = source != nullptr ? source->location() : nullptr;
        // A source counts only if it is placed on a CLKMUX_GROUP location that lacks the
        // NOT_LARGE_PCLK resource. Unplaced sources and those on other location types are ignored.
        if (location != nullptr && location->type() == clkmux_group && !location->has_resource(not_large_pclk))
            offending.insert(source->name());
    };

    for (const std::unique_ptr<HSSI_FPP_BONDING_GROUP>& group : m_groups->groups()) {
        for (int i = 0; i < group->num_of_channels(); ++i) {
            const FPP_CELL* channel = group->channel_cells()[static_cast<size_t>(i)];
            const std::vector<FPP_CELL*> tx_clock_cells =
                channel != nullptr ? descendants_of_element(channel, DEV_ELEMENT_3383) : std::vector<FPP_CELL*>();
            // A channel without the TX clock block ends the group's check: the rest are not looked at.
            if (tx_clock_cells.empty()) break;
            check_source(first_source_at(tx_clock_cells.front(), HSSI_IPORT_10G_TX_CORE_CLOCK));

            const FPP_CELL* parent = channel->parent();
            if (parent == nullptr) continue;
            // The RX blocks are searched from the channel's parent, since the channel cell itself
            // may cover the TX side alone.
            const std::vector<FPP_CELL*> rx_pcs_cells = descendants_of_element(parent, DEV_ELEMENT_RX_PCS);
            if (rx_pcs_cells.empty()) continue;
            // The RX core clock is looked at only when at least one of the two FIFO ports is
            // linked; otherwise the channel needs no RX check.
            if (!has_link_at(rx_pcs_cells.front(), HSSI_IPORT_RX_PCS_FIFO_A) &&
                !has_link_at(rx_pcs_cells.front(), HSSI_IPORT_RX_PCS_FIFO_B))
                continue;
            const std::vector<FPP_CELL*> child_cells = descendants_of_element(parent, DEV_ELEMENT_RX_PLD_PCS_IF);
            // The next line takes the first cell as the channel's only interface block, so there
            // must be exactly one.
            HSSI_ASSERT(child_cells.size() == 1);
            check_source(first_source_at(child_cells.front(), HSSI_IPORT_RX_CORE_CLOCK));
        }
    }
    hssi_debug_trace("hssi_check_lpclk_usage_for_pcs_bonding done.");
    // Posting waits until all groups have been seen, so a source that feeds several channels gives
    // one warning and the warnings come out in name order.
    for (const std::string& name : offending) std::unique_ptr<MSG_BASE>(msg_WHSSI_HSSI_PCS_BOND_NO_LPCLK(name))->post();
    return true;
}
