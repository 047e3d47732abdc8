// A module's features: it owns them, deletes them last created first, and walks them in creation order
// for a phase. Every family module keeps one and walks it with the rules of its phases.
#pragma once

#include "modules/hssi_feature_context.h"

#include <vector>

class HSSI_FPP_FEATURE;

class HSSI_FEATURE_LIST {
public:
    // How a walk treats a hook's false: STOP ends the walk there and makes it the result; ALL calls every
    // hook and drops the results.
    enum class WALK { STOP, ALL };
    // Whether the walk checks for a hole in the list ("feature != NULL").
    enum class NULL_CHECK { NO, YES };

    explicit HSSI_FEATURE_LIST(HSSI_MODULE_BASE_ZA_ZB* module) : m_module(module) {}
    ~HSSI_FEATURE_LIST() { clear(); }
    HSSI_FEATURE_LIST(const HSSI_FEATURE_LIST&) = delete;
    HSSI_FEATURE_LIST& operator=(const HSSI_FEATURE_LIST&) = delete;

    // Takes the feature and lends it the module's context.
    void add(HSSI_FPP_FEATURE* feature);
    // Deletes the features, last created first.
    void clear();
    bool empty() const { return m_features.empty(); }
    const std::vector<HSSI_FPP_FEATURE*>& features() const { return m_features; }

    // Refreshes the context from the module.
    void fill_context() { m_context.fill(m_module); }
    const HSSI_FEATURE_CONTEXT& context() const { return m_context; }

    // Calls `hook` on every feature in creation order, first filling the context when `fill` is set;
    // true when no hook ran.
    bool walk(bool (HSSI_FPP_FEATURE::*hook)(), bool fill, WALK policy, NULL_CHECK null_check = NULL_CHECK::NO);

private:
    HSSI_MODULE_BASE_ZA_ZB* m_module;
    HSSI_FEATURE_CONTEXT m_context;
    std::vector<HSSI_FPP_FEATURE*> m_features;
};
