// Where the LC (ATX) and fractional PLLs of a strip ended up: ATX PLLs that serve PCIe hard IPs or
// PCIe/PIPE Gen3 channels, or that run at nearly one VCO frequency, must keep their distance; an fPLL
// close in frequency must not sit next to an ATX PLL; each PLL belongs in its reference clock's bank.
// Distances count PLL positions along the strip's ATX list sorted by x, y and sub-location.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

class FPP_CELL;
class FPP_LOCATION;
class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;

class HSSI_ATX_SPACING_RULES {
public:
    // Judges the placed model (borrowed) and posts to its report.
    HSSI_ATX_SPACING_RULES(const HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report)
        : m_model(model), m_report(report) {}

    // The strip's ATX PLL ("LC_PLL") and fractional PLL ("CMU_FPLL") locations, in device order. The
    // bank-mix rules share it; it reads only the model.
    static void collect_pll_locations_on_strip(const HSSI_ERROR_MESSAGE_CHECKER& model, int32_t strip_index,
                                               std::vector<FPP_LOCATION*>& atx_plls, std::vector<FPP_LOCATION*>& fplls);
    // Whether the PLL and its reference clock sit in one bank; true when either is unplaced.
    bool are_in_same_bank(const FPP_CELL* pll, const FPP_CELL* refclk) const;
    // The PLLs in GT use, the plain groups' LC PLLs and the PLLs that feed the plain groups' PLLs.
    void read_lc_pll_modes(std::set<FPP_CELL*>& gt, std::set<FPP_CELL*>& plain, std::set<FPP_CELL*>& cascade) const;

    // ATX PLL spacing and reference-clock banks; all true but the hard-IP spacing rule after its error.
    bool check_hip_atx_pll_spacing(int32_t strip_index);
    bool check_pipe_atx_pll_spacing(int32_t strip_index);
    bool check_atx_pll_spacing(int32_t strip_index);
    bool check_pll_refclk_same_bank(int32_t strip_index);
    bool check_otn_sdi_pll_refclk_same_bank(int32_t strip_index);

private:
    // Of check_atx_pll_spacing, in order.
    struct ATX_SPACING_SCAN;
    bool atx_spacing_left_to_hip_rules(int32_t strip_index) const;
    // The first cell at each ATX location, the LC PLL mode sets, the legality checker and the family mode.
    void read_atx_spacing_cells(ATX_SPACING_SCAN& scan) const;
    void check_atx_pll_pair(ATX_SPACING_SCAN& scan, size_t i, size_t j);
    void check_otn_pair_spacing(const ATX_SPACING_SCAN& scan);
    void check_atx_fpll_neighbours(const ATX_SPACING_SCAN& scan, size_t k);
    // The two reference-clock bank rules: `otn_sdi` keeps only the PLLs in OTN or SDI use and names them
    // in that rule's warning.
    void check_refclk_banks(int32_t strip_index, bool otn_sdi);

    const HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
};
