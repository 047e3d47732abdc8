// What the checker model asks of the process-wide legality checker. The legality checker lives with
// the host operations, above the checker, so the checker declares the questions it asks and the layer
// that owns the legality checker registers where to find it.
#pragma once

#include <cstdint>

class CDB_ATOM_NODE;
class CUT_MSGR;
class FPP_DESIGN_ELEMENT;

class HSSI_LEGALITY_CHECKER_IF {
public:
    // True when the LC PLL runs faster than the device allows at the location the options name
    // (bottom, left, GT): its output clock, times its L counter when its feedback output is unconnected,
    // above a maximum the device's timing data knows. Only then, and only with a messenger, the excess
    // is also reported to the messenger. A PLL atom without output frequency or L counter is an
    // internal error.
    virtual bool hssi_lc_pll_exceeds_max_frequency_at_location(CDB_ATOM_NODE* pll_atom,
                                                               const FPP_DESIGN_ELEMENT* pll_cell, CUT_MSGR* messenger,
                                                               int32_t bottom, int32_t left, int32_t gt) = 0;

protected:
    ~HSSI_LEGALITY_CHECKER_IF() = default;
};

// Where the legality checker comes from: the owner's accessor, which creates it on first use.
using HSSI_LEGALITY_CHECKER_PROVIDER = HSSI_LEGALITY_CHECKER_IF* (*)();

// Registers the accessor; the last registration counts. Returns the one registered before (null when
// none), so that a test can put it back.
HSSI_LEGALITY_CHECKER_PROVIDER hssi_set_legality_checker_provider(HSSI_LEGALITY_CHECKER_PROVIDER provider);

// The legality checker; never null. Without a registered accessor, or when the accessor gives none,
// an internal error.
HSSI_LEGALITY_CHECKER_IF* hssi_legality_checker();
