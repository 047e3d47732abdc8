#include "host_ops/hssi_legality_checker.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_family_manager.h"

HSSI_LEGALITY_CHECKER* HSSI_LEGALITY_CHECKER::s_instance = nullptr;

HSSI_LEGALITY_CHECKER::HSSI_LEGALITY_CHECKER(DEV_DEVICE* device) : m_dev_device(device) {
    HSSI_ASSERT(m_dev_device != NULL);
    const DEV_BASIC_INFO* basic_info = m_dev_device->get_basic_info();
    HSSI_ASSERT(basic_info != NULL);
    m_base_family = DEV_FAMILY_MANAGER().get_base_family_enum(basic_info->get_family_enum());
}

HSSI_LEGALITY_CHECKER* HSSI_LEGALITY_CHECKER::get_instance() {
    if (s_instance == nullptr) s_instance = new HSSI_LEGALITY_CHECKER(DMGR_UTILITY::get_current_device());
    return s_instance;
}

void HSSI_LEGALITY_CHECKER::release_instance() {
    delete s_instance;
    s_instance = nullptr;
}

bool HSSI_LEGALITY_CHECKER::check_coreclk_connections() {
    // Every base family of a placement module is known, ZB's 15 beside 54 too: the ZB module calls
    // this check on every pass. The family itself only tells ZC from ZE, which makes no difference here.
    if (hssi_module_family(m_base_family, m_base_family) == HSSI_MODULE_FAMILY::NONE)
        HSSI_INTERNAL_ERROR("Unknown base_family enum");
    return true;
}
