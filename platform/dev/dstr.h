// The device database's user-visible strings of enumeration values (speed grades, I/O
// standards, parts). Names come from a registry that synthetic devices fill (dstr_testing.h); a
// part's name is the one its part record carries. An unnamed value gives "".
#pragma once

#include "platform/dev/dev_enums.h"

#include <string>

std::string dstr_get_user_string(DEV_SPEED_ENUM speed);
std::string dstr_get_user_string(DEV_IO_STANDARD_ENUM io_standard);
std::string dstr_get_user_string(DEV_PART_ENUM part);
