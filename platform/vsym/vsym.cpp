#include "platform/vsym/vsym.h"

#include <deque>
#include <string_view>
#include <unordered_map>

namespace {

struct ENTRY {
    std::string name;
    int name_space;
};

struct TABLE {
    std::deque<ENTRY> entries;  // index id - 1; a deque keeps names in place
    std::unordered_map<std::string, uint32_t> ids;  // key: namespace, '\0', name

    static std::string key(std::string_view name, int name_space) {
        std::string k = std::to_string(name_space);
        k.push_back('\0');
        k.append(name);
        return k;
    }
};

TABLE& table() {
    static TABLE t;
    return t;
}

}  // namespace

VSYM VSYM::get(const char* name, int name_space) {
    auto it = table().ids.find(TABLE::key(name != nullptr ? name : "", name_space));
    return it == table().ids.end() ? VSYM() : from_id(it->second);
}

VSYM VSYM::use(const char* name, int name_space) {
    const std::string_view text = name != nullptr ? name : "";
    auto [it, inserted] = table().ids.try_emplace(TABLE::key(text, name_space), 0);
    if (inserted) {
        table().entries.push_back({std::string(text), name_space});
        it->second = static_cast<uint32_t>(table().entries.size());
    }
    return from_id(it->second);
}

const char* VSYM::cname() const { return m_id == 0 ? "" : table().entries[m_id - 1].name.c_str(); }

int VSYM::get_namespace() const { return m_id == 0 ? -1 : table().entries[m_id - 1].name_space; }

std::string VSYM::full_name() const { return vsym_namespace_name(get_namespace()) + "::" + cname(); }

std::string vsym_namespace_name(int name_space) {
    switch (name_space) {
    case VSYM_NAMESPACE_GENERAL: return "GENERAL";
    case VSYM_NAMESPACE_FPP: return "FPP";
    case VSYM_NAMESPACE_DEV_ELEMENT: return "DEV_ELEMENT";
    case DB_INPUT_PORT_TYPE_NAMESPACE: return "DB_INPUT_PORT_TYPE";
    case DB_OUTPUT_PORT_TYPE_NAMESPACE: return "DB_OUTPUT_PORT_TYPE";
    default: return "namespace " + std::to_string(name_space);
    }
}
