/*
 * Fills a table's private stage map through a struct the table befriends; setting the same pair
 * again overwrites its stage.
 */
#include "platform/constra/constra_cat_table_testing.h"

namespace CONSTRA {

struct CAT_TABLE_TESTING {
    static auto& stages(CAT_TABLE& table) { return table.m_stages; }
};

void cat_table_set_atom_param_rsltn_stage(CAT_TABLE& table, const std::string& lwr_basic_type,
                                          const std::string& user_param_name, int stage) {
    CAT_TABLE_TESTING::stages(table)[{lwr_basic_type, user_param_name}] = stage;
}

}  // namespace CONSTRA
