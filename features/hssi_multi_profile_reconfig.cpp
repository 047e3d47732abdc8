#include "features/hssi_multi_profile_reconfig.h"

HSSI_MULTI_PROFILE_RECONFIG::HSSI_MULTI_PROFILE_RECONFIG() = default;
HSSI_MULTI_PROFILE_RECONFIG::~HSSI_MULTI_PROFILE_RECONFIG() = default;
