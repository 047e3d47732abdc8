// The ZC connectivity check of the transceiver netlist (hssi_connectivity_check.h): what the ZC family
// checks by atom kind and which connections it exempts.
#pragma once

#include "host_ops/hssi_connectivity_check.h"

class HSSI_CONNECTIVITY_CHECK_ZC final : public HSSI_CONNECTIVITY_CHECK {
public:
    HSSI_CONNECTIVITY_CHECK_ZC(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                               CDB_ATOM_NETLIST* netlist);

    bool check_atom_by_type(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom) override;
    bool wants_io_buffer_check(const CDB_ATOM_NODE* atom) const override;
    bool wants_te_test_atom_check(const CDB_ATOM_NODE* atom) const override;
    bool is_exempt_driver_element(DEV_ELEMENT_ENUM element) const override;
    // "hssi_enable_connectivity_check_zc" (default on, read once).
    bool run() override;
};
