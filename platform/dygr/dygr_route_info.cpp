#include "platform/dygr/dygr_route_info.h"

#include <algorithm>
#include <stdexcept>
#include <string>

DEV_GLOBAL_ID DYGR_ROUTE_ELEMENT::get_fanout(uint32_t index) const {
    if (index >= m_fanout_count) return DEV_ILLEGAL_GLOBAL_ID;
    return m_info->m_fanouts[m_fanout_begin + index];
}

const DYGR_ROUTE_ELEMENT* DYGR_ROUTE_INFO::get_route_element(DEV_GLOBAL_ID gid) const {
    if (gid >= m_elements.size() || m_elements[gid].m_info == nullptr) return nullptr;
    if (!m_pending_fanouts.empty()) merge_pending_fanouts();
    return &m_elements[gid];
}

DEV_GLOBAL_ID DYGR_ROUTE_INFO::get_blc_place_block_gid(DEV_GLOBAL_ID re_gid) const {
    if (re_gid >= m_elements.size() || m_elements[re_gid].m_info == nullptr) return DEV_ILLEGAL_GLOBAL_ID;
    return m_elements[re_gid].m_blc_block_gid;
}

uint64_t DYGR_ROUTE_INFO::get_fanout_count() const { return m_fanouts.size() + m_pending_fanouts.size(); }

void DYGR_ROUTE_INFO::reserve(uint32_t gid_count, uint64_t fanout_count) {
    m_elements.reserve(gid_count);
    m_pending_fanouts.reserve(fanout_count);
}

void DYGR_ROUTE_INFO::add_route_element(DEV_GLOBAL_ID gid, int x, int y, DEV_GLOBAL_ID blc_block_gid) {
    if (gid == DEV_ILLEGAL_GLOBAL_ID) throw std::invalid_argument("route element with the illegal gid");
    if (gid >= m_elements.size()) {
        // Slots of gids that are no REs stay empty; grow geometrically so that a die built
        // one RE at a time costs amortised constant time per RE.
        if (gid >= m_elements.capacity()) m_elements.reserve(std::max<size_t>(gid + 1, m_elements.capacity() * 2));
        m_elements.resize(gid + 1);
    }
    DYGR_ROUTE_ELEMENT& element = m_elements[gid];
    if (element.m_info != nullptr) throw std::invalid_argument("route element " + std::to_string(gid) + " added twice");
    element.m_info = this;
    element.m_x = static_cast<int16_t>(x);
    element.m_y = static_cast<int16_t>(y);
    element.m_blc_block_gid = blc_block_gid;
    element.m_fanout_begin = static_cast<uint32_t>(m_fanouts.size());
    element.m_fanout_count = 0;
    ++m_re_count;
}

void DYGR_ROUTE_INFO::add_fanout(DEV_GLOBAL_ID from_gid, DEV_GLOBAL_ID to_gid) {
    if (from_gid >= m_elements.size() || m_elements[from_gid].m_info == nullptr)
        throw std::invalid_argument("fan-out from " + std::to_string(from_gid) + ", which is no route element");
    m_pending_fanouts.emplace_back(from_gid, to_gid);
}

void DYGR_ROUTE_INFO::merge_pending_fanouts() const {
    // Counting sort by source: existing rows first, then the pending fan-outs in the order added.
    const size_t slot_count = m_elements.size();
    std::vector<uint32_t> begin(slot_count + 1, 0);
    for (size_t gid = 0; gid < slot_count; ++gid) begin[gid + 1] = m_elements[gid].m_fanout_count;
    for (const auto& [from, to] : m_pending_fanouts) ++begin[from + 1];
    for (size_t gid = 0; gid < slot_count; ++gid) begin[gid + 1] += begin[gid];
    if (begin[slot_count] >= UINT32_MAX) throw std::length_error("too many fan-outs in one die");

    std::vector<DEV_GLOBAL_ID> fanouts(begin[slot_count]);
    std::vector<uint32_t> fill(begin.begin(), begin.end() - 1);
    for (size_t gid = 0; gid < slot_count; ++gid) {
        const DYGR_ROUTE_ELEMENT& element = m_elements[gid];
        for (uint32_t i = 0; i < element.m_fanout_count; ++i)
            fanouts[fill[gid]++] = m_fanouts[element.m_fanout_begin + i];
    }
    for (const auto& [from, to] : m_pending_fanouts) fanouts[fill[from]++] = to;
    for (size_t gid = 0; gid < slot_count; ++gid) {
        m_elements[gid].m_fanout_begin = begin[gid];
        m_elements[gid].m_fanout_count = begin[gid + 1] - begin[gid];
    }
    m_fanouts = std::move(fanouts);
    m_pending_fanouts.clear();
    m_pending_fanouts.shrink_to_fit();
}
