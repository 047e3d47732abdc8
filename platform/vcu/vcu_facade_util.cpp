/*
 * Keeps the one facade as a static built on first call.
 */
#include "platform/vcu/vcu_facade_util.h"

VCU_FACADE_UTIL* VCU_FACADE_UTIL::get_instance() {
    static VCU_FACADE_UTIL facade;
    return &facade;
}
