// The parameters of the PMA blocks the fitter inserts.
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"

// The atom goes to set_enum_data unchecked, and the result of that call is returned as it is.
bool CUT_ZB_HSSI_PMA_UTIL::set_atom_parameters_for_hssi_pma_aux_atom(CDB_ATOM_NODE* atom) {
    return cga_current_interface()->set_enum_data(atom, CUT_ZB_HSSI_PMA_UTIL_BLOCK_PARAM, 1);
}

// Both setters write the same parameter, so an atom can carry only one of the two marks.
bool CUT_ZB_HSSI_PMA_UTIL::set_atom_parameters_for_hssi_pma_uc_atom(CDB_ATOM_NODE* atom) {
    return cga_current_interface()->set_enum_data(atom, CUT_ZB_HSSI_PMA_UTIL_BLOCK_PARAM, 2);
}
