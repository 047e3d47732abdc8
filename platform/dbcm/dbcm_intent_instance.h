// One block instance of the design-intent database: the name the device's designers gave it.
#pragma once

#include "platform/vsym/vsym.h"

#include <string>

class DBCM_INTENT_INSTANCE {
public:
    explicit DBCM_INTENT_INSTANCE(const std::string& name) : m_name(VSYM::use(name.c_str(), VSYM_NAMESPACE_GENERAL)) {}

    // The instance name as an interned symbol.
    VSYM get_name() const { return m_name; }

private:
    VSYM m_name;
};
