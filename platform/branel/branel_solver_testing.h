// What the atom-parameter resolution library's solves (branel_solver.h) were given and asked, read
// back by the tests. The log is process-wide, so these are defined beside it in the suite.
#pragma once

#include "platform/branel/branel_solver.h"

#include <string>
#include <utility>
#include <vector>

namespace BRANEL {

struct SOLVE_QUESTION {
    std::string atom;  // the atom's name
    std::string param;
    ATOM_PARAM_PROCESS_CMD answer;
};

// What one solve was given and asked.
struct SOLVE_RECORD {
    std::vector<std::string> atoms;              // names, in the netlist's order
    std::vector<std::pair<int, int>> locations;  // each atom's (element, gid) at the solve
    bool with_vsf_getter = false;
    bool flag = false;
    bool zc_or_ze_family = false;  // the getter's answer
    // With a settings getter, per atom: its location assignment and its STAND_IN_XCVR_PARAM ("" for none).
    std::vector<std::string> vsf_locations;
    std::vector<std::string> xcvr_params;
    std::vector<SOLVE_QUESTION> questions;
};

const std::vector<SOLVE_RECORD>& solve_log();
void clear_solve_log();

}  // namespace BRANEL
