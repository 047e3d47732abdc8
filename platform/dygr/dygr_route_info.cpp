/*
 * Serves routing element queries from one record per gid and one shared fan-out array, in which
 * each record marks its row by a start and a count. Fan-outs that could not be added in place wait
 * in a queue. Fetching a record folds the whole queue into the rows first, so get_fanout can read
 * the array directly.
 */
#include "platform/dygr/dygr_route_info.h"

#include "platform/mem/mem_huge_pages.h"

#include <algorithm>
#include <stdexcept>

DEV_GLOBAL_ID DYGR_ROUTE_ELEMENT::get_fanout(uint32_t index) const {
    // A slot that is no RE has a count of 0 and returns here, before its null info pointer would
    // be used.
    if (index >= m_fanout_count) return DEV_ILLEGAL_GLOBAL_ID;
    return m_info->m_fanouts[m_fanout_begin + index];
}

const DYGR_ROUTE_ELEMENT* DYGR_ROUTE_INFO::get_route_element(DEV_GLOBAL_ID gid) const {
    if (gid >= m_elements.size() || m_elements[gid].m_info == nullptr) return nullptr;
    // Although the method is const, the first lookup after fan-outs were queued rewrites the
    // mutable tables; with an empty queue it only reads. The merge replaces the fan-out array and
    // leaves the records at their addresses.
    if (!m_pending_fanouts.empty()) merge_pending_fanouts();
    return &m_elements[gid];
}

DEV_GLOBAL_ID DYGR_ROUTE_INFO::get_blc_place_block_gid(DEV_GLOBAL_ID re_gid) const {
    if (re_gid >= m_elements.size() || m_elements[re_gid].m_info == nullptr) return DEV_ILLEGAL_GLOBAL_ID;
    return m_elements[re_gid].m_blc_block_gid;
}

// The sum is the same before and after a merge, which only moves entries from the queue into the
// rows.
uint64_t DYGR_ROUTE_INFO::get_fanout_count() const { return m_fanouts.size() + m_pending_fanouts.size(); }

void DYGR_ROUTE_INFO::merge_pending_fanouts() const {
    // The rows are laid out anew, each with room for its pending fan-outs: its existing ones first,
    // then the pending ones in the order added.
    const size_t slot_count = m_elements.size();
    // Row starts and counts are 32-bit. The check runs before anything changes, so a throw leaves
    // rows and queue as they were.
    if (m_fanouts.size() + m_pending_fanouts.size() >= UINT32_MAX)
        throw std::length_error("too many fan-outs in one die");
    std::vector<uint32_t> added = mem_make_huge_page_vector<uint32_t>(slot_count);
    for (const auto& [from, to] : m_pending_fanouts) ++added[from];

    std::vector<DEV_GLOBAL_ID> fanouts =
        mem_make_huge_page_vector<DEV_GLOBAL_ID>(m_fanouts.size() + m_pending_fanouts.size());
    uint32_t next = 0;
    for (size_t gid = 0; gid < slot_count; ++gid) {
        DYGR_ROUTE_ELEMENT& element = m_elements[gid];
        // The old start is needed as the copy source, so it is overwritten only afterwards.
        std::copy_n(m_fanouts.begin() + element.m_fanout_begin, element.m_fanout_count, fanouts.begin() + next);
        element.m_fanout_begin = next;
        next += element.m_fanout_count + added[gid];
    }
    // The count doubles as the write position. Rows 0: [7] and 1: [8, 9] with queued 0 to 5, 1 to
    // 6 and 0 to 4 start at 0 and 3, and the array becomes 7, 5, 4, 8, 9, 6.
    for (const auto& [from, to] : m_pending_fanouts) {
        DYGR_ROUTE_ELEMENT& element = m_elements[from];
        fanouts[element.m_fanout_begin + element.m_fanout_count++] = to;
    }
    m_fanouts = std::move(fanouts);
    m_pending_fanouts.clear();
    m_pending_fanouts.shrink_to_fit();
}

DEV_GLOBAL_ID DYGR_ROUTE_INFO::get_global_id(const DYGR_ROUTE_ELEMENT* element) const {
    if (element == nullptr || m_elements.empty() || element < m_elements.data() ||
        element >= m_elements.data() + m_elements.size())
        return DEV_ILLEGAL_GLOBAL_ID;
    // Records do not store their gid; it is the distance from the start of the table, so the range
    // check above has to turn away pointers from elsewhere.
    return static_cast<DEV_GLOBAL_ID>(element - m_elements.data());
}

bool DYGR_ROUTE_INFO::get_route_element_type_and_setting(const DYGR_ROUTE_ELEMENT* element, int* type,
                                                         std::string* setting_name) const {
    auto it = m_settings.find(get_global_id(element));
    // On false neither output is written, and a caller may pass null for an output it does not
    // need.
    if (it == m_settings.end()) return false;
    if (type != nullptr) *type = it->second.first;
    if (setting_name != nullptr) *setting_name = it->second.second;
    return true;
}

DEV_GLOBAL_ID DYGR_ROUTE_INFO::get_iport_route_element(int location, DB_INPUT_PORT_TYPE port_type,
                                                       uint16_t port_index) const {
    auto it = m_iport_elements.find({location, port_type, port_index});
    return it == m_iport_elements.end() ? DEV_ILLEGAL_GLOBAL_ID : it->second;
}
