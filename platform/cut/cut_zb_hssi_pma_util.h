// The fitter utility library's parameter helper of ZB transceiver atoms.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/branel/branel_vsf_getter.h"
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

    // The parameter solver's questions (cut_zb_hssi_pma_util_solver.cpp; the stand-in's answers are set
    // through cut_zb_hssi_pma_util_solver_testing.h). The user's assignment of a variable on an atom,
    // as the helper's own copy that lives as long as the helper; null when there is none.
    const HDB_OPTION* get_xcvr_vsf_assignment(const CDB_ATOM_NODE* atom, ACF_VARIABLE_TYPE_ENUM variable);
    // The pad atom and the transceiver buffer atom that belong to an atom; null when none.
    const CDB_ATOM_NODE* get_pad_atom(const CDB_ATOM_NODE* atom) const;
    const CDB_ATOM_NODE* get_hssi_buf_atom(const CDB_ATOM_NODE* atom) const;
    // Adds the atom's entry (its transceiver parameter assignments, perhaps none) to the map: the
    // answers a test set for the atom's name, else the settings file's HSSI_PARAMETER of the atom or
    // of its pad ("NAME=VALUE", several separated by ';').
    void get_xcvr_param_assignment(const CDB_ATOM_NODE* atom, BRANEL::XCVR_PARAM_MAP& params) const;
    // Spreads parameters across the netlist before a solve; the stand-in counts the calls.
    void pre_solver_parameter_propagation(CDB_ATOM_NETLIST* netlist);

private:
    std::map<std::pair<const CDB_ATOM_NODE*, int>, std::unique_ptr<HDB_OPTION>> m_vsf_copies;
};
