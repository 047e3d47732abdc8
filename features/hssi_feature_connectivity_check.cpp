/*
 * Runs the ZE connectivity check on the flow's netlist, but only after the current device has been
 * found to belong to the ZE module family; otherwise the phase succeeds unchecked.
 */
#include "features/hssi_feature_connectivity_check.h"

#include "device_model/hssi_device_vocabulary.h"
#include "host_ops/hssi_connectivity_check_ze.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/gen/gen_profile.h"
#include "platform/pflow/pflow_env.h"

HSSI_FEATURE_CONNECTIVITY_CHECK::HSSI_FEATURE_CONNECTIVITY_CHECK() = default;
HSSI_FEATURE_CONNECTIVITY_CHECK::~HSSI_FEATURE_CONNECTIVITY_CHECK() = default;

bool HSSI_FEATURE_CONNECTIVITY_CHECK::netlist_legalize_without_design() {
    GEN_PROFILER profiler("HSSI", "HSSI_FEATURE_CONNECTIVITY_CHECK::netlist_legalize_without_design");
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_BASIC_INFO* basic_info = device != nullptr ? device->get_basic_info() : nullptr;
    // The device comes from the device manager and not from device_info(), so the family can be
    // told even when the feature has no device model. Without a device or its basic information
    // the phase passes.
    if (basic_info == nullptr) return true;
    const DEV_FAMILY_ENUM base_family = DEV_PART_MANAGER().get_base_family_of(basic_info->get_device_enum());
    if (hssi_module_family(base_family, basic_info->get_family_enum()) != HSSI_MODULE_FAMILY::ZE) return true;
    // Outside a module's device phases there is no device model to check against.
    if (device_info() == nullptr) return true;
    PFLOW_ENV* flow = env() != nullptr ? env() : PFLOW_ENV::get();
    return HSSI_CONNECTIVITY_CHECK_ZE(device_data(), device_info(), flow->netlist()).run();
}
