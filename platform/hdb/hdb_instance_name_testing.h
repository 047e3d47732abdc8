// The fitter's side of the instance-name tree (hdb_instance_name.h): how the stand-in fitter and the
// tests add the design's instances.
#pragma once

#include "platform/hdb/hdb_instance_name.h"

#include <string>

// Adds the instance of a hierarchical path ("a|b|c") with its ancestors; returns the leaf.
HDB_INSTANCE_NAME* hdb_instance_name_add_path(const std::string& hpath);
