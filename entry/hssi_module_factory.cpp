/*
 * Picks the placement module class from the base family of the given family and builds it in
 * storage that was zeroed first. Without a current device, or for a family that maps to none of
 * the three modules, the caller gets null and not an error.
 */
#include "entry/hssi_module_factory.h"

#include "device_model/hssi_device_vocabulary.h"
#include "family_modules/zide_db_fpp_module.h"
#include "family_modules/zide_dc_fpp_module.h"
#include "family_modules/zide_de_fpp_module.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_family_manager.h"

#include <cstring>
#include <new>

namespace {

// The framework expects the module's storage zero-filled before the constructor runs.
template <typename MODULE> PCC_MODULE* create_zero_filled() {
    void* storage = ::operator new(sizeof(MODULE));
    std::memset(storage, 0, sizeof(MODULE));
    // Placement new does not release the raw storage when the constructor throws, so it is freed
    // here before the exception goes on to the caller.
    try {
        return new (storage) MODULE();
    } catch (...) {
        ::operator delete(storage);
        throw;
    }
}

}  // namespace

PCC_MODULE* hssi_fpp_create_module(DEV_FAMILY_ENUM family) {
    if (DMGR_UTILITY::get_current_device() == nullptr) return nullptr;
    switch (hssi_module_family(DEV_FAMILY_MANAGER().get_base_family_enum(family), family)) {
    case HSSI_MODULE_FAMILY::ZB:
        return create_zero_filled<ZIDE_DB_FPP_MODULE>();
    case HSSI_MODULE_FAMILY::ZC:
        return create_zero_filled<ZIDE_DC_FPP_MODULE>();
    case HSSI_MODULE_FAMILY::ZE:
        return create_zero_filled<ZIDE_DE_FPP_MODULE>();
    case HSSI_MODULE_FAMILY::NONE:
        break;
    }
    return nullptr;
}
