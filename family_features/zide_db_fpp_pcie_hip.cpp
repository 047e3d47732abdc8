#include "family_features/zide_db_fpp_pcie_hip.h"

ZIDE_DB_FPP_PCIE_HIP::ZIDE_DB_FPP_PCIE_HIP() = default;
ZIDE_DB_FPP_PCIE_HIP::~ZIDE_DB_FPP_PCIE_HIP() = default;
