// The netlist operation that gives transceiver pins the I/O standard their transceiver port requires:
// every pad behind an I/O buffer that feeds or is fed by a transceiver port, and the pads of the I/O
// cells that the device data's I/O clusters join to transceiver blocks. A pad keeps a standard the
// user chose (anything but the chip's default and the value 1).
//
//   HSSI_DEFAULT_IO_STD_OP op(device_info, device_data, chip_db_entry, netlist, atom_mod, false);
//   op.work();  // always true
#pragma once

#include "platform/dev/dev_enums.h"

class AMM_ATOM_MOD_UTILITY;
class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class CDB_CHIP_DB_ENTRY;
class HINF_DEVICE_DATA;
class HSSI_DEVICE_INFO;

class HSSI_DEFAULT_IO_STD_OP {
public:
    // Borrows the context; reads the chip's default standard from the entry (0 without one). With
    // `set_parameter_directly` a pad's standard is written as its parameter instead of through the I/O
    // periphery module's standard changer; the modules pass false.
    HSSI_DEFAULT_IO_STD_OP(HSSI_DEVICE_INFO* device_info, const HINF_DEVICE_DATA* device_data,
                           CDB_CHIP_DB_ENTRY* chip_db_entry, CDB_ATOM_NETLIST* netlist, AMM_ATOM_MOD_UTILITY* atom_mod,
                           bool set_parameter_directly);

    // The port pass, then the I/O-cluster pass; always true.
    bool work();

    // The standard a buffer's pads need: the first standard of the device pad its pad is assigned to
    // when that is a transceiver pad, else the first standard the transceiver side lists for the port
    // the buffer feeds (input buffer) or is fed from (output buffer); 0 when none.
    DEV_IO_STANDARD_ENUM required_io_standard(const CDB_ATOM_NODE* buffer_atom);
    // Applies the standard to the buffer's positive and negative pads.
    void apply_to_buffer_pads(const CDB_ATOM_NODE* buffer_atom, DEV_IO_STANDARD_ENUM io_standard);
    // Changes the pad's standard unless it has it already or the user chose another one.
    void apply_io_standard(CDB_ATOM_NODE* pad_atom, DEV_IO_STANDARD_ENUM io_standard);
    // The pads of the I/O buffers that the device data's I/O clusters join to transceiver blocks.
    void apply_io_cluster_standard();

    DEV_IO_STANDARD_ENUM chip_default_io_standard() const { return m_chip_default_io_standard; }

private:
    const HINF_DEVICE_DATA* m_device_data;
    HSSI_DEVICE_INFO* m_device_info;
    CDB_ATOM_NETLIST* m_netlist;
    AMM_ATOM_MOD_UTILITY* m_atom_mod;
    DEV_IO_STANDARD_ENUM m_chip_default_io_standard;
    bool m_set_parameter_directly;
};
