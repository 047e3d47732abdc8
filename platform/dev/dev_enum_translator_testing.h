// Builder of the enum translators' names (dev_enum_translator.h), for the tests, the generators
// and the stand-in fitter.
#pragma once

#include "platform/dev/dev_enum_translator.h"

// Names a value (a later name replaces the earlier one).
template <typename ENUM> void dev_enum_translator_set_name(ENUM value, const std::string& name);

extern template void dev_enum_translator_set_name<DEV_PIN_BOOL_DATA_ENUM>(DEV_PIN_BOOL_DATA_ENUM, const std::string&);
extern template void dev_enum_translator_set_name<DEV_POWER_SUPPLY_ENUM>(DEV_POWER_SUPPLY_ENUM, const std::string&);
extern template void dev_enum_translator_set_name<DEV_POWER_REGION_ENUM>(DEV_POWER_REGION_ENUM, const std::string&);
extern template void dev_enum_translator_set_name<DEV_IO_STANDARD_ENUM>(DEV_IO_STANDARD_ENUM, const std::string&);

// Gives a value another name that reads as it; the value keeps reading as the name it has. A power
// region that powers several tiles answers to each tile's name; a supply that several package rails carry,
// to each rail's name.
template <typename ENUM> void dev_enum_translator_add_name(ENUM value, const std::string& name);

extern template void dev_enum_translator_add_name<DEV_POWER_SUPPLY_ENUM>(DEV_POWER_SUPPLY_ENUM, const std::string&);
extern template void dev_enum_translator_add_name<DEV_POWER_REGION_ENUM>(DEV_POWER_REGION_ENUM, const std::string&);
