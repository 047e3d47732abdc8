/*
 * Opens the environment's private switches to writing through the struct that PCC_ENV names as its
 * friend.
 */
#include "platform/fpp/pcc_env_testing.h"

struct PCC_ENV_TESTING {
    // Returns a reference so that the setter can assign through it; the request count below is
    // returned by value and stays read-only.
    static auto& whole_device(PCC_ENV& env) { return env.m_whole_device; }
    static auto& skip_simple_re_paths(PCC_ENV& env) { return env.m_skip_simple_re_paths; }
    static int replacement_requests(const PCC_ENV& env) { return env.m_replacement_requests; }
};

void pcc_env_set_whole_device(PCC_ENV& env, bool on) { PCC_ENV_TESTING::whole_device(env) = on; }

void pcc_env_set_skip_simple_re_paths(PCC_ENV& env, bool on) { PCC_ENV_TESTING::skip_simple_re_paths(env) = on; }

int pcc_env_replacement_requests(const PCC_ENV& env) { return PCC_ENV_TESTING::replacement_requests(env); }
