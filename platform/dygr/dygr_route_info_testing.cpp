/*
 * Fills the routing tables of a die: RE records, fan-outs, settings and input port REs. An RE has
 * to be declared before its z or its outgoing fan-outs are set, while settings and port entries
 * are stored without that check. A fan-out either extends the row at the end of the shared array
 * or joins a queue that the next record lookup merges.
 */
#include "platform/dygr/dygr_route_info_testing.h"

#include "platform/mem/mem_huge_pages.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

struct DYGR_ROUTE_INFO_TESTING {
    static auto& elements(DYGR_ROUTE_INFO& info) { return info.m_elements; }
    static auto& fanouts(DYGR_ROUTE_INFO& info) { return info.m_fanouts; }
    static auto& pending_fanouts(DYGR_ROUTE_INFO& info) { return info.m_pending_fanouts; }
    static auto& re_count(DYGR_ROUTE_INFO& info) { return info.m_re_count; }
    static auto& settings(DYGR_ROUTE_INFO& info) { return info.m_settings; }
    static auto& iport_elements(DYGR_ROUTE_INFO& info) { return info.m_iport_elements; }
    // The table also has slots for gids that were never declared; a non-null info pointer is what
    // marks a slot as an RE.
    static bool is_route_element(const DYGR_ROUTE_ELEMENT& element) { return element.m_info != nullptr; }
    static void declare(DYGR_ROUTE_ELEMENT& element, const DYGR_ROUTE_INFO* info, int x, int y,
                        DEV_GLOBAL_ID blc_block_gid, uint32_t fanout_begin) {
        element.m_info = info;
        element.m_x = static_cast<int16_t>(x);
        element.m_y = static_cast<int16_t>(y);
        element.m_blc_block_gid = blc_block_gid;
        element.m_fanout_begin = fanout_begin;
        element.m_fanout_count = 0;
    }
    static void set_z(DYGR_ROUTE_ELEMENT& element, int z) { element.m_z = static_cast<int16_t>(z); }
    // An empty row can start anywhere, at the end as well.
    static bool row_ends_at(const DYGR_ROUTE_ELEMENT& element, size_t end) {
        // With an array end of 10, a row that starts at 7 with 3 entries ends there and can grow;
        // one that starts at 4 with 3 entries cannot, as its next position belongs to another row.
        return element.m_fanout_count == 0 || element.m_fanout_begin + element.m_fanout_count == end;
    }
    static void append_to_last_row(DYGR_ROUTE_ELEMENT& element, uint32_t end) {
        // Other rows may have grown since this RE was declared, so an empty row is first moved to
        // the current end. The caller must then push the target at exactly that position.
        if (element.m_fanout_count == 0) element.m_fanout_begin = end;
        ++element.m_fanout_count;
    }
};

namespace {
using ACCESS = DYGR_ROUTE_INFO_TESTING;
}  // namespace

void dygr_route_info_add_route_element(DYGR_ROUTE_INFO& info, DEV_GLOBAL_ID gid, int x, int y,
                                       DEV_GLOBAL_ID blc_block_gid) {
    auto& elements = ACCESS::elements(info);
    if (gid == DEV_ILLEGAL_GLOBAL_ID) throw std::invalid_argument("route element with the illegal gid");
    if (gid >= elements.size()) {
        // Slots of gids that are no REs stay empty; grow geometrically so that a die built
        // one RE at a time costs amortised constant time per RE.
        if (gid >= elements.capacity()) elements.reserve(std::max<size_t>(gid + 1, elements.capacity() * 2));
        elements.resize(gid + 1);
    }
    // The reference is taken after the resize, which may move all the records. For the same
    // reason, record pointers obtained earlier do not survive the adding of a higher gid.
    DYGR_ROUTE_ELEMENT& element = elements[gid];
    if (ACCESS::is_route_element(element))
        throw std::invalid_argument("route element " + std::to_string(gid) + " added twice");
    ACCESS::declare(element, &info, x, y, blc_block_gid, static_cast<uint32_t>(ACCESS::fanouts(info).size()));
    // This counts declared REs, whereas the table size also includes the unused slots between
    // their gids.
    ++ACCESS::re_count(info);
}

void dygr_route_info_set_route_element_z(DYGR_ROUTE_INFO& info, DEV_GLOBAL_ID gid, int z) {
    auto& elements = ACCESS::elements(info);
    if (gid >= elements.size() || !ACCESS::is_route_element(elements[gid]))
        throw std::invalid_argument("z of " + std::to_string(gid) + ", which is no route element");
    ACCESS::set_z(elements[gid], z);
}

void dygr_route_info_add_fanout(DYGR_ROUTE_INFO& info, DEV_GLOBAL_ID from_gid, DEV_GLOBAL_ID to_gid) {
    auto& elements = ACCESS::elements(info);
    // Only the source is checked, so a target may be declared later than the fan-out that leads to
    // it.
    if (from_gid >= elements.size() || !ACCESS::is_route_element(elements[from_gid]))
        throw std::invalid_argument("fan-out from " + std::to_string(from_gid) + ", which is no route element");
    // The row of the source connected last ends the compressed rows and grows in place: a generator
    // that connects one source after the other builds the rows without a merge.
    auto& fanouts = ACCESS::fanouts(info);
    auto& pending = ACCESS::pending_fanouts(info);
    DYGR_ROUTE_ELEMENT& element = elements[from_gid];
    // The queue must be empty, or a new fan-out could get ahead of one from the same source that
    // is still waiting. After 1 to 5, 2 to 6 and 1 to 7, the last is queued because row 2 now ends
    // the array; a following 2 to 8 is queued as well. A full array also sends fan-outs to the
    // queue, where the merge throws.
    if (pending.empty() && fanouts.size() < UINT32_MAX && ACCESS::row_ends_at(element, fanouts.size())) {
        ACCESS::append_to_last_row(element, static_cast<uint32_t>(fanouts.size()));
        fanouts.push_back(to_gid);
        return;
    }
    pending.emplace_back(from_gid, to_gid);
}

void dygr_route_info_reserve(DYGR_ROUTE_INFO& info, uint32_t gid_count, uint64_t fanout_count) {
    ACCESS::elements(info).reserve(gid_count);
    // The reservation serves rows that grow in place; a merge swaps in a new array sized for its
    // contents, and this capacity goes with the old one.
    ACCESS::fanouts(info).reserve(fanout_count);
    mem_offer_huge_pages(ACCESS::elements(info));
    mem_offer_huge_pages(ACCESS::fanouts(info));
}

void dygr_route_info_set_route_element_setting(DYGR_ROUTE_INFO& info, DEV_GLOBAL_ID gid, int type,
                                               std::string setting_name) {
    // Only REs given a setting take an entry in this map, and setting one again replaces both type
    // and name.
    ACCESS::settings(info)[gid] = {type, std::move(setting_name)};
}

void dygr_route_info_set_iport_route_element(DYGR_ROUTE_INFO& info, int location, DB_INPUT_PORT_TYPE port_type,
                                             uint16_t port_index, DEV_GLOBAL_ID gid) {
    // The key is the exact triple of location, port type and bit index, so each bit of a port
    // needs its own call; a repeated triple replaces the RE.
    ACCESS::iport_elements(info)[{location, port_type, port_index}] = gid;
}
