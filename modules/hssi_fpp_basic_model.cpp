#include "modules/hssi_fpp_basic_model.h"

#include "platform/cfg/cfg.h"

HSSI_FPP_BASIC_MODEL::HSSI_FPP_BASIC_MODEL(PCC_MERGE_ATOM_GROUPS* merge_groups)
    : m_merge_groups(merge_groups), m_use_common_hssi_to_pld_in(cfg_is_on("hssi_use_common_hssi_to_pld_in", false)) {}

HSSI_FPP_BASIC_MODEL::~HSSI_FPP_BASIC_MODEL() = default;
