// The fitter's side of the blackbox interface descriptions (hdb_if_json.h): how the stand-in fitter
// and the tests register an instance's description. The descriptions are process-wide, so these
// are defined beside them in the suite.
#pragma once

#include "platform/hdb/hdb_if_json.h"

#include <vector>

// The description of an instance (each interface a list of ports); it replaces an earlier one.
void hdb_if_json_set_description(const HDB_INSTANCE_NAME* instance, std::vector<std::vector<HDB_IF_PORT>> interfaces);
void hdb_if_json_clear_descriptions();
