// The tile generation of the current part.
#include "platform/cut/cut_atom_util.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/hinf/hinf_device_data.h"

#include <memory>

namespace {

constexpr const char* MYKON1_TILE = "mk1";

}  // namespace

bool CUT_ATOM_UTIL::is_device_using_mykon1() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_BASIC_INFO* basic_info = device != nullptr ? device->get_basic_info() : nullptr;
    // With no current device, or one without basic info, there is no part to ask about, so the
    // answer is false.
    if (basic_info == nullptr) return false;
    const DEV_FAMILY_ENUM family = basic_info->get_family_enum();
    // The device data is created anew on each call and released through its own destroy function,
    // which the unique_ptr calls on leaving the function.
    const std::unique_ptr<HINF_DEVICE_DATA, void (*)(HINF_DEVICE_DATA*)> device_data(
        hinf_device_data_create(DEV_FAMILY_MANAGER().get_base_family_enum(family), family, false),
        hinf_device_data_destroy);
    return device_data->get_part_tile_name(basic_info->get_part_enum()) == MYKON1_TILE;
}
