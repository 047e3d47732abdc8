// The ZB connectivity check of the transceiver netlist; finds nothing and succeeds until the
// connectivity rules exist.
#pragma once

class CDB_ATOM_NETLIST;
class HINF_DEVICE_DATA;
class HSSI_DEVICE_INFO;

class HSSI_CONNECTIVITY_CHECK_ZB {
public:
    HSSI_CONNECTIVITY_CHECK_ZB(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                               CDB_ATOM_NETLIST* netlist);
    // The check's result (its messages posted) when "hssi_enable_connectivity_check_zb" is on and a
    // netlist is set; true otherwise.
    bool run();

private:
    const HINF_DEVICE_DATA* m_device_data;
    HSSI_DEVICE_INFO* m_device_info;
    CDB_ATOM_NETLIST* m_netlist;
};
