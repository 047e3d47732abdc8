/*
 * Keeps the single translator of this enum, created when it is first asked for.
 */
#include "platform/cdb/cdb_pm_mk2_tx_path_link.h"

template <>
VTL_ENUM_TRANSLATOR<CDB_PM_MK2_TX_PATH_LINK_ENUM>& VTL_ENUM_TRANSLATOR<CDB_PM_MK2_TX_PATH_LINK_ENUM>::get() {
    static VTL_ENUM_TRANSLATOR<CDB_PM_MK2_TX_PATH_LINK_ENUM> translator;
    return translator;
}
