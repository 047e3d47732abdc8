/*
 * Builds a core-clock operation on the flow's netlist and returns its result as the result of the
 * phase; the flow environment is the feature's own, or the global one when the feature has none.
 */
#include "features/hssi_feature_clock_promotion.h"

#include "netlist_ops/hssi_core_clock_op.h"
#include "platform/gen/gen_profile.h"
#include "platform/pflow/pflow_env.h"

HSSI_FEATURE_CLOCK_PROMOTION::HSSI_FEATURE_CLOCK_PROMOTION() = default;
HSSI_FEATURE_CLOCK_PROMOTION::~HSSI_FEATURE_CLOCK_PROMOTION() = default;

bool HSSI_FEATURE_CLOCK_PROMOTION::netlist_legalize_without_design() {
    GEN_PROFILER profiler("HSSI", "HSSI_FEATURE_CLOCK_PROMOTION::netlist_legalize_without_design");
    PFLOW_ENV* flow = env() != nullptr ? env() : PFLOW_ENV::get();
    HSSI_CORE_CLOCK_OP op(device_data(), device_info(), flow->netlist(), true);
    return op.work();
}
