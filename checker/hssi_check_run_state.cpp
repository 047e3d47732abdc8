/*
 * Holds the tables that check runs write and clears the per-run part of them at the start of a
 * run. Writers reach a set's or group's share through the non-const accessors, which create it,
 * while const readers get a shared empty share when none exists. Channel tables are ordered by
 * cell id, so walking them gives a repeatable order.
 */
#include "checker/hssi_check_run_state.h"

#include "checker/hssi_xcvr_channel.h"
#include "platform/fpp/fpp_cell.h"

#include <functional>

bool HSSI_CHANNEL_RECORD_ORDER::operator()(const HSSI_XCVR_CHANNEL* a, const HSSI_XCVR_CHANNEL* b) const {
    // A null record and a record without a cell share the key -1, and the pointer comparison below
    // then keeps them apart as map keys.
    const auto key = [](const HSSI_XCVR_CHANNEL* record) {
        const FPP_CELL* cell = record != nullptr ? record->cell() : nullptr;
        return cell != nullptr ? cell->id() : -1;
    };
    const int key_a = key(a);
    const int key_b = key(b);
    if (key_a != key_b) return key_a < key_b;
    // Records of one cell, or of none, keep an order of their own.
    return std::less<const HSSI_XCVR_CHANNEL*>()(a, b);
}

HSSI_CHECK_RUN_STATE::GROUP_RUN::GROUP_RUN() {
    // Reserves at least eight buckets from the start.
    cdr_bank_of_channel.max_load_factor(1.0f);
    cdr_bank_of_channel.rehash(8);
}

HSSI_CHECK_RUN_STATE::HSSI_CHECK_RUN_STATE() = default;

HSSI_CHECK_RUN_STATE::~HSSI_CHECK_RUN_STATE() = default;

void HSSI_CHECK_RUN_STATE::reset(const std::vector<HSSI_CHANNEL_SET*>& strips,
                                 const std::vector<HSSI_XCVR_GROUP*>& groups) {
    m_constrained_locations.clear();
    m_pll_location_records.clear();
    m_location_cells.clear();
    m_pll_location_merge_ids.clear();
    m_atom_strips.clear();
    m_groups_by_key.clear();
    for (const HSSI_CHANNEL_SET* strip : strips) {
        // The lookup uses find, since indexing would create a share for a strip that has none. A
        // null strip is treated as not found.
        auto entry = strip != nullptr ? m_sets.find(strip) : m_sets.end();
        if (entry == m_sets.end()) continue;
        entry->second.faces.clear();
        entry->second.positions.clear();
        entry->second.positioned_groups.clear();
    }
    for (const HSSI_XCVR_GROUP* group : groups) {
        auto entry = m_groups.find(group);
        // Only the mark is cleared; the other fields of the group's share carry over to the next
        // run.
        if (entry != m_groups.end()) entry->second.mark = false;
    }
}

const HSSI_CHECK_RUN_STATE::SET_RUN& HSSI_CHECK_RUN_STATE::set(const HSSI_CHANNEL_SET* set) const {
    // The empty share is static, so the returned reference stays valid, but it does not follow a
    // share that is created for this set later.
    static const SET_RUN none;
    auto entry = m_sets.find(set);
    return entry != m_sets.end() ? entry->second : none;
}

const HSSI_CHECK_RUN_STATE::GROUP_RUN& HSSI_CHECK_RUN_STATE::group(const HSSI_XCVR_GROUP* group) const {
    static const GROUP_RUN none;
    auto entry = m_groups.find(group);
    return entry != m_groups.end() ? entry->second : none;
}
