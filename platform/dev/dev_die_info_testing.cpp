/*
 * Fills a die's tables from outside its class. The free functions reach the members through
 * DEV_DIE_INFO_TESTING, whose accessors hand out references, so a write lands in the die itself.
 * Gids come from dev_die_info_add_global_id, and a gid must have been added there before it can be
 * enabled or disabled.
 */
#include "platform/dev/dev_die_info_testing.h"

#include "platform/mem/mem_huge_pages.h"

#include <stdexcept>

// DEV_LOCATION names this struct as a friend, so it has to keep its name and stay outside the
// unnamed namespace, or the access to m_coordinates stops compiling.
struct DEV_DIE_INFO_TESTING {
    static auto& gid_elements(DEV_DIE_INFO& die) { return die.m_gid_elements; }
    static auto& element_gids(DEV_DIE_INFO& die) { return die.m_element_gids; }
    static auto& disabled(DEV_DIE_INFO& die) { return die.m_disabled; }
    static auto& names(DEV_DIE_INFO& die) { return die.m_names; }
    static auto& strings(DEV_DIE_INFO& die) { return die.m_strings; }
    static auto& bools(DEV_DIE_INFO& die) { return die.m_bools; }
    static auto& locations(DEV_DIE_INFO& die) { return die.m_locations; }
    static auto& coordinates(DEV_LOCATION& location) { return location.m_coordinates; }
    static auto& loaded_kinds(DEV_DIE_INFO& die) { return die.m_loaded_kinds; }
    static auto& info_loadable(DEV_DIE_INFO& die) { return die.m_info_loadable; }
    static uint64_t string_key(DEV_GLOBAL_ID gid, int datum) { return DEV_DIE_INFO::string_key(gid, datum); }
};

namespace {
using ACCESS = DEV_DIE_INFO_TESTING;
}

DEV_GLOBAL_ID dev_die_info_add_global_id(DEV_DIE_INFO& die, DEV_ELEMENT_ENUM element) {
    auto& gid_elements = ACCESS::gid_elements(die);
    auto& element_gids = ACCESS::element_gids(die);
    // The current size is the next gid, so this stops before the illegal value would be given out,
    // and before either table changes.
    if (gid_elements.size() >= DEV_ILLEGAL_GLOBAL_ID) throw std::length_error("the die has no gid left");
    const auto gid = static_cast<DEV_GLOBAL_ID>(gid_elements.size());
    gid_elements.push_back(element);
    const size_t value = element;
    // Element 0 names no element: such a gid is still taken, but no per-element list holds it.
    if (value != 0) {
        // The lists are indexed by element value. With 3 lists, adding element 5 grows the table
        // to 6 and leaves lists 3 and 4 empty.
        if (value >= element_gids.size()) element_gids.resize(value + 1);
        element_gids[value].push_back(gid);
    }
    return gid;
}

void dev_die_info_reserve(DEV_DIE_INFO& die, uint32_t gid_count) {
    ACCESS::gid_elements(die).reserve(gid_count);
    mem_offer_huge_pages(ACCESS::gid_elements(die));
}

void dev_die_info_set_global_id_enabled(DEV_DIE_INFO& die, DEV_GLOBAL_ID gid, bool enabled) {
    auto& disabled = ACCESS::disabled(die);
    if (gid >= ACCESS::gid_elements(die).size()) throw std::invalid_argument("no such gid");
    // The flags reach only as far as some gid needed, and a gid past their end has no disabled
    // mark. Enabling it therefore changes nothing, while disabling gid 7 on an empty table makes 8
    // flags, the first 7 false.
    if (gid >= disabled.size()) {
        if (enabled) return;
        disabled.resize(gid + 1, false);
    }
    disabled[gid] = !enabled;
}

void dev_die_info_set_name(DEV_DIE_INFO& die, DEV_GLOBAL_ID gid, std::string name) {
    ACCESS::names(die)[gid] = std::move(name);
}

void dev_die_info_set_string_data(DEV_DIE_INFO& die, DEV_GLOBAL_ID gid, int datum, std::string value) {
    ACCESS::strings(die)[ACCESS::string_key(gid, datum)] = std::move(value);
}

void dev_die_info_set_bool_data(DEV_DIE_INFO& die, DEV_GLOBAL_ID gid, int datum, bool value) {
    ACCESS::bools(die)[ACCESS::string_key(gid, datum)] = value;
}

void dev_die_info_set_location_coordinate(DEV_DIE_INFO& die, DEV_GLOBAL_ID gid, int coordinate, int value) {
    // Checked before the gid is looked up, so an ignored coordinate leaves the locations
    // untouched.
    if (coordinate < 0 || coordinate >= DEV_LOCATION::COORDINATE_COUNT) return;
    ACCESS::coordinates(ACCESS::locations(die)[gid])[static_cast<size_t>(coordinate)] = value;
}

void dev_die_info_set_info_loadable(DEV_DIE_INFO& die, bool loadable) { ACCESS::info_loadable(die) = loadable; }

void dev_die_info_set_info_loaded(DEV_DIE_INFO& die, int kind, bool loaded) {
    // Each kind is one bit of the mask, kind 3 being 0x8; shifting a 32-bit 1u by 32 or more, or
    // by a negative count, is undefined.
    if (kind < 0 || kind >= 32) throw std::invalid_argument("information kind out of range");
    if (loaded)
        ACCESS::loaded_kinds(die) |= 1u << kind;
    else
        ACCESS::loaded_kinds(die) &= ~(1u << kind);
}
