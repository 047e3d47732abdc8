#include "host_ops/hssi_parameter_solver.h"

#include "foundation/hssi_assert.h"
#include "platform/cfg/cfg.h"
#include "platform/pflow/pflow_env.h"

HSSI_PARAMETER_SOLVER* HSSI_PARAMETER_SOLVER::s_solver = nullptr;

HSSI_PARAMETER_SOLVER* HSSI_PARAMETER_SOLVER::get_instance() {
    CDB_ATOM_NETLIST* netlist = PFLOW_ENV::get()->netlist();
    if (s_solver == nullptr) {
        s_solver = new HSSI_PARAMETER_SOLVER();
        HSSI_ASSERT(s_solver != NULL);
        s_solver->init(netlist);
    } else if (s_solver->m_netlist != netlist) {
        s_solver->init(netlist);
    }
    return s_solver;
}

void HSSI_PARAMETER_SOLVER::release_instance() {
    delete s_solver;
    s_solver = nullptr;
}

bool HSSI_PARAMETER_SOLVER::solve_after_placement() {
    if (cfg_is_on("hssi_disable_atom_solver", false)) return true;
    return true;
}
