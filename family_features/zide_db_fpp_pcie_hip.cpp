/*
 * Answers the CvP question by reading one enum parameter of the atom through the current CGA
 * interface; the atom must not be null, and the value is compared only after a successful read.
 */
#include "family_features/zide_db_fpp_pcie_hip.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "platform/cga/cga_interface.h"

namespace {

// The value of HSSI_PARAM_HIP_CVP_ENABLE that enables CvP.
constexpr int CVP_ENABLED = 1;

}  // namespace

ZIDE_DB_FPP_PCIE_HIP::ZIDE_DB_FPP_PCIE_HIP() = default;
ZIDE_DB_FPP_PCIE_HIP::~ZIDE_DB_FPP_PCIE_HIP() = default;

bool ZIDE_DB_FPP_PCIE_HIP::is_cvp_enabled(CDB_ATOM_NODE* atom) {
    HSSI_ASSERT(atom != NULL);
    int value = 0;
    return cga_current_interface()->get_enum_data(atom, HSSI_PARAM_HIP_CVP_ENABLE, &value) && value == CVP_ENABLED;
}
