/*
 * Sets the bundle's private device pointer through a friend struct that returns it by reference.
 */
#include "platform/dbcm/dbcm_bundle_testing.h"

struct DBCM_BUNDLE_TESTING {
    static auto& device(DBCM_BUNDLE& bundle) { return bundle.m_device; }
};

void dbcm_bundle_set_device(DBCM_BUNDLE& bundle, DBCM_DEVICE* device) { DBCM_BUNDLE_TESTING::device(bundle) = device; }
