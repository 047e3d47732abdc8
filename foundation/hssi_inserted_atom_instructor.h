// The parameter-resolution instructor for the atoms the fitter inserts: which parameters the solver
// settles at which stage, from the current device's categorization table.
#pragma once

#include "platform/branel/branel_atom_param.h"
#include "platform/constra/constra_cat_table.h"

#include <memory>

// --- parameter resolution -------------------------------------------------------------------
// The instructor the parameter solver runs on fitter-inserted atoms at `cur_stage` (any stage
// but the user-assigned one). Holds the current device's categorization table.
BRANEL::ATOM_PARAM_INSTRUCTOR
get_instructor_for_fitter_inserted_hssi_atoms(CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE cur_stage);
// The instructor's answer for one parameter.
BRANEL::ATOM_PARAM_PROCESS_CMD
hssi_fitter_inserted_atom_param_instruction(const std::shared_ptr<const CONSTRA::CAT_TABLE>& p_cat_table,
                                            CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE cur_stage,
                                            const BRANEL::ATOM_PARAM_VIEW& apv);
