// The fitter's TX-deskew operation for ZC devices, run after placement:
//
//   ZIDE_DC_TX_DESKEW_OP op(chip_db, netlist);
//   if (op.init()) op.work();
#pragma once

#include "foundation/hssi_export.h"

class CDB_ATOM_NETLIST;
class CDB_CHIP_DB_ENTRY;
class ZIDE_DC_TX_DESKEW_OP_IMPL;

class GXLINK_EXPORT ZIDE_DC_TX_DESKEW_OP {
public:
    ZIDE_DC_TX_DESKEW_OP(CDB_CHIP_DB_ENTRY* chip_db, CDB_ATOM_NETLIST* netlist);
    ~ZIDE_DC_TX_DESKEW_OP();
    ZIDE_DC_TX_DESKEW_OP(const ZIDE_DC_TX_DESKEW_OP&) = delete;
    ZIDE_DC_TX_DESKEW_OP& operator=(const ZIDE_DC_TX_DESKEW_OP&) = delete;

    // True when the netlist has bonded TX interfaces to deskew.
    bool init();
    // Writes the deskew settings of their channels.
    void work();

private:
    ZIDE_DC_TX_DESKEW_OP_IMPL* m_impl;
};
