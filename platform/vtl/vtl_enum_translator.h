// The template library's translator between the values of an enumeration and their names. The
// library that owns an enumeration defines its translator (a specialisation of get); the names are
// given through vtl_enum_translator_testing.h.
//
//   const std::string rev = VTL_ENUM_TRANSLATOR<CDB_SILICON_REV_ENUM>::get().enum_to_string(value);
#pragma once

#include <map>
#include <string>

template <typename ENUM> class VTL_ENUM_TRANSLATOR {
public:
    static VTL_ENUM_TRANSLATOR& get();

    // "" for a value without a name.
    std::string enum_to_string(ENUM value) const {
        auto it = m_names.find(static_cast<long long>(value));
        return it != m_names.end() ? it->second : std::string();
    }

private:
    template <typename> friend struct VTL_ENUM_TRANSLATOR_TESTING;  // naming values (vtl_enum_translator_testing.h)
    std::map<long long, std::string> m_names;
};
