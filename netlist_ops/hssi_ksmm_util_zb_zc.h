// The memory-mapped interface utility of the ZB and ZC families. Both classify interfaces, collect
// route atoms, read location assignments and check merged interfaces alike
// (HSSI_KSMM_UTIL_ZB_ZC); they differ in the reference atom and in their pin routes.
#pragma once

#include "netlist_ops/hssi_ksmm_util.h"

class HSSI_KSMM_UTIL_ZB_ZC : public HSSI_KSMM_UTIL {
public:
    HSSI_KSMM_IF_TYPE classify_interface(CDB_ATOM_NODE* hssi_ksmm_if_atom) override;
    bool check_merged_interface_locations(CDB_ATOM_NODE* hssi_ksmm_if_atom) override;
    bool collect_route_atoms(CDB_ATOM_NODE* start, const HSSI_KSMM_ROUTE_STEP* steps, int step_count,
                             std::vector<CDB_ATOM_NODE*>& atoms) override;
    std::string get_location_assignment(HSSI_DEVICE_INFO* device_info, CDB_ATOM_NODE* atom,
                                        int* location_index) override;
};

class HSSI_KSMM_UTIL_ZB final : public HSSI_KSMM_UTIL_ZB_ZC {
public:
    // IO PLLs and the two ZB reference-atom kinds are reference atoms; an I/O input buffer whose reference
    // request (HSSI_PARAM_REFERENCE_REQUEST) is 4 or 6 raises the flag.
    CDB_ATOM_NODE* get_reference_atom(CDB_ATOM_NODE* atom, bool* flag) override;
    HSSI_KSMM_ROUTE rx_pin_route() override;
    HSSI_KSMM_ROUTE tx_pin_route() override;
};

class HSSI_KSMM_UTIL_ZC final : public HSSI_KSMM_UTIL_ZB_ZC {
public:
    // Null; the flag is left alone.
    CDB_ATOM_NODE* get_reference_atom(CDB_ATOM_NODE* atom, bool* flag) override;
    // By the current part's tile string: "mk2" (first) or "mk3" give the routes of tiles mk2 and mk3,
    // "mk1" those of mk1, anything else the empty route.
    HSSI_KSMM_ROUTE rx_pin_route() override;
    HSSI_KSMM_ROUTE tx_pin_route() override;
};
