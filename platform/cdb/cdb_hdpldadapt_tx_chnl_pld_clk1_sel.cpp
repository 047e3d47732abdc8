/*
 * Keeps one translator for the enum, built on the first call, so names filled in through one
 * reference are seen by later callers.
 */
#include "platform/cdb/cdb_hdpldadapt_tx_chnl_pld_clk1_sel.h"

template <>
VTL_ENUM_TRANSLATOR<CDB_HDPLDADAPT_TX_CHNL_PLD_CLK1_SEL_ENUM>&
VTL_ENUM_TRANSLATOR<CDB_HDPLDADAPT_TX_CHNL_PLD_CLK1_SEL_ENUM>::get() {
    static VTL_ENUM_TRANSLATOR<CDB_HDPLDADAPT_TX_CHNL_PLD_CLK1_SEL_ENUM> translator;
    return translator;
}
