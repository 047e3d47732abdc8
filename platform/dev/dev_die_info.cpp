/*
 * Answers questions about gids from two kinds of store. Element numbers, disabled flags and gid
 * lists are vectors, so an index is checked against their size before use; names, data and
 * locations are hash maps, where a missing entry leads to a fallback value. Element descriptions
 * are fetched from the borrowed basic information, which must outlive the die. Loading an
 * information kind sets one bit in a mask, which is_info_loaded reads.
 */
#include "platform/dev/dev_die_info.h"

#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/dygr/dygr_die_info.h"

#include <fmt/format.h>

DEV_DIE_INFO::DEV_DIE_INFO(const DEV_BASIC_INFO* basic_info)
    : m_basic_info(basic_info), m_dygr_die_info(std::make_unique<DYGR_DIE_INFO>()) {}

DEV_DIE_INFO::~DEV_DIE_INFO() = default;

const DEV_ELEMENT_DESC* DEV_DIE_INFO::get_element_desc(DEV_GLOBAL_ID gid) const {
    if (gid >= m_gid_elements.size() || m_basic_info == nullptr) return nullptr;
    const uint16_t element = m_gid_elements[gid];
    // Element 0 marks a gid without an element, so it is not looked up.
    return element == 0 ? nullptr : m_basic_info->get_element_by_enum(static_cast<DEV_ELEMENT_ENUM>(element));
}

const std::vector<DEV_GLOBAL_ID>& DEV_DIE_INFO::get_global_ids(const DEV_ELEMENT_DESC* element_desc) const {
    // The method returns a reference, so the empty answer has to be an object that outlives the
    // call.
    static const std::vector<DEV_GLOBAL_ID> none;
    if (element_desc == nullptr) return none;
    const size_t value = element_desc->get_element_enum();
    return value < m_element_gids.size() ? m_element_gids[value] : none;
}

bool DEV_DIE_INFO::is_valid_string_enum(DEV_GLOBAL_ID gid, int datum) const {
    // The key holds the gid in its upper 32 bits and the datum in its lower 32: gid 2 with datum 5
    // gives 0x200000005.
    return m_strings.count(string_key(gid, datum)) != 0;
}

const std::string& DEV_DIE_INFO::get_string_data(DEV_GLOBAL_ID gid, int datum) const {
    static const std::string none;
    auto it = m_strings.find(string_key(gid, datum));
    return it == m_strings.end() ? none : it->second;
}

bool DEV_DIE_INFO::is_valid_bool_enum(DEV_GLOBAL_ID gid, int datum) const {
    return m_bools.count(string_key(gid, datum)) != 0;
}

bool DEV_DIE_INFO::get_bool_data(DEV_GLOBAL_ID gid, int datum) const {
    auto it = m_bools.find(string_key(gid, datum));
    // A stored false and a missing datum look the same here; is_valid_bool_enum tells them apart.
    return it != m_bools.end() && it->second;
}

bool DEV_DIE_INFO::is_global_id_enabled(DEV_GLOBAL_ID gid) const {
    if (gid >= m_gid_elements.size()) return false;
    return gid >= m_disabled.size() || !m_disabled[gid];
}

std::string DEV_DIE_INFO::get_name(DEV_GLOBAL_ID gid) const {
    auto it = m_names.find(gid);
    if (it != m_names.end()) return it->second;
    // A nameless gid beyond the table gets element 0, so gid 7 becomes "E0_7".
    const unsigned element = gid < m_gid_elements.size() ? m_gid_elements[gid] : 0;
    return fmt::format("E{}_{}", element, gid);
}

bool DEV_DIE_INFO::is_info_loaded(int kind) const {
    // The range is tested before the shift, because shifting a 32-bit value by a negative count or
    // by 32 or more is undefined.
    return kind >= 0 && kind < 32 && (m_loaded_kinds & (1u << kind)) != 0;
}

bool DEV_DIE_INFO::load_info(int kind, const char* /*options*/) {
    if (kind < 0 || kind >= 32) return false;
    // When loading is switched off, a new kind stays unloaded and gives false, while a kind loaded
    // earlier still gives true.
    if (!is_info_loaded(kind) && m_info_loadable) m_loaded_kinds |= 1u << kind;
    return is_info_loaded(kind);
}

DEV_LOCATION DEV_DIE_INFO::get_location(DEV_GLOBAL_ID gid) const {
    auto it = m_locations.find(gid);
    return it != m_locations.end() ? it->second : DEV_LOCATION();
}
