// The device database's enum translators: the name of an enumeration value and back. Names
// come from a registry that synthetic devices fill (dev_enum_translator_testing.h); a value
// without a name reads as its decimal text. Defined in the library for each enum it translates (explicit
// instantiations), so that every user shares one table.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/dev/dev_power_enums.h"

#include <string>

template <typename ENUM> class DEV_ENUM_TRANSLATOR {
public:
    static std::string to_string(ENUM value);
    // False when no value has that name (the decimal text of a value converts too).
    static bool to_enum(const std::string& name, ENUM& value);
};

extern template class DEV_ENUM_TRANSLATOR<DEV_PIN_BOOL_DATA_ENUM>;
extern template class DEV_ENUM_TRANSLATOR<DEV_POWER_SUPPLY_ENUM>;
extern template class DEV_ENUM_TRANSLATOR<DEV_POWER_REGION_ENUM>;
extern template class DEV_ENUM_TRANSLATOR<DEV_IO_STANDARD_ENUM>;
