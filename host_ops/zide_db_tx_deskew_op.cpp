/*
 * Forwards init and work to an implementation object that the constructor allocates and the
 * destructor deletes, keeping its type from callers.
 */
#include "host_ops/zide_db_tx_deskew_op.h"

#include "host_ops/zide_db_tx_deskew_op_impl.h"

ZIDE_DB_TX_DESKEW_OP::ZIDE_DB_TX_DESKEW_OP(CDB_ATOM_NETLIST* netlist)
    : m_impl(new ZIDE_DB_TX_DESKEW_OP_IMPL(netlist)) {}

ZIDE_DB_TX_DESKEW_OP::~ZIDE_DB_TX_DESKEW_OP() {
    delete m_impl;
    m_impl = nullptr;
}

bool ZIDE_DB_TX_DESKEW_OP::init() { return m_impl->init(); }

void ZIDE_DB_TX_DESKEW_OP::work() { m_impl->work(); }
