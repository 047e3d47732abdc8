// The checker's navigation over the device's channel and PLL locations and over the design's cells.
#include "checker/hssi_checker_module_if.h"
#include "checker/hssi_device_location_index.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_xcvr_channel.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"

namespace {

// Leads from one device location or design cell to a related one, and turns locations into channel
// and PLL numbers. Channel numbers are read from m_channel_location_index, and an RX channel
// cluster is first swapped for its partner, so the pairing look-up feeds the numbering. The
// searches by type text and the PLL numbering share one location index, built on first use for the
// device the holder currently has.
FPP_SYMBOL element_symbol(int element) {
    FPP_SYMBOL symbol;
    return hssi_fpp_symbol_of_element(symbol, element);
}

}  // namespace

FPP_LOCATION* HSSI_ERROR_MESSAGE_CHECKER::get_partner_channel_location(FPP_LOCATION* location) const {
    // This branch needs no holder or module, so it comes before their null checks. It covers only
    // the RX side: a TX ATT cluster falls through to the module's pairing.
    if (location != nullptr && location->type() == m_types.HSSI_RX_ATT_CHANNEL_CLUSTER) {
        // An ATT pair has no duplex cluster: the RX ATT block's routing names its TX side.
        const std::vector<FPP_LOCATION*> rx_blocks = location->get_descendants(element_symbol(DEV_ELEMENT_PMA_RX_ATT));
        std::vector<FPP_LOCATION*> tx_blocks;
        hssi_find_fanout_locations_of_type(rx_blocks.empty() ? nullptr : rx_blocks.front(),
                                           element_symbol(DEV_ELEMENT_PMA_TX_ATT).cname(), tx_blocks, FPP_NULL,
                                           FPP_NULL);
        // With no TX block, or more than one, the routing names no single partner, and the answer
        // is null.
        if (tx_blocks.size() != 1) return nullptr;
        return tx_blocks.front()->ancestor(m_types.HSSI_TX_ATT_CHANNEL_CLUSTER);
    }
    if (m_holder == nullptr || m_holder->module() == nullptr || location == nullptr) return nullptr;
    return m_holder->module()->paired_channel_location(location);
}

int32_t HSSI_ERROR_MESSAGE_CHECKER::get_channel_index(const FPP_LOCATION* location) const {
    // An RX cluster without a partner turns into null here and ends as -1 below.
    if (location != nullptr && location->type() == m_types.HSSI_RX_CHANNEL_CLUSTER)
        location = get_partner_channel_location(const_cast<FPP_LOCATION*>(location));
    if (location == nullptr) return -1;
    auto indexed = m_channel_location_index.find(const_cast<FPP_LOCATION*>(location));
    if (indexed != m_channel_location_index.end()) return indexed->second;
    // A TX cluster missing from the index has no channel number, so the search inside the location
    // is left to other types, such as a cluster that encloses a TX cluster.
    if (location->type() == m_types.HSSI_TX_CHANNEL_CLUSTER) return -1;
    FPP_LOCATION* tx_cluster = hssi_find_leaf_location_of_type(location, "HSSI_TX_CHANNEL_CLUSTER");
    indexed = m_channel_location_index.find(tx_cluster);
    return indexed != m_channel_location_index.end() ? indexed->second : -1;
}

// Matches are appended and `out` is not cleared, so several calls can gather into one list.
void HSSI_ERROR_MESSAGE_CHECKER::collect_design_cells_of_type(const std::string& text,
                                                              std::vector<FPP_CELL*>& out) const {
    if (m_holder == nullptr || m_holder->design() == nullptr) return;
    for (FPP_CELL* cell : m_holder->design()->get_cells())
        if (hssi_string_contains_or_ends_with(cell->type().cname(), text, false)) out.push_back(cell);
}

const HSSI_DEVICE_LOCATION_INDEX* HSSI_ERROR_MESSAGE_CHECKER::location_index() const {
    if (m_holder == nullptr || m_holder->device() == nullptr) return nullptr;
    // Replacing the index destroys the old one, so a pointer returned earlier must not be kept
    // across a change of device.
    if (m_location_index == nullptr || !m_location_index->describes(*m_holder->device()))
        m_location_index = std::make_unique<HSSI_DEVICE_LOCATION_INDEX>(*m_holder->device());
    return m_location_index.get();
}

void HSSI_ERROR_MESSAGE_CHECKER::collect_device_locations_of_type(const std::string& text,
                                                                  std::vector<FPP_LOCATION*>& out) const {
    if (const HSSI_DEVICE_LOCATION_INDEX* index = location_index()) index->collect_locations_of_type(text, out);
}

int32_t HSSI_ERROR_MESSAGE_CHECKER::get_pll_index_in_column(const FPP_LOCATION* location) const {
    if (location == nullptr) return -1;
    const HSSI_DEVICE_LOCATION_INDEX* index = location_index();
    // Without an index the count is 0, so the result is then 0 for a CDR PLL and 1 for any other,
    // not -1.
    const int32_t before = index != nullptr ? index->count_before_in_column(location) : 0;
    // A column holds one CDR PLL per channel and one LC PLL per three channels, the LC PLL at the
    // middle one.
    if (hssi_string_contains_or_ends_with(location->type().cname(), "CDR", false)) return before;
    // With two LC PLLs before it, a PLL gets 3 * 2 + 1 = 7, the middle of channels 6 to 8.
    return 3 * before + 1;
}

HSSI_XCVR_CHANNEL* HSSI_ERROR_MESSAGE_CHECKER::find_channel_at_location(const FPP_LOCATION* location) const {
    for (HSSI_XCVR_CHANNEL* record : m_device_channels)
        if (record->location() == location) return record;
    return nullptr;
}

FPP_CELL* HSSI_ERROR_MESSAGE_CHECKER::design_cell_of_atom(const CDB_ATOM_NODE* atom) const {
    if (atom == nullptr || m_holder == nullptr || m_holder->design() == nullptr) return nullptr;
    // The atom's id, cast to a payload, is the search key, so a cell is found only if it carries
    // that id as its payload.
    return m_holder->design()->cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id()));
}
