// A gid provider from a table, for tests and hand-made fixtures: each gid gets a name and coordinates.
// A gid missing from the table is named by its number, at (0, 0, 0).
#pragma once

#include "platform/fpp/pcc_gid_info.h"

#include <unordered_map>

class PCC_GID_INFO_TABLE : public PCC_GID_INFO {
public:
    PCC_GID_INFO_TABLE& add(DEV_GLOBAL_ID gid, const std::string& name, int x = 0, int y = 0, int z = 0) {
        m_entries[gid] = ENTRY{name, PCC_GID_COORDINATES{x, y, z}};
        return *this;
    }
    std::string name_of(DEV_GLOBAL_ID gid) const override {
        auto it = m_entries.find(gid);
        return it == m_entries.end() ? std::to_string(gid) : it->second.name;
    }
    PCC_GID_COORDINATES coordinates_of(DEV_GLOBAL_ID gid) const override {
        auto it = m_entries.find(gid);
        return it == m_entries.end() ? PCC_GID_COORDINATES{} : it->second.at;
    }

private:
    struct ENTRY {
        std::string name;
        PCC_GID_COORDINATES at;
    };
    std::unordered_map<DEV_GLOBAL_ID, ENTRY> m_entries;
};
