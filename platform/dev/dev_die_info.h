// The die of the part: the global ids (gids) of its routing elements and placement
// blocks with their element descriptions, per-gid names, string and boolean data and enabled state,
// the information kinds loaded so far, and the die's device graph.
// Gids are dense: the die hands them out in order, one element type per gid.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/dev/dev_location.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class DEV_BASIC_INFO;
class DEV_ELEMENT_DESC;
class DYGR_DIE_INFO;

class DEV_DIE_INFO {
public:
    // Information kinds that are loaded on demand.
    static constexpr int ROUTE_INFO_KIND = 2;

    // The element descriptions come from the part's basic information (borrowed).
    explicit DEV_DIE_INFO(const DEV_BASIC_INFO* basic_info);
    virtual ~DEV_DIE_INFO();
    DEV_DIE_INFO(const DEV_DIE_INFO&) = delete;
    DEV_DIE_INFO& operator=(const DEV_DIE_INFO&) = delete;

    // The element description of a gid; null when the gid has none.
    const DEV_ELEMENT_DESC* get_element_desc(DEV_GLOBAL_ID gid) const;
    // The gids of an element description, in the die's order (empty for null).
    const std::vector<DEV_GLOBAL_ID>& get_global_ids(const DEV_ELEMENT_DESC* element_desc) const;
    bool is_valid_string_enum(DEV_GLOBAL_ID gid, int datum) const;
    // A string datum of a gid; empty when it has none.
    const std::string& get_string_data(DEV_GLOBAL_ID gid, int datum) const;
    bool is_valid_bool_enum(DEV_GLOBAL_ID gid, int datum) const;
    // A boolean datum of a gid; false when it has none.
    bool get_bool_data(DEV_GLOBAL_ID gid, int datum) const;
    bool is_global_id_enabled(DEV_GLOBAL_ID gid) const;
    // The name of a gid: the one the die was given, else "<element>_<gid>".
    std::string get_name(DEV_GLOBAL_ID gid) const;
    // The device location of a gid (every coordinate 0 when it was given none).
    DEV_LOCATION get_location(DEV_GLOBAL_ID gid) const;
    uint32_t get_global_id_count() const { return static_cast<uint32_t>(m_gid_elements.size()); }

    DYGR_DIE_INFO* get_dygr_die_info() const { return m_dygr_die_info.get(); }

    bool is_info_loaded(int kind) const;
    // Loads an information kind; true when it is (or already was) loaded.
    bool load_info(int kind, const char* options);

private:
    friend struct DEV_DIE_INFO_TESTING;  // its builders (dev_die_info_testing.h)
    static uint64_t string_key(DEV_GLOBAL_ID gid, int datum) { return (uint64_t{gid} << 32) | uint32_t(datum); }

    const DEV_BASIC_INFO* m_basic_info;
    std::vector<uint16_t> m_gid_elements;                    // indexed by gid
    std::vector<std::vector<DEV_GLOBAL_ID>> m_element_gids;  // indexed by element
    std::vector<bool> m_disabled;                            // indexed by gid; short means enabled
    std::unordered_map<DEV_GLOBAL_ID, std::string> m_names;
    std::unordered_map<uint64_t, std::string> m_strings;
    std::unordered_map<uint64_t, bool> m_bools;
    std::unordered_map<DEV_GLOBAL_ID, DEV_LOCATION> m_locations;
    uint32_t m_loaded_kinds = 0;
    bool m_info_loadable = true;
    std::unique_ptr<DYGR_DIE_INFO> m_dygr_die_info;
};
