// The answers of the ZB parameter helper's solver questions (cut_zb_hssi_pma_util.h), set by the
// tests, and how often it propagated parameters. Process-wide, so defined beside them in the suite.
#pragma once

#include "platform/cut/cut_zb_hssi_pma_util.h"

#include <string>

// By atom name: the atom's pad atom and transceiver buffer atom, and one transceiver parameter.
void cut_zb_hssi_pma_util_set_pad_atom(const std::string& atom, const CDB_ATOM_NODE* pad);
void cut_zb_hssi_pma_util_set_hssi_buf_atom(const std::string& atom, const CDB_ATOM_NODE* buffer);
// As the assignment database keeps them, a boolean value ("true" or "false" in any case) is stored in
// lower case; every other value as given.
void cut_zb_hssi_pma_util_set_xcvr_param(const std::string& atom, const std::string& name, const std::string& value);
void cut_zb_hssi_pma_util_clear_solver_answers();
int cut_zb_hssi_pma_util_propagation_calls();
