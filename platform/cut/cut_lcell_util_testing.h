// Builder of the registry behind CUT_LCELL_UTIL::oterm_is_comb_gnd (cut_lcell_util.h), for the tests
// and netlist builders, and the read-back of the look-up tables CUT_LCELL_UTIL::set_lutmask wrote.
#pragma once

#include "platform/cut/cut_lcell_util.h"

void cut_lcell_util_set_comb_gnd(const CDB_ATOM_OTERM* oterm, bool comb_gnd);
// The mask of a logic cell; false when the atom has none (or `mask` is null).
bool cut_lcell_util_get_lutmask(const CDB_ATOM_NODE* atom, CDB_LUTMASK* mask);
