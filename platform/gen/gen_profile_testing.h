// What the profiling bins (gen_profile.h) counted, read back by the host and the tests.
#pragma once

#include "platform/gen/gen_profile.h"

#include <iosfwd>
#include <string>

long gen_profile_bins_call_count(const std::string& tag, const std::string& name);
double gen_profile_bins_seconds(const std::string& tag, const std::string& name);
// One line per bin: "tag name calls seconds".
void gen_profile_bins_print(std::ostream& out);
