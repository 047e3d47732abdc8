/*
 * Forms bond groups and looks up the group of a cell. The table creates each group and hands out a
 * plain pointer while keeping ownership; the group is then filled through its writers. Filling a
 * group does not enter its cells in the table, so group_of finds only cells registered there
 * separately.
 */
#include "features/hssi_fpp_bonding_groups.h"

#include "features/hssi_features_process_state.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "platform/cfg/cfg.h"
#include "platform/fpp/fpp_cell.h"

HSSI_FPP_PMA_BONDING_RECORD::HSSI_FPP_PMA_BONDING_RECORD() : m_bond_id(HSSI_FEATURES_PROCESS_STATE::next_bond_id()) {}

bool HSSI_FPP_BONDING_CELL_LESS::operator()(const FPP_CELL* a, const FPP_CELL* b) const {
    // Two nulls are equivalent, as a strict weak ordering needs; so are cells with equal ids,
    // which share one map entry.
    if (a == nullptr || b == nullptr) return a == nullptr && b != nullptr;
    return a->id() < b->id();
}

HSSI_FPP_BONDING_GROUP::HSSI_FPP_BONDING_GROUP(HSSI_FPP_BONDING_GROUPS* owner)
    : m_group_number(HSSI_FEATURES_PROCESS_STATE::next_bonding_group_number()), m_owner(owner) {}

void HSSI_FPP_BONDING_GROUP::set_channels(const std::vector<FPP_CELL*>& channel_cells) {
    HSSI_ASSERT(m_tx_channel_cell_index_map.size() == 0);
    FPP_CELL* previous = nullptr;
    int index = 0;
    for (FPP_CELL* cell : channel_cells) {
        m_channel_cells.push_back(cell);
        m_tx_channel_cell_index_map[cell] = index++;
        // For channels A, B, C the indexes are 0, 1, 2; A gets no previous entry and C no next
        // entry.
        if (previous != nullptr) {
            m_previous_channel[cell] = previous;
            m_next_channel[previous] = cell;
        }
        previous = cell;
    }
    m_num_of_channels = static_cast<int>(channel_cells.size());
    HSSI_ASSERT(m_num_of_channels > 1);
}

void HSSI_FPP_BONDING_GROUP::assert_zero_span(int span, bool is_duplex) {
    m_num_of_span = span;
    m_duplex = is_duplex;
    // Span and duplex flag are already stored, so they are kept even with the check off.
    if (!cfg_is_on("hssi_advanced_bonding_assert_zero_span", false)) return;
    if (cfg_is_on("hssi_advanced_bonding_detail_debug", false) || cfg_is_on("hssi_advanced_bonding_debug", false))
        hssi_debug_trace("hssi_advanced_bonding_assert_zero_span is on, m_num_of_span: %d)", m_num_of_span);
    HSSI_ASSERT(m_num_of_span == 0);
}

void HSSI_FPP_BONDING_GROUP::add_top_cells(const std::vector<FPP_CELL*>& top_cells) {
    m_ordered_top_cells.insert(m_ordered_top_cells.end(), top_cells.begin(), top_cells.end());
}

HSSI_FPP_PMA_BONDING_RECORD& HSSI_FPP_BONDING_GROUP::make_pma_group() {
    m_pcs_bonded = false;
    // Separate allocation keeps earlier returned references valid when the vector grows.
    m_pma_bonding_records.push_back(std::make_unique<HSSI_FPP_PMA_BONDING_RECORD>());
    return *m_pma_bonding_records.back();
}

HSSI_FPP_BONDING_GROUP* HSSI_FPP_BONDING_GROUPS::get_new_hssi_fpp_bonding_group() {
    m_groups.push_back(std::make_unique<HSSI_FPP_BONDING_GROUP>(this));
    return m_groups.back().get();
}

HSSI_FPP_BONDING_GROUP* HSSI_FPP_BONDING_GROUPS::group_of(FPP_CELL* cell) const {
    // Unlike operator[], find adds no entry for an unknown cell.
    auto it = m_group_of_cell.find(cell);
    return it != m_group_of_cell.end() ? it->second : nullptr;
}
