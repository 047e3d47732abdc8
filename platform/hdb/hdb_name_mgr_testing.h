// The suite's side of the project's name manager (hdb_name_mgr.h).
#pragma once

#include "platform/hdb/hdb_name_mgr.h"

// Makes the manager current (null: no project is open); the process's own manager when `manager` is
// the one hdb_default_name_mgr gives.
void hdb_set_current_name_mgr(const HDB_NAME_MGR* manager);
// The manager the process starts with, whose options read the global assignments.
const HDB_NAME_MGR* hdb_default_name_mgr();
