// Which device families an assignment variable applies to. The stand-in's variables apply to every
// family: a variable applies when the assignment database knows it (acf_variable_table).
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/hdb/hdb_option.h"

bool acf_variable_includes_family(ACF_VARIABLE_TYPE_ENUM variable, DEV_FAMILY_ENUM family);
