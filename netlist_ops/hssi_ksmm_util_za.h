// The memory-mapped interface utility of the ZA families: interfaces there are never merged, so
// every answer is the neutral one.
#pragma once

#include "netlist_ops/hssi_ksmm_util.h"

class HSSI_KSMM_UTIL_ZA final : public HSSI_KSMM_UTIL {
public:
    // Null; the flag is left alone.
    CDB_ATOM_NODE* get_reference_atom(CDB_ATOM_NODE* atom, bool* flag) override;
    HSSI_KSMM_IF_TYPE classify_interface(CDB_ATOM_NODE* hssi_ksmm_if_atom) override;
    bool check_merged_interface_locations(CDB_ATOM_NODE* hssi_ksmm_if_atom) override;
    // True, appending nothing.
    bool collect_route_atoms(CDB_ATOM_NODE* start, const HSSI_KSMM_ROUTE_STEP* steps, int step_count,
                             std::vector<CDB_ATOM_NODE*>& atoms) override;
    // "", the index left alone.
    std::string get_location_assignment(HSSI_DEVICE_INFO* device_info, CDB_ATOM_NODE* atom,
                                        int* location_index) override;
};
