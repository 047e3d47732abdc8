/*
 * Decides, parameter by parameter, whether the solver handles and settles a value at the current
 * stage. The getter loads the device's table once and returns a callable that passes each
 * parameter view to hssi_fitter_inserted_atom_param_instruction, which compares the parameter's
 * stage in the table with the current one.
 */
#include "foundation/hssi_inserted_atom_instructor.h"

#include "foundation/hssi_assert.h"
#include "platform/cut/cut_atom_util.h"

namespace {

// Parameters of two block types whose values the fitter must settle as soon as it inserts them,
// whatever their stage.
bool is_forced_resolution(const std::string& basic_type, const std::string& param) {
    // The match is exact and case-sensitive; the caller passes the atom's lower-case basic type.
    if (basic_type == "hssi_mk2_pma_cdr_pll")
        return param == "loopback_mode" || param == "tx_pll_prot_mode" || param == "prot_mode";
    if (basic_type == "hssi_mk2_pma_rx_buf") return param == "refclk_en" || param == "pm_mk2_rx_path_prot_mode";
    return false;
}

}  // namespace

// --- parameter resolution -------------------------------------------------------------------

BRANEL::ATOM_PARAM_INSTRUCTOR
get_instructor_for_fitter_inserted_hssi_atoms(CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE cur_stage) {
    HSSI_ASSERT(cur_stage != CONSTRA::CAT_TABLE::PRS_FITTER_USER_ASSIGNED);
    std::shared_ptr<const CONSTRA::CAT_TABLE> p_cat_table = CONSTRA::load_categorization_table_for_current_device();
    if (p_cat_table == nullptr) HSSI_INTERNAL_ERROR("Could not load device database.");
    // Capturing the shared pointer by value keeps the table alive as long as any copy of the
    // instructor exists.
    return [p_cat_table, cur_stage](const BRANEL::ATOM_PARAM_VIEW& apv) {
        return hssi_fitter_inserted_atom_param_instruction(p_cat_table, cur_stage, apv);
    };
}

BRANEL::ATOM_PARAM_PROCESS_CMD
hssi_fitter_inserted_atom_param_instruction(const std::shared_ptr<const CONSTRA::CAT_TABLE>& p_cat_table,
                                            CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE cur_stage,
                                            const BRANEL::ATOM_PARAM_VIEW& apv) {
    HSSI_ASSERT(p_cat_table != nullptr);
    HSSI_ASSERT(apv.atom != nullptr && apv.atom_lwr_basic_type != nullptr && apv.user_param_name != nullptr);

    CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE rsltn_stage = CONSTRA::CAT_TABLE::PRS_FITTER_USER_ASSIGNED;
    // A parameter that the table does not know is an internal error, not a default stage.
    if (!p_cat_table->get_atom_param_rsltn_stage(*apv.atom_lwr_basic_type, *apv.user_param_name, &rsltn_stage))
        HSSI_INTERNAL_ERROR("p_cat_table->get_atom_param_rsltn_stage( *apv.atom_lwr_basic_type, "
                            "*apv.user_param_name, &rsltn_stage )");

    BRANEL::ATOM_PARAM_PROCESS_CMD cmd;
    if (!apv.atom->is_modifiable()) {
        // A preserved atom keeps its values; only what belongs to the fitter's early stages is settled.
        cmd.resolve_now = rsltn_stage < 9;
        return cmd;
    }
    cmd.process = true;
    cmd.is_current_stage = rsltn_stage == cur_stage;
    // With cur_stage 5, a stage 3 parameter is settled now, a stage 5 one is only marked current,
    // and a stage 7 one gets neither. User-assigned parameters are settled at every stage.
    cmd.resolve_now = rsltn_stage == CONSTRA::CAT_TABLE::PRS_FITTER_USER_ASSIGNED || rsltn_stage < cur_stage;
    // This can only turn resolve_now on, even for a parameter of a later stage; is_current_stage
    // keeps its value.
    if (is_forced_resolution(*apv.atom_lwr_basic_type, *apv.user_param_name)) cmd.resolve_now = true;
    return cmd;
}
