// The routing elements of a die: fan-outs, grid positions and the BLC placement block
// each RE belongs to. Storage is flat: one record per gid and one fan-out array in
// compressed-sparse-row order, so a die of millions of REs stays compact. Built through
// dygr_route_info_testing.h.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/dygr/dygr_route_element.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class DYGR_ROUTE_INFO {
public:
    DYGR_ROUTE_INFO() = default;
    DYGR_ROUTE_INFO(const DYGR_ROUTE_INFO&) = delete;
    DYGR_ROUTE_INFO& operator=(const DYGR_ROUTE_INFO&) = delete;

    // The RE of a gid, or null when the gid is no routing element.
    const DYGR_ROUTE_ELEMENT* get_route_element(DEV_GLOBAL_ID gid) const;
    bool has_route_element(DEV_GLOBAL_ID gid) const { return get_route_element(gid) != nullptr; }
    // The BLC placement block of an RE; DEV_ILLEGAL_GLOBAL_ID when it has none.
    DEV_GLOBAL_ID get_blc_place_block_gid(DEV_GLOBAL_ID re_gid) const;
    uint32_t get_route_element_count() const { return m_re_count; }
    // The gid of an RE of this route information; DEV_ILLEGAL_GLOBAL_ID for null.
    DEV_GLOBAL_ID get_global_id(const DYGR_ROUTE_ELEMENT* element) const;
    // The type of a configurable RE (a multiplexer or one of its settings) and its setting's name;
    // false for an RE that has none.
    bool get_route_element_type_and_setting(const DYGR_ROUTE_ELEMENT* element, int* type,
                                            std::string* setting_name) const;
    // The RE of an input port bit of the block at a location; DEV_ILLEGAL_GLOBAL_ID when none.
    DEV_GLOBAL_ID get_iport_route_element(int location, DB_INPUT_PORT_TYPE port_type, uint16_t port_index) const;
    uint64_t get_fanout_count() const;

private:
    friend class DYGR_ROUTE_ELEMENT;
    friend struct DYGR_ROUTE_INFO_TESTING;  // its builders (dygr_route_info_testing.h)
    // Folds the fan-outs added since the last query into the compressed rows.
    void merge_pending_fanouts() const;

    mutable std::vector<DYGR_ROUTE_ELEMENT> m_elements;  // indexed by gid
    mutable std::vector<DEV_GLOBAL_ID> m_fanouts;
    mutable std::vector<std::pair<DEV_GLOBAL_ID, DEV_GLOBAL_ID>> m_pending_fanouts;
    uint32_t m_re_count = 0;
    std::map<DEV_GLOBAL_ID, std::pair<int, std::string>> m_settings;
    std::map<std::tuple<int, uint32_t, uint16_t>, DEV_GLOBAL_ID> m_iport_elements;
};
