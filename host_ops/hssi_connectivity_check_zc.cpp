#include "host_ops/hssi_connectivity_check_zc.h"

#include "platform/cfg/cfg.h"

HSSI_CONNECTIVITY_CHECK_ZC::HSSI_CONNECTIVITY_CHECK_ZC(const HINF_DEVICE_DATA* device_data,
                                                       HSSI_DEVICE_INFO* device_info, CDB_ATOM_NETLIST* netlist)
    : m_device_data(device_data), m_device_info(device_info), m_netlist(netlist) {}

bool HSSI_CONNECTIVITY_CHECK_ZC::run() {
    static const bool enabled = cfg_is_on("hssi_enable_connectivity_check_zc", true);
    if (!enabled || m_netlist == nullptr) return true;
    return true;
}
