/*
 * Interns pairs of namespace and name in one process-wide table and reads them back by id. A hash
 * index leads from a pair to its id, and a deque leads from the id to the stored name. Entries are
 * only ever appended, so an id keeps its meaning and the text behind cname stays in place while
 * the table lives.
 */
#include "platform/vsym/vsym.h"

#include <deque>
#include <string_view>
#include <unordered_map>

namespace {

struct ENTRY {
    std::string name;
    int name_space;
};

// Keyed by (namespace, name); look-ups hash a view and allocate nothing.
struct KEY_VIEW {
    int name_space;
    std::string_view name;
};

struct KEY {
    int name_space;
    std::string name;
};

// Both this and KEY_EQUAL must declare is_transparent, or find would not accept a KEY_VIEW.
struct KEY_HASH {
    using is_transparent = void;
    size_t operator()(const KEY_VIEW& k) const noexcept {
        return std::hash<std::string_view>()(k.name) * 31 + static_cast<size_t>(k.name_space);
    }
    // Goes through the view's hash, because a stored key and a view of the same pair must hash
    // alike for look-ups to find it.
    size_t operator()(const KEY& k) const noexcept { return (*this)(KEY_VIEW{k.name_space, k.name}); }
};

struct KEY_EQUAL {
    using is_transparent = void;
    static KEY_VIEW view(const KEY& k) { return {k.name_space, k.name}; }
    static KEY_VIEW view(const KEY_VIEW& k) { return k; }
    template <typename A, typename B> bool operator()(const A& a, const B& b) const noexcept {
        return view(a).name_space == view(b).name_space && view(a).name == view(b).name;
    }
};

struct TABLE {
    std::deque<ENTRY> entries;  // index id - 1; a deque keeps names in place
    std::unordered_map<KEY, uint32_t, KEY_HASH, KEY_EQUAL> ids;

    // Id 1 is entries[0]. Id 0 and ids past the end give null, which cname turns into "" and
    // get_namespace into -1.
    const ENTRY* entry(uint32_t id) const { return id == 0 || id > entries.size() ? nullptr : &entries[id - 1]; }
};

TABLE& table() {
    static TABLE t;
    return t;
}

}  // namespace

VSYM VSYM::get(const char* name, int name_space) {
    // A null name is looked up as the empty name, here and in use. A miss adds nothing to the
    // table.
    const KEY_VIEW key{name_space, name != nullptr ? std::string_view(name) : std::string_view()};
    auto it = table().ids.find(key);
    return it == table().ids.end() ? VSYM() : from_id(it->second);
}

VSYM VSYM::use(const char* name, int name_space) {
    const KEY_VIEW key{name_space, name != nullptr ? std::string_view(name) : std::string_view()};
    if (auto it = table().ids.find(key); it != table().ids.end()) return from_id(it->second);
    table().entries.push_back({std::string(key.name), name_space});
    // Taken after the append, so the first symbol gets id 1 and 0 stays free for the null symbol.
    const auto id = static_cast<uint32_t>(table().entries.size());
    table().ids.emplace(KEY{name_space, std::string(key.name)}, id);
    return from_id(id);
}

const char* VSYM::cname() const {
    const ENTRY* e = table().entry(m_id);
    return e == nullptr ? "" : e->name.c_str();
}

int VSYM::get_namespace() const {
    const ENTRY* e = table().entry(m_id);
    return e == nullptr ? -1 : e->name_space;
}

// The null symbol reads "namespace -1::".
std::string VSYM::full_name() const { return vsym_namespace_name(get_namespace()) + "::" + cname(); }

std::string vsym_namespace_name(int name_space) {
    switch (name_space) {
    case VSYM_NAMESPACE_GENERAL:
        return "GENERAL";
    case VSYM_NAMESPACE_FPP:
        return "FPP";
    case VSYM_NAMESPACE_DEV_ELEMENT:
        return "DEV_ELEMENT";
    case DB_INPUT_PORT_TYPE_NAMESPACE:
        return "DB_INPUT_PORT_TYPE";
    case DB_OUTPUT_PORT_TYPE_NAMESPACE:
        return "DB_OUTPUT_PORT_TYPE";
    case CDB_ATOM_TYPE_NAMESPACE:
        return "CDB_ATOM_TYPE";
    default:
        return "namespace " + std::to_string(name_space);
    }
}
