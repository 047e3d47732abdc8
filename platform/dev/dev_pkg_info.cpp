/*
 * Every query here first resolves its pin id or net name to a record through pin() or net(), then
 * looks the datum number up in one of that record's maps. A miss at either step ends in the same
 * fallback value, so callers need no check beforehand. Queries that return a reference give out
 * either the stored value or a function-local static empty one, so no reference to a temporary
 * escapes.
 */
#include "platform/dev/dev_pkg_info.h"

namespace {

// The result refers into the map or to the fallback itself. A temporary passed as fallback lives
// only to the end of the calling expression, which is why the string and list queries pass a
// static.
template <typename MAP, typename VALUE> const VALUE& find_or(const MAP& map, int key, const VALUE& fallback) {
    auto it = map.find(key);
    return it != map.end() ? it->second : fallback;
}

}  // namespace

// The range check must come before the cast, which would turn a negative id into a huge index.
// With 3 pins, ids 0 to 2 give a record, and -1 or 3 give null.
const DEV_PKG_INFO::PIN* DEV_PKG_INFO::pin(int pin_id) const {
    if (pin_id < 0 || pin_id >= get_number_of_pins()) return nullptr;
    return &m_pins[static_cast<size_t>(pin_id)];
}

const DEV_PKG_INFO::NET* DEV_PKG_INFO::net(const std::string& name) const {
    auto it = m_nets.find(name);
    return it != m_nets.end() ? &it->second : nullptr;
}

int DEV_PKG_INFO::get_pin_id_by_string(const std::string& pin_name) const {
    auto it = m_pin_ids.find(pin_name);
    return it != m_pin_ids.end() ? it->second : -1;
}

bool DEV_PKG_INFO::get_pin_bool_data(int pin_id, DEV_PIN_BOOL_DATA_ENUM datum) const {
    const PIN* p = pin(pin_id);
    return p != nullptr && find_or(p->bools, datum, false);
}

// Tells a stored false from a missing datum, which get_pin_bool_data reads alike.
bool DEV_PKG_INFO::is_valid_pin_bool_enum(int pin_id, DEV_PIN_BOOL_DATA_ENUM datum) const {
    const PIN* p = pin(pin_id);
    return p != nullptr && p->bools.count(datum) != 0;
}

bool DEV_PKG_INFO::is_valid_pin_string_enum(int pin_id, DEV_PIN_STRING_DATA_ENUM datum) const {
    const PIN* p = pin(pin_id);
    return p != nullptr && p->strings.count(datum) != 0;
}

int DEV_PKG_INFO::get_pin_int_data(int pin_id, DEV_PIN_INT_DATA_ENUM datum) const {
    const PIN* p = pin(pin_id);
    return p != nullptr ? find_or(p->ints, datum, 0) : 0;
}

const std::string& DEV_PKG_INFO::get_pin_string_data(int pin_id, DEV_PIN_STRING_DATA_ENUM datum) const {
    static const std::string empty;
    const PIN* p = pin(pin_id);
    return p != nullptr ? find_or(p->strings, datum, empty) : empty;
}

const std::vector<int>& DEV_PKG_INFO::get_list_of_pad_ids(int pin_id) const {
    static const std::vector<int> none;
    const PIN* p = pin(pin_id);
    return p != nullptr ? p->pad_ids : none;
}

const std::string& DEV_PKG_INFO::get_pkg_net_string_data(const std::string& name,
                                                         DEV_PKG_NET_STRING_DATA_ENUM datum) const {
    static const std::string empty;
    const NET* n = net(name);
    return n != nullptr ? find_or(n->strings, datum, empty) : empty;
}

const std::vector<std::string>&
DEV_PKG_INFO::get_pkg_net_vec_string_data(const std::string& name, DEV_PKG_NET_VEC_STRING_DATA_ENUM datum) const {
    static const std::vector<std::string> empty;
    const NET* n = net(name);
    return n != nullptr ? find_or(n->string_lists, datum, empty) : empty;
}

const DEV_PKG_INFO::STRING_TABLE&
DEV_PKG_INFO::get_pkg_net_2d_string_data(const std::string& name, DEV_PKG_NET_2D_STRING_DATA_ENUM datum) const {
    static const STRING_TABLE empty;
    const NET* n = net(name);
    return n != nullptr ? find_or(n->string_tables, datum, empty) : empty;
}
