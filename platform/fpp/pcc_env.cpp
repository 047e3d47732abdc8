/*
 * Hands out one process-wide environment, built on the first call.
 */
#include "platform/fpp/pcc_env.h"

PCC_ENV* PCC_ENV::get() {
    static PCC_ENV env;
    return &env;
}
