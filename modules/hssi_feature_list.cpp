/*
 * Owns a module's features and runs one hook over them in creation order. All of them share the
 * list's single context, which a walk can refresh before the first hook.
 */
#include "modules/hssi_feature_list.h"

#include "foundation/hssi_assert.h"
#include "modules/hssi_fpp_feature.h"

void HSSI_FEATURE_LIST::add(HSSI_FPP_FEATURE* feature) {
    feature->set_context(&m_context);
    m_features.push_back(feature);
}

void HSSI_FEATURE_LIST::clear() {
    for (auto it = m_features.rbegin(); it != m_features.rend(); ++it) delete *it;
    m_features.clear();
}

bool HSSI_FEATURE_LIST::walk(bool (HSSI_FPP_FEATURE::*hook)(), bool fill, WALK policy, NULL_CHECK null_check) {
    if (fill) fill_context();
    bool result = true;
    for (HSSI_FPP_FEATURE* feature : m_features) {
        if (null_check == NULL_CHECK::YES) HSSI_ASSERT(feature != NULL);
        const bool answer = (feature->*hook)();
        if (policy == WALK::ALL) continue;
        result = answer;
        if (!result) break;
    }
    // Under ALL the hooks' answers were dropped, so the walk reports true.
    return policy == WALK::ALL || result;
}
