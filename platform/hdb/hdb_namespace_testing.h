// The suite's side of a name space (hdb_namespace.h): the options it generates for a partition.
#pragma once

#include "platform/hdb/hdb_namespace.h"

// Appends a generated option of the variable.
void hdb_namespace_add_generated_option(HDB_NAMESPACE& name_space, ACF_VARIABLE_TYPE_ENUM variable, HDB_OPTION option);
