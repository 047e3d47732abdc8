// Logic-cell questions of the fitter utility library. A combinational ground is the output of a logic
// cell that computes constant 0; the stand-in learns which outputs are from netlist builders
// (cut_lcell_util_testing.h).
#pragma once

class CDB_ATOM_OTERM;

class CUT_LCELL_UTIL {
public:
    // False for null.
    static bool oterm_is_comb_gnd(const CDB_ATOM_OTERM* oterm);
};
