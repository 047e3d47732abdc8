#include "netlist_ops/hssi_default_io_std_op.h"

HSSI_DEFAULT_IO_STD_OP::HSSI_DEFAULT_IO_STD_OP(HSSI_DEVICE_INFO* device_info, const HINF_DEVICE_DATA* device_data,
                                               CDB_CHIP_DB_ENTRY* chip_db_entry, CDB_ATOM_NETLIST* netlist,
                                               AMM_ATOM_MOD_UTILITY* atom_mod, int flag)
    : m_device_info(device_info), m_device_data(device_data), m_chip_db_entry(chip_db_entry), m_netlist(netlist),
      m_atom_mod(atom_mod), m_flag(flag) {}

bool HSSI_DEFAULT_IO_STD_OP::work() { return true; }
