// The merge legality of transceiver atoms on the ZC base families: which atoms of the mergeable
// elements the framework's merge pass may join into one cell.
#pragma once

#include "platform/cut/cut_hssi_merge_legality.h"
#include "platform/fpp/pcc_module.h"

// Both the comparer of the merge groups and the legality the merge pass asks.
class CUT_ZC_HSSI_MERGE_LEGALITY : public CUT_HSSI_MERGE_LEGALITY, public PCC_MERGE_LEGALITY {
public:
    CUT_ZC_HSSI_MERGE_LEGALITY() = default;
    ~CUT_ZC_HSSI_MERGE_LEGALITY() override;

    // Two distinct atoms may merge when they are equivalent (check type 1, the merge check).
    bool can_merge(const CDB_ATOM_NODE* first, const CDB_ATOM_NODE* second) const override;
};
