/*
 * Hands out the one bundle, a local static built at the first call.
 */
#include "platform/dbcm/dbcm_bundle.h"

DBCM_BUNDLE* DBCM_BUNDLE_SINGLETON::get_bundle() {
    static DBCM_BUNDLE bundle;
    return &bundle;
}
