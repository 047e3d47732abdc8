// PCIe hard-IP placement of the ZB family; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class ZIDE_DB_FPP_PCIE_HIP : public HSSI_FPP_FEATURE {
public:
    ZIDE_DB_FPP_PCIE_HIP();
    ~ZIDE_DB_FPP_PCIE_HIP() override;
};
