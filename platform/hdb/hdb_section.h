// Sections of the user's settings as the assignment database holds them: the flow's settings are a
// root section whose sub-sections hold assignment containers. The stand-in's root has one
// sub-section, the global section (kind 21, the empty name), which holds the global assignments of
// ACF_MANAGER.
//
//   const HDB_SECTION* global = PFLOW_ENV::get()->settings_section()->find_section(21, "");
//   const HDB_ASSIGNMENT* a = global ? global->find_assignment(variable) : nullptr;
#pragma once

#include "platform/hdb/hdb_assignment.h"

#include <string>

class HDB_ASGN_CONTAINER {
public:
    virtual ~HDB_ASGN_CONTAINER() = default;
    // The container's assignment of the variable; null when it has none.
    virtual const HDB_ASSIGNMENT* find_assignment(ACF_VARIABLE_TYPE_ENUM variable) const = 0;
};

class HDB_SECTION : public HDB_ASGN_CONTAINER {
public:
    static constexpr int GLOBAL_SECTION_KIND = 21;

    // The root section of the flow's settings.
    static const HDB_SECTION* settings_root();

    // The sub-section of that kind and name; null when there is none.
    const HDB_SECTION* find_section(int kind, const std::string& name) const;
    const HDB_ASSIGNMENT* find_assignment(ACF_VARIABLE_TYPE_ENUM variable) const override;

private:
    explicit HDB_SECTION(bool global) : m_global(global) {}
    bool m_global;
};
