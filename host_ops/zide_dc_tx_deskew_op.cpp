/*
 * Forwards each call to a ZIDE_DC_TX_DESKEW_OP_IMPL that the constructor creates and the
 * destructor deletes, so callers need only its forward declaration.
 */
#include "host_ops/zide_dc_tx_deskew_op.h"

#include "host_ops/zide_dc_tx_deskew_op_impl.h"

ZIDE_DC_TX_DESKEW_OP::ZIDE_DC_TX_DESKEW_OP(CDB_CHIP_DB_ENTRY* chip_db, CDB_ATOM_NETLIST* netlist)
    : m_impl(new ZIDE_DC_TX_DESKEW_OP_IMPL(chip_db, netlist)) {}

ZIDE_DC_TX_DESKEW_OP::~ZIDE_DC_TX_DESKEW_OP() {
    delete m_impl;
    m_impl = nullptr;
}

bool ZIDE_DC_TX_DESKEW_OP::init() { return m_impl->init(); }

void ZIDE_DC_TX_DESKEW_OP::work() { m_impl->work(); }
