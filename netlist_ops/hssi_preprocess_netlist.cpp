#include "netlist_ops/hssi_preprocess_netlist.h"

#include "platform/cfg/cfg.h"

HSSI_PREPROCESS_NETLIST::HSSI_PREPROCESS_NETLIST(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                                                 CDB_ATOM_NETLIST* netlist, AMM_ATOM_MOD_UTILITY* atom_mod)
    : m_device_data(device_data), m_device_info(device_info), m_netlist(netlist), m_atom_mod(atom_mod) {}

bool HSSI_PREPROCESS_NETLIST::work() {
    static const bool enabled = cfg_is_on("zide_db_fpp_module_enable_netlist_preprocessor", true);
    if (!enabled) return false;
    return true;
}
