// Builders of a die (dev_die_info.h), for the tests, the generators and the stand-in fitter.
#pragma once

#include "platform/dev/dev_die_info.h"

#include <string>

// The next gid, of `element`.
DEV_GLOBAL_ID dev_die_info_add_global_id(DEV_DIE_INFO& die, DEV_ELEMENT_ENUM element);
void dev_die_info_reserve(DEV_DIE_INFO& die, uint32_t gid_count);
void dev_die_info_set_global_id_enabled(DEV_DIE_INFO& die, DEV_GLOBAL_ID gid, bool enabled);
void dev_die_info_set_name(DEV_DIE_INFO& die, DEV_GLOBAL_ID gid, std::string name);
void dev_die_info_set_string_data(DEV_DIE_INFO& die, DEV_GLOBAL_ID gid, int datum, std::string value);
void dev_die_info_set_bool_data(DEV_DIE_INFO& die, DEV_GLOBAL_ID gid, int datum, bool value);
// One coordinate of a gid's device location (DEV_LOCATION); a coordinate outside the range is ignored.
void dev_die_info_set_location_coordinate(DEV_DIE_INFO& die, DEV_GLOBAL_ID gid, int coordinate, int value);
// Whether `load_info` succeeds for a kind that is not loaded yet (default: it does).
void dev_die_info_set_info_loadable(DEV_DIE_INFO& die, bool loadable);
void dev_die_info_set_info_loaded(DEV_DIE_INFO& die, int kind, bool loaded);
