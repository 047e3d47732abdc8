// Builders of the parameter categorization tables (constra_cat_table.h), for the tests.
#pragma once

#include "platform/constra/constra_cat_table.h"

#include <memory>
#include <string>

namespace CONSTRA {

void cat_table_set_atom_param_rsltn_stage(CAT_TABLE& table, const std::string& lwr_basic_type,
                                          const std::string& user_param_name, int stage);
// The table that loading gives for `device` (null removes it).
void set_categorization_table_for_device(const DEV_DEVICE* device, std::shared_ptr<CAT_TABLE> table);

}  // namespace CONSTRA
