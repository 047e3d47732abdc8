// Builder of the registry behind CUT_LCELL_UTIL::oterm_is_comb_gnd (cut_lcell_util.h), for the tests
// and netlist builders.
#pragma once

#include "platform/cut/cut_lcell_util.h"

void cut_lcell_util_set_comb_gnd(const CDB_ATOM_OTERM* oterm, bool comb_gnd);
