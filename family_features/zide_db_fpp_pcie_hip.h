// PCI Express hard IP of the ZB family: a hard-IP atom has CvP enabled when its CvP-enable parameter
// reads 1.
#pragma once

#include "features/hssi_fpp_pcie_hip.h"

class ZIDE_DB_FPP_PCIE_HIP : public HSSI_FPP_PCIE_HIP {
public:
    ZIDE_DB_FPP_PCIE_HIP();
    ~ZIDE_DB_FPP_PCIE_HIP() override;

    // A missing parameter, as any value but 1, means CvP is off.
    bool is_cvp_enabled(CDB_ATOM_NODE* atom) override;
};
