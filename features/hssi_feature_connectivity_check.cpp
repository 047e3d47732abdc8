#include "features/hssi_feature_connectivity_check.h"

#include "host_ops/hssi_connectivity_check_ze.h"
#include "platform/gen/gen_profile.h"
#include "platform/pflow/pflow_env.h"

HSSI_FEATURE_CONNECTIVITY_CHECK::HSSI_FEATURE_CONNECTIVITY_CHECK() = default;
HSSI_FEATURE_CONNECTIVITY_CHECK::~HSSI_FEATURE_CONNECTIVITY_CHECK() = default;

bool HSSI_FEATURE_CONNECTIVITY_CHECK::netlist_legalize_without_design() {
    GEN_PROFILER profiler("HSSI", "HSSI_FEATURE_CONNECTIVITY_CHECK::netlist_legalize_without_design");
    if (device_info() == nullptr) return true;
    CDB_ATOM_NETLIST* netlist = env() != nullptr ? env()->netlist() : nullptr;
    return HSSI_CONNECTIVITY_CHECK_ZE(device_data(), device_info(), netlist).run();
}
