// Naming the values of an enumeration in its translator (vtl_enum_translator.h), for the tests and
// synthetic designs. A template, so the access struct lives here rather than in a .cpp.
#pragma once

#include "platform/vtl/vtl_enum_translator.h"

#include <string>
#include <utility>

template <typename ENUM> struct VTL_ENUM_TRANSLATOR_TESTING {
    static auto& names(VTL_ENUM_TRANSLATOR<ENUM>& translator) { return translator.m_names; }
};

// Names (or renames) a value.
template <typename ENUM> void vtl_enum_translator_set_string(ENUM value, std::string name) {
    VTL_ENUM_TRANSLATOR_TESTING<ENUM>::names(VTL_ENUM_TRANSLATOR<ENUM>::get())[static_cast<long long>(value)] =
        std::move(name);
}
