/*
 * Defines the one translator object for silicon revisions, built on first use and shared
 * process-wide.
 */
#include "platform/cdb/cdb_silicon_rev.h"

template <> VTL_ENUM_TRANSLATOR<CDB_SILICON_REV_ENUM>& VTL_ENUM_TRANSLATOR<CDB_SILICON_REV_ENUM>::get() {
    static VTL_ENUM_TRANSLATOR<CDB_SILICON_REV_ENUM> translator;
    return translator;
}
