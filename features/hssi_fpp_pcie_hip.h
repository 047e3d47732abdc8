// Keeps PCI Express hard IP that configures the device over its link (CvP) on the hard-IP blocks able
// to do so: every CvP-capable hard-IP location offers "CVP_HIP", and every hard-IP cell whose atom has
// CvP enabled requires it. Whether an atom has CvP enabled is the family's to say; here none has.
//
// Built by: ZIDE_DB_FPP_MODULE, as the base of ZIDE_DB_FPP_PCIE_HIP.
#pragma once

#include "modules/hssi_fpp_feature.h"
#include "platform/fpp/fpp_symbol.h"

class CDB_ATOM_NODE;

class HSSI_FPP_PCIE_HIP : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_PCIE_HIP();
    ~HSSI_FPP_PCIE_HIP() override;

    // "CVP_HIP" on the placer location of every CvP-capable hard-IP block; true.
    bool create_device() override;
    // A "CVP_HIP" requirement on every hard-IP cell whose atom has CvP enabled; true.
    bool create_design() override;

    // Whether the die marks the hard-IP block as CvP-capable.
    virtual bool is_cvp_capable_location(unsigned gid);
    virtual bool is_cvp_enabled(CDB_ATOM_NODE* atom);

private:
    FPP_SYMBOL m_cvp_hip_symbol;
};
