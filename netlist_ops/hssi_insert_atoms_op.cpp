#include "netlist_ops/hssi_insert_atoms_op.h"

HSSI_INSERT_ATOMS_OP::HSSI_INSERT_ATOMS_OP(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                                           CDB_ATOM_NETLIST* netlist, AMM_ATOM_MOD_UTILITY* atom_mod)
    : m_device_data(device_data), m_device_info(device_info), m_netlist(netlist), m_atom_mod(atom_mod) {}

bool HSSI_INSERT_ATOMS_OP::work() { return true; }
