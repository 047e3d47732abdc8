/*
 * Copies a module's current pointers into the context that its features read. The context owns
 * none of them, so it must be filled again after the module replaces one.
 */
#include "modules/hssi_feature_context.h"

#include "device_model/hssi_util.h"
#include "modules/hssi_module_base.h"
#include "platform/pflow/pflow_env.h"

void HSSI_FEATURE_CONTEXT::fill(HSSI_MODULE_BASE_ZA_ZB* module) {
    m_env = PFLOW_ENV::get();
    m_fpp_device = module->get_fpp_device();
    m_fpp_design = module->get_fpp_design();
    m_module = module;
    m_device_data = module->device_data();
    m_symbol_table = module->symbol_table();
    m_chip_db_entry = module->get_chip_db_entry();
    ++m_fill_count;
}

HSSI_DEVICE_INFO* HSSI_FEATURE_CONTEXT::device_info() const { return hssi_current_device_info_or_null(); }
