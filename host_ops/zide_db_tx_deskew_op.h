// The fitter's TX-deskew operation for ZB devices, run after placement:
//
//   ZIDE_DB_TX_DESKEW_OP op(netlist);
//   if (op.init()) op.work();
#pragma once

#include "foundation/hssi_export.h"

class CDB_ATOM_NETLIST;
class ZIDE_DB_TX_DESKEW_OP_IMPL;

class GXLINK_EXPORT ZIDE_DB_TX_DESKEW_OP {
public:
    explicit ZIDE_DB_TX_DESKEW_OP(CDB_ATOM_NETLIST* netlist);
    ~ZIDE_DB_TX_DESKEW_OP();
    ZIDE_DB_TX_DESKEW_OP(const ZIDE_DB_TX_DESKEW_OP&) = delete;
    ZIDE_DB_TX_DESKEW_OP& operator=(const ZIDE_DB_TX_DESKEW_OP&) = delete;

    // True when the netlist has bonded TX interfaces to deskew.
    bool init();
    // Writes the deskew settings of their channels (nothing without timing data).
    void work();

private:
    ZIDE_DB_TX_DESKEW_OP_IMPL* m_impl;
};
