// The feature that will put the transceiver part of the device and design into the placer's models;
// it keeps its settings and lets every phase go on unchanged until the model builders exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class PCC_MERGE_ATOM_GROUPS;

class HSSI_FPP_BASIC_MODEL : public HSSI_FPP_FEATURE {
public:
    // `merge_groups` (borrowed) may be null.
    explicit HSSI_FPP_BASIC_MODEL(PCC_MERGE_ATOM_GROUPS* merge_groups);
    ~HSSI_FPP_BASIC_MODEL() override;

    PCC_MERGE_ATOM_GROUPS* merge_groups() const { return m_merge_groups; }
    bool use_common_hssi_to_pld_in() const { return m_use_common_hssi_to_pld_in; }

private:
    PCC_MERGE_ATOM_GROUPS* m_merge_groups;
    bool m_use_common_hssi_to_pld_in;
};
