#include "entry/hssi_module_factory.h"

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
    const int base_family = static_cast<int>(DEV_FAMILY_MANAGER().get_base_family_enum(family));
    switch (base_family) {
    case 15:
    case 54:
        return create_zero_filled<ZIDE_DB_FPP_MODULE>();
    case 29:
    case 52:
        if (static_cast<int>(family) == 67) return create_zero_filled<ZIDE_DE_FPP_MODULE>();
        return create_zero_filled<ZIDE_DC_FPP_MODULE>();
    default:
        return nullptr;
    }
}
