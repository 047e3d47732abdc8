// The fitter utility library's parameter helper of ZB transceiver atoms.
#pragma once

#include <cstdint>

#include "platform/cut/cut_hssi_pma_util.h"
#include "platform/dev/dev_enums.h"

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;

inline constexpr uint32_t CUT_ZB_HSSI_PMA_UTIL_BLOCK_PARAM = 5201;

class CUT_ZB_HSSI_PMA_UTIL : public CUT_HSSI_PMA_UTIL {
public:
    using CUT_HSSI_PMA_UTIL::CUT_HSSI_PMA_UTIL;
    // Sets the parameters the transceiver atoms need before placement; the stand-in counts the calls
    // (cut_zb_hssi_pma_util_testing.h).
    void set_param_of_hssi_atoms_before_placement(CDB_ATOM_NETLIST* netlist);
    // Set the parameters of a fitter-inserted PMA_AUX or PMA_UC block (cut_zb_hssi_pma_util_blocks.cpp):
    // the stand-in marks the atom as the library's (CUT_ZB_HSSI_PMA_UTIL_BLOCK_PARAM, 1 for PMA_AUX,
    // 2 for PMA_UC); false for a missing or unmodifiable atom.
    bool set_atom_parameters_for_hssi_pma_aux_atom(CDB_ATOM_NODE* atom);
    bool set_atom_parameters_for_hssi_pma_uc_atom(CDB_ATOM_NODE* atom);
    // The silicon revision (the atoms' enum parameter 628) of a ZB device; the stand-in answers 0 for
    // a device that no builder described (cut_zb_hssi_pma_util_testing.h).
    static int get_silicon_rev(DEV_DEVICE_ENUM device);
};
