/*
 * Runs the default I/O standard operation on the netlist, chip database entry and atom utility,
 * which come from one flow environment: the feature's own, or the global one when it has none.
 */
#include "features/hssi_feature_default_io_std.h"

#include "netlist_ops/hssi_default_io_std_op.h"
#include "platform/gen/gen_profile.h"
#include "platform/pflow/pflow_env.h"

HSSI_FEATURE_DEFAULT_IO_STD::HSSI_FEATURE_DEFAULT_IO_STD() = default;
HSSI_FEATURE_DEFAULT_IO_STD::~HSSI_FEATURE_DEFAULT_IO_STD() = default;

bool HSSI_FEATURE_DEFAULT_IO_STD::netlist_legalize_without_design() {
    GEN_PROFILER profiler("HSSI", "HSSI_FEATURE_DEFAULT_IO_STD::netlist_legalize_without_design");
    PFLOW_ENV* flow = env() != nullptr ? env() : PFLOW_ENV::get();
    HSSI_DEFAULT_IO_STD_OP op(device_info(), device_data(), flow->chip_db_entry(), flow->netlist(),
                              flow->atom_mod_utility(), false);
    return op.work();
}
