// Insertion of the transceiver atoms the fitter adds to the netlist; inserts nothing and succeeds until
// the insertion rules exist.
#pragma once

class AMM_ATOM_MOD_UTILITY;
class CDB_ATOM_NETLIST;
class HINF_DEVICE_DATA;
class HSSI_DEVICE_INFO;

class HSSI_INSERT_ATOMS_OP {
public:
    HSSI_INSERT_ATOMS_OP(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info, CDB_ATOM_NETLIST* netlist,
                         AMM_ATOM_MOD_UTILITY* atom_mod);
    // Whether every insertion step succeeded; its messages are posted before it returns.
    bool work();

private:
    const HINF_DEVICE_DATA* m_device_data;
    HSSI_DEVICE_INFO* m_device_info;
    CDB_ATOM_NETLIST* m_netlist;
    AMM_ATOM_MOD_UTILITY* m_atom_mod;
};
