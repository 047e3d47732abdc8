// One reading of a user's XCVR_RECONFIG_GROUP assignment: a memory-mapped (KSMM) interface, the group
// the assignment names, what the interface reconfigures, the atom that carries the assignment (the
// interface itself, a pin or a CDR PLL) and the location assignment that came with it.
#pragma once

#include "netlist_ops/hssi_ksmm_util.h"

#include <map>
#include <set>
#include <string>

class CDB_ATOM_NODE;

struct HSSI_RECONFIG_GROUP_RECORD {
    CDB_ATOM_NODE* m_ksmm_if_atom = nullptr;
    std::string m_group_name;
    HSSI_KSMM_IF_TYPE m_kind = HSSI_KSMM_IF_TYPE::NONE;
    CDB_ATOM_NODE* m_assigning_atom = nullptr;
    int m_location_index = -1;  // -1: no location
    std::string m_location;
};

// By the interface atom's id, then the group name (byte order, a prefix first), then the kind: an
// interface has at most one record per group and kind, and the order does not depend on where the
// atoms happen to lie in memory.
struct HSSI_RECONFIG_GROUP_RECORD_LESS {
    bool operator()(const HSSI_RECONFIG_GROUP_RECORD& a, const HSSI_RECONFIG_GROUP_RECORD& b) const;
};

using HSSI_RECONFIG_GROUP_RECORD_SET = std::set<HSSI_RECONFIG_GROUP_RECORD, HSSI_RECONFIG_GROUP_RECORD_LESS>;
// Group name (byte order) -> its records.
using HSSI_RECONFIG_GROUP_MAP = std::map<std::string, HSSI_RECONFIG_GROUP_RECORD_SET>;
