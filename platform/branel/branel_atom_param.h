// What the atom parameter solver shows an instructor about one parameter, and the
// instructor's answer.
#pragma once

#include <functional>
#include <string>

class CDB_ATOM_NODE;

namespace BRANEL {

struct ATOM_PARAM_VIEW {
    const CDB_ATOM_NODE* atom = nullptr;
    const std::string* atom_lwr_basic_type = nullptr;  // the atom's basic type, lower case
    const std::string* user_param_name = nullptr;
};

struct ATOM_PARAM_PROCESS_CMD {
    bool process = false;           // the solver handles the parameter
    bool resolve_now = false;       // and resolves it in this run
    bool is_current_stage = false;  // the parameter's stage is the instructor's stage

    friend bool operator==(const ATOM_PARAM_PROCESS_CMD& a, const ATOM_PARAM_PROCESS_CMD& b) {
        return a.process == b.process && a.resolve_now == b.resolve_now && a.is_current_stage == b.is_current_stage;
    }
};

// How the solver asks which parameters to handle.
using ATOM_PARAM_INSTRUCTOR = std::function<ATOM_PARAM_PROCESS_CMD(const ATOM_PARAM_VIEW&)>;

}  // namespace BRANEL
