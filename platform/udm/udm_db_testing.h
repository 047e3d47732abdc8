// Builder of the unfolded design model (udm_db.h), for the tests.
#pragma once

#include "platform/udm/udm_db.h"

#include <string>

// Adds an IP root instance of the named module (created on first use) at (bcol, brow).
const UDM_UNFOLDED_INSTANCE& udm_db_add_ip_root_instance(UDM_DB& db, const std::string& module_name, int bcol, int brow,
                                                         int view_type = UDM_DB::DEFAULT_VIEW_TYPE);
