/*
 * Looks up the stage at which an atom parameter is resolved, in tables registered per device.
 * Tables are held by shared pointer, so one that a caller has loaded stays alive after its
 * registration is replaced or removed.
 */
#include "platform/constra/constra_cat_table.h"
#include "platform/constra/constra_cat_table_testing.h"

#include "platform/dev/dev_device.h"

namespace CONSTRA {

bool CAT_TABLE::get_atom_param_rsltn_stage(const std::string& lwr_basic_type, const std::string& user_param_name,
                                           PRM_RSLTN_STAGE* stage) const {
    // The match is exact: nothing here lowers the case of the basic type, so the caller must.
    auto it = m_stages.find({lwr_basic_type, user_param_name});
    if (it == m_stages.end()) return false;
    // The table stores plain numbers, and the cast lets a stage without an enumerator through
    // unchanged.
    if (stage != nullptr) *stage = static_cast<PRM_RSLTN_STAGE>(it->second);
    return true;
}

namespace {

std::map<const DEV_DEVICE*, std::shared_ptr<CAT_TABLE>>& tables() {
    static std::map<const DEV_DEVICE*, std::shared_ptr<CAT_TABLE>> by_device;
    return by_device;
}

}  // namespace

std::shared_ptr<CAT_TABLE> load_categorization_table_for_current_device() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    if (device == nullptr) return nullptr;
    auto it = tables().find(device);
    return it != tables().end() ? it->second : nullptr;
}

// The builder (constra_cat_table_testing.h) stays beside the tables.
void set_categorization_table_for_device(const DEV_DEVICE* device, std::shared_ptr<CAT_TABLE> table) {
    // Null erases the entry instead of storing an empty pointer.
    if (table == nullptr)
        tables().erase(device);
    else
        tables()[device] = std::move(table);
}

}  // namespace CONSTRA
