// Queries of the core-clock periphery module that other modules ask before they register rules
// (cclk_promotion_rule.h). The stand-in's verdicts are set through cclk_testing.h.
#pragma once

class CDB_ATOM_ITERM;

class CCLK {
public:
    // Whether the module's automatic promotion would consider the clock that reaches this input. The
    // stand-in answers true for an input driven by an output terminal unless a builder said otherwise;
    // false for null.
    static bool is_iterm_valid_clock_autopromotion_candidate(const CDB_ATOM_ITERM* iterm);
};
