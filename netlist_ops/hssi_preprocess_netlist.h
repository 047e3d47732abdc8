// Preprocessing of the transceiver netlist before the design model is built; changes nothing and
// succeeds (while its switch is on) until the preprocessing rules exist.
#pragma once

#include <map>

class AMM_ATOM_MOD_UTILITY;
class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class HINF_DEVICE_DATA;
class HSSI_DEVICE_INFO;

class HSSI_PREPROCESS_NETLIST {
public:
    HSSI_PREPROCESS_NETLIST(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                            CDB_ATOM_NETLIST* netlist, AMM_ATOM_MOD_UTILITY* atom_mod);
    // False when "zide_db_fpp_module_enable_netlist_preprocessor" is off, else the preprocessing result.
    bool work();

private:
    const HINF_DEVICE_DATA* m_device_data;
    HSSI_DEVICE_INFO* m_device_info;
    CDB_ATOM_NETLIST* m_netlist;
    AMM_ATOM_MOD_UTILITY* m_atom_mod;
    std::map<CDB_ATOM_NODE*, CDB_ATOM_NODE*> m_replaced_atoms;
    std::map<CDB_ATOM_NODE*, int> m_atom_roles;
};
