// One block instance of the design-intent database: the name the device's designers gave it, and
// its intent, which names the instances it is made of.
#pragma once

#include "platform/vsym/vsym.h"

#include <string>
#include <vector>

class DBCM_INTENT {
public:
    explicit DBCM_INTENT(const std::vector<std::string>& child_names) {
        for (const std::string& name : child_names)
            m_child_instance_names.push_back(VSYM::use(name.c_str(), VSYM_NAMESPACE_GENERAL));
    }

    // The names of the child instances, in the designers' order, as interned symbols.
    const std::vector<VSYM>& get_child_instance_names() const { return m_child_instance_names; }

private:
    std::vector<VSYM> m_child_instance_names;
};

class DBCM_INTENT_INSTANCE {
public:
    explicit DBCM_INTENT_INSTANCE(const std::string& name, const std::vector<std::string>& child_names = {})
        : m_name(VSYM::use(name.c_str(), VSYM_NAMESPACE_GENERAL)), m_intent(child_names) {}

    // The instance name as an interned symbol.
    VSYM get_name() const { return m_name; }
    // Never null.
    const DBCM_INTENT* get_intent() const { return &m_intent; }

private:
    VSYM m_name;
    DBCM_INTENT m_intent;
};
