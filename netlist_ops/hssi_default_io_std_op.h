// Default I/O standards of transceiver pins from the chip's default; changes nothing and succeeds until
// the I/O-standard rules exist.
#pragma once

class AMM_ATOM_MOD_UTILITY;
class CDB_ATOM_NETLIST;
class CDB_CHIP_DB_ENTRY;
class HINF_DEVICE_DATA;
class HSSI_DEVICE_INFO;

class HSSI_DEFAULT_IO_STD_OP {
public:
    HSSI_DEFAULT_IO_STD_OP(HSSI_DEVICE_INFO* device_info, const HINF_DEVICE_DATA* device_data,
                           CDB_CHIP_DB_ENTRY* chip_db_entry, CDB_ATOM_NETLIST* netlist, AMM_ATOM_MOD_UTILITY* atom_mod,
                           int flag);
    bool work();

private:
    HSSI_DEVICE_INFO* m_device_info;
    const HINF_DEVICE_DATA* m_device_data;
    CDB_CHIP_DB_ENTRY* m_chip_db_entry;
    CDB_ATOM_NETLIST* m_netlist;
    AMM_ATOM_MOD_UTILITY* m_atom_mod;
    int m_flag;
};
