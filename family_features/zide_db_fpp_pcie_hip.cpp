#include "family_features/zide_db_fpp_pcie_hip.h"

#include "foundation/hssi_assert.h"
#include "platform/cga/cga_interface.h"

namespace {

// CDB_HD_TKPE3_HIP_CVP_ENABLE_ENUM; value 1 enables CvP.
constexpr CGA_PARAM_ID CGA_HIP_CVP_ENABLE = 56749;
constexpr int CVP_ENABLED = 1;

}  // namespace

ZIDE_DB_FPP_PCIE_HIP::ZIDE_DB_FPP_PCIE_HIP() = default;
ZIDE_DB_FPP_PCIE_HIP::~ZIDE_DB_FPP_PCIE_HIP() = default;

bool ZIDE_DB_FPP_PCIE_HIP::is_cvp_enabled(CDB_ATOM_NODE* atom) {
    HSSI_ASSERT(atom != NULL);
    int value = 0;
    return cga_current_interface()->get_enum_data(atom, CGA_HIP_CVP_ENABLE, &value) && value == CVP_ENABLED;
}
