// The ZE connectivity check of the transceiver netlist (hssi_connectivity_check.h): what the ZE family
// checks by atom kind and which connections it exempts.
#pragma once

#include "host_ops/hssi_connectivity_check.h"

class HSSI_CONNECTIVITY_CHECK_ZE final : public HSSI_CONNECTIVITY_CHECK {
public:
    HSSI_CONNECTIVITY_CHECK_ZE(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                               CDB_ATOM_NETLIST* netlist);

    bool check_atom_by_type(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom) override;
    bool wants_io_buffer_check(const CDB_ATOM_NODE* atom) const override;
    bool wants_te_test_atom_check(const CDB_ATOM_NODE* atom) const override;
    bool allows_element_pair(DEV_ELEMENT_ENUM src_element, DEV_ELEMENT_ENUM dst_element) const override;
    bool is_iport_route_exempt(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type,
                               uint16_t port_index) const override;
    // "hssi_enable_connectivity_check_ze" (default on, read once).
    bool run() override;
};
