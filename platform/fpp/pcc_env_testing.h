// Setter of the framework's environment (pcc_env.h), for the tests and the stand-in fitter.
#pragma once

#include "platform/fpp/pcc_env.h"

void pcc_env_set_whole_device(PCC_ENV& env, bool on);
void pcc_env_set_skip_simple_re_paths(PCC_ENV& env, bool on);
// How often a rule asked for another placement pass (PCC_ENV::request_replacement).
int pcc_env_replacement_requests(const PCC_ENV& env);
