/*
 * Marks the PCIe hard IP locations that the die data calls CVP capable by adding a resource to
 * them in create_device. create_design can tie a cell to such a location through a requirement on
 * the same symbol, but is_cvp_enabled here answers false for each atom, so no requirement is
 * added. Both hooks succeed without doing anything when the device has no such element.
 */
#include "features/hssi_fpp_pcie_hip.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"

HSSI_FPP_PCIE_HIP::HSSI_FPP_PCIE_HIP() : m_cvp_hip_symbol(FPP_SYMBOL::use("CVP_HIP")) {}
HSSI_FPP_PCIE_HIP::~HSSI_FPP_PCIE_HIP() = default;

// Missing device or die information counts as not capable, so the location gets no resource.
bool HSSI_FPP_PCIE_HIP::is_cvp_capable_location(unsigned gid) {
    const HSSI_DEVICE_INFO* info = device_info();
    const DEV_DIE_INFO* die_info = info != nullptr ? info->get_die_info() : nullptr;
    return die_info != nullptr && die_info->get_bool_data(gid, HSSI_DIE_BLOCK_BOOL_CVP_CAPABLE);
}

bool HSSI_FPP_PCIE_HIP::is_cvp_enabled(CDB_ATOM_NODE* /*atom*/) { return false; }

bool HSSI_FPP_PCIE_HIP::create_device() {
    const DEV_ELEMENT_ENUM hip = device_data()->get_pcie_hip_element();
    if (hip == DEV_ELEMENT_ENUM{}) return true;
    const HSSI_DEVICE_INFO* info = device_info();
    const DYGR_PLACE_INFO* place_info = info != nullptr ? info->get_place_info() : nullptr;
    // Without placement information there are no block gids to visit, which is not treated as a
    // failure.
    if (place_info == nullptr) return true;
    for (const DEV_GLOBAL_ID gid : place_info->get_place_block_gids(hip)) {
        FPP_LOCATION* location = fpp_device()->get_location_by_payload(gid);
        // A gid may have no location in the framework's device; it is skipped before the die data
        // is asked.
        if (location == nullptr || !is_cvp_capable_location(gid)) continue;
        // Symbol, null value and numbers match those of the requirement in create_design and must
        // change together with them.
        location->add_resource(FPP_RESOURCE::create_simple(m_cvp_hip_symbol, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0),
                               true);
    }
    return true;
}

bool HSSI_FPP_PCIE_HIP::create_design() {
    const DEV_ELEMENT_ENUM hip = device_data()->get_pcie_hip_element();
    if (hip == DEV_ELEMENT_ENUM{}) return true;
    const FPP_SYMBOL type = PCC_TRANSLATOR::get().element_to_symbol(hip);
    for (FPP_CELL* cell : fpp_design()->get_cells(type)) {
        CDB_ATOM_NODE* atom = atom_of_cell(cell);
        if (atom != nullptr && is_cvp_enabled(atom))
            cell->add_requirement(FPP_REQUIREMENT(m_cvp_hip_symbol, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0));
    }
    return true;
}
