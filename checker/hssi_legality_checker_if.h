// What the checker model asks of the process-wide legality checker. The legality checker lives with
// the host operations, above the checker, so the checker declares the questions it asks and the layer
// that owns the legality checker registers where to find it.
#pragma once

#include <cstdint>
#include <string>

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

    // The PLL's output clock against the channel's data rate scaled by the TX CGB's (and master CGB's)
    // width factors; with a master CGB of a bonded group also the two CGBs' PMA widths. Each mismatch is
    // a warning posted at once, and the answer is false after one. False without PLL or TX CGB.
    virtual bool hssi_check_pll_data_rate_matches_channel(const CDB_ATOM_NODE* pll_atom,
                                                          const std::string& channel_name,
                                                          const CDB_ATOM_NODE* tx_cgb_atom,
                                                          const CDB_ATOM_NODE* master_cgb_atom, bool bonded) = 0;
    // Whether two ATX PLLs with `between` ATX PLL places between them stand too close; `required` gets
    // the distance they need (left as it is for VCOs more than 100 MHz apart, which never clash).
    virtual bool hssi_are_atx_plls_too_close(const CDB_ATOM_NODE* a, const CDB_ATOM_NODE* b, int32_t between,
                                             int32_t& required, bool cascade, bool gt) = 0;
    // Posts the spacing warning of two ATX PLLs of about one VCO frequency when their band needs more
    // room than `between`; true when it posted.
    virtual bool hssi_warn_atx_plls_too_close(const CDB_ATOM_NODE* a, const CDB_ATOM_NODE* b, int32_t between,
                                              bool both_gt, bool both_plain) = 0;
    // Whether two ATX PLLs and their fractional PLLs run an OTN pair (both fPLLs in OTN mode, VCOs within
    // 100 MHz); `is_otu` and `is_ban01` tell the fPLLs' OTU mode and the ATX PLLs' tank bands 0 or 1.
    virtual bool hssi_check_atx_pll_pair_modes(const CDB_ATOM_NODE* atx_a, const CDB_ATOM_NODE* atx_b,
                                               const CDB_ATOM_NODE* fpll_a, const CDB_ATOM_NODE* fpll_b, bool& is_otu,
                                               bool& is_ban01) = 0;
    // Whether the fractional PLL runs within 50 MHz of the ATX PLL's VCO with counters that cannot share it.
    virtual bool hssi_pll_feeds_channel_within_50mhz(const CDB_ATOM_NODE* atx, const CDB_ATOM_NODE* fpll) = 0;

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
