// The feature that puts the transceiver part of the device and of the design
// into the placer's models. It comes first in every module's feature list: its
// create_device checks the device data and runs the device builder, its
// create_design runs the design builder and then settles the I/O function of
// the I/O clusters the placer grouped with transceiver blocks.
#pragma once

#include "modules/hssi_fpp_feature.h"

class PCC_MERGE_ATOM_GROUPS;

class HSSI_FPP_BASIC_MODEL : public HSSI_FPP_FEATURE {
public:
    // `merge_groups` (borrowed) may be null.
    explicit HSSI_FPP_BASIC_MODEL(PCC_MERGE_ATOM_GROUPS* merge_groups);
    ~HSSI_FPP_BASIC_MODEL() override;

    // Both always true: a failed check or build only leaves its traces.
    bool create_device() override;
    bool create_design() override;

    // Takes the general-purpose I/O requirements off the I/O clusters that belong
    // to transceiver blocks (unless an input buffer feeds a transceiver reference
    // input), and gives the clusters inside a "DIB" or "HPS_IO" cluster their
    // requirements. Always true.
    bool adjust_io_cluster_requirements();

    PCC_MERGE_ATOM_GROUPS* merge_groups() const { return m_merge_groups; }
    bool use_common_hssi_to_pld_in() const { return m_use_common_hssi_to_pld_in; }

private:
    PCC_MERGE_ATOM_GROUPS* m_merge_groups;
    bool m_use_common_hssi_to_pld_in;
};
