// Builders of the device database's user-visible strings (dstr.h), for the tests, the generators
// and the stand-in fitter.
#pragma once

#include "platform/dev/dstr.h"

#include <string>

void dstr_set_user_string(DEV_SPEED_ENUM speed, const std::string& text);
void dstr_set_user_string(DEV_IO_STANDARD_ENUM io_standard, const std::string& text);
