/*
 * Plain functions through which the fitter reaches the parameter solver. Those given a netlist
 * bind the solver to it first, so a call can change the binding that later users find.
 * init_vsf_getter and destroy_vsf_getter form a pair around such use and share two flags that
 * record what the first of them had to create.
 */
#include "host_ops/hssi_parameter_solver_exports.h"

#include "host_ops/hssi_parameter_solver.h"
#include "platform/amm/amm_atom_mod_manager.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/pflow/pflow_env.h"
#include "platform/vcu/vcu_facade_util.h"

#include <utility>

namespace {

// What init_vsf_getter made (the flow environment, the atom-modification utility): only that is the
// getter's to destroy.
bool& flow_env_created_by_getter() {
    static bool created = false;
    return created;
}
bool& atom_mod_created_by_getter() {
    static bool created = false;
    return created;
}

}  // namespace

namespace HSSI {

const HDB_OPTION* get_vsf(const CDB_ATOM_NODE* atom, ACF_VARIABLE_TYPE_ENUM variable, CDB_ATOM_NETLIST* netlist) {
    return HSSI_PARAMETER_SOLVER::get_instance_for_netlist(netlist)->pma_util()->get_xcvr_vsf_assignment(atom,
                                                                                                         variable);
}

// Each object is created only if absent, and its flag is set only then. A second call finds both
// present and leaves the flags as they are.
void init_vsf_getter(CDB_ATOM_NETLIST* netlist) {
    if (AMM_ATOM_MOD_MANAGER::get(true) == nullptr) {
        AMM_ATOM_MOD_MANAGER::create(0, netlist);
        atom_mod_created_by_getter() = true;
    }
    if (!PFLOW_ENV::exists()) {
        PFLOW_ENV::create(VCU_FACADE_UTIL::get_instance());
        flow_env_created_by_getter() = true;
    }
}

void destroy_vsf_getter() {
    // Teardown runs in the reverse order of creation.
    if (flow_env_created_by_getter()) PFLOW_ENV::destroy();
    if (atom_mod_created_by_getter()) AMM_ATOM_MOD_MANAGER::destroy();
    // Clearing the flags makes a repeated call do nothing and lets a later init_vsf_getter start
    // afresh.
    flow_env_created_by_getter() = false;
    atom_mod_created_by_getter() = false;
}

bool hssi_solve_atom_parameter(CDB_ATOM_NETLIST* netlist, BRANEL::ATOM_PARAM_INSTRUCTOR instructor, bool flag) {
    return HSSI_PARAMETER_SOLVER::get_instance_for_netlist(netlist)->solve_atom_parameters(netlist,
                                                                                           std::move(instructor), flag);
}

}  // namespace HSSI

std::tuple<bool, RDB_OBJECT*> hssi_report_analog_settings(const std::string& table_name) {
    return HSSI_PARAMETER_SOLVER::get_instance()->report_analog_settings(table_name);
}

std::vector<std::string> hssi_create_analog_assignment_strings() {
    // Called for its side effect only: the solver exists and is bound to the flow's netlist
    // afterwards.
    HSSI_PARAMETER_SOLVER::get_instance();
    return {};
}

std::vector<ACF_VARIABLE_TYPE_ENUM> hssi_get_analog_assignment_types() {
    HSSI_PARAMETER_SOLVER::get_instance();
    return {};
}
