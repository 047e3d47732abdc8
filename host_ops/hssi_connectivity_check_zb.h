// The ZB connectivity check of the transceiver netlist (hssi_connectivity_check.h): what the ZB family
// checks by atom kind and which connections it exempts.
#pragma once

#include "host_ops/hssi_connectivity_check.h"

class HSSI_CONNECTIVITY_CHECK_ZB final : public HSSI_CONNECTIVITY_CHECK {
public:
    HSSI_CONNECTIVITY_CHECK_ZB(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                               CDB_ATOM_NETLIST* netlist);

    bool check_atom_by_type(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom) override;
    bool wants_io_buffer_check(const CDB_ATOM_NODE* atom) const override;
    bool wants_te_test_atom_check(const CDB_ATOM_NODE* atom) const override;
    // "hssi_enable_connectivity_check_zb" (default on, read once).
    bool run() override;
};
