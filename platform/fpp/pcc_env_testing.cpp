#include "platform/fpp/pcc_env_testing.h"

struct PCC_ENV_TESTING {
    static auto& whole_device(PCC_ENV& env) { return env.m_whole_device; }
};

void pcc_env_set_whole_device(PCC_ENV& env, bool on) { PCC_ENV_TESTING::whole_device(env) = on; }
