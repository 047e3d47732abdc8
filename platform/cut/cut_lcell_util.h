// Logic-cell questions of the fitter utility library. A combinational ground is the output of a logic
// cell that computes constant 0; the stand-in learns which outputs are from netlist builders.
#pragma once

class CDB_ATOM_OTERM;

class CUT_LCELL_UTIL {
public:
    // False for null.
    static bool oterm_is_comb_gnd(const CDB_ATOM_OTERM* oterm);
    // Builder.
    static void set_comb_gnd(const CDB_ATOM_OTERM* oterm, bool comb_gnd);
};
