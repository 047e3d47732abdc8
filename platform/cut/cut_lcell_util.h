// Logic-cell questions of the fitter utility library. A combinational ground is the output of a logic
// cell that computes constant 0; the stand-in learns which outputs are from netlist builders
// (cut_lcell_util_testing.h).
#pragma once

class CDB_ATOM_NODE;
class CDB_ATOM_OTERM;
class CDB_LUTMASK;

class CUT_LCELL_UTIL {
public:
    // False for null.
    static bool oterm_is_comb_gnd(const CDB_ATOM_OTERM* oterm);

    // Writes a logic cell's look-up table (`packed`: the suite's option, accepted only); false for a
    // missing or unmodifiable atom. The stand-in keeps the mask as one of the atom's parameters
    // (cut_lcell_util_testing.h reads it back).
    static bool set_lutmask(CDB_ATOM_NODE* atom, const CDB_LUTMASK& mask, bool packed);
};
