// The parameter categorization library: for each atom basic type (lower-case text) and user
// parameter name, the stage of the flow at which the parameter is resolved. Tables are filled
// through constra_cat_table_testing.h.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

class DEV_DEVICE;

namespace CONSTRA {

class CAT_TABLE {
public:
    // Resolution stages are plain numbers of the library; one of them has a name here.
    enum PRM_RSLTN_STAGE : int {
        PRS_FITTER_USER_ASSIGNED = 4,
    };

    // False when the table gives the parameter no stage.
    bool get_atom_param_rsltn_stage(const std::string& lwr_basic_type, const std::string& user_param_name,
                                    PRM_RSLTN_STAGE* stage) const;

private:
    friend struct CAT_TABLE_TESTING;  // its builder (constra_cat_table_testing.h)
    std::map<std::pair<std::string, std::string>, int> m_stages;
};

// The table of the current device; null without a current device or without a table for it.
std::shared_ptr<CAT_TABLE> load_categorization_table_for_current_device();

}  // namespace CONSTRA
