/*
 * Checks how closely the PLLs of one strip sit and whether a PLL shares a bank with its reference
 * clock. The checks gather the strip's PLL locations from the device and sort the ATX ones, so
 * that spacing becomes a difference of list positions. Only the hard-IP check can answer false;
 * the others post notes and answer true. The general ATX check keeps its findings in a scan object
 * that is filled in a fixed order: locations, then cells and modes, then pairs, and last the steps
 * that judge the collected pairs and the neighbouring fPLLs.
 */
#include "checker/hssi_atx_spacing_rules.h"

#include "checker/hssi_atom_bit_vector.h"
#include "checker/hssi_atx_vco_bands.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_family_mode.h"
#include "checker/hssi_legality_checker_if.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int GEN3_LANE_RATE = 2;
constexpr int CDB_TRUE = 1;
// Two PCIe/PIPE Gen3 ATX PLLs need this many positions between their places, less one.
constexpr int32_t GEN3_SPACING = 4;
// Starting bound of the nearest-fPLL search, in y units: an fPLL 1000 or more away is not taken as
// a neighbour.
constexpr int32_t NEIGHBOUR_RANGE = 1000;

struct GEN3_MODE {
    CDB_ATOM_BASIC_TYPE basic_type;
    CGA_PARAM_ID param;
    int value;
};
// The protocol mode that means PCIe/PIPE Gen3, by the ATX PLL atom's basic type.
constexpr GEN3_MODE GEN3_MODES[] = {{HSSI_BASIC_TYPE_ATX_167, HSSI_PARAM_PLL_PROTOCOL_MODE, 12},
                                    {HSSI_BASIC_TYPE_ATX_134, HSSI_PARAM_ATX_134_PROTOCOL_MODE, 4},
                                    {HSSI_BASIC_TYPE_ATX_119, HSSI_PARAM_ATX_119_PROTOCOL_MODE, 5}};

// A missing atom or a failed read gives 0. None of the modes compared with the result in these
// checks is 0, so an unreadable parameter counts as the mode not being set.
int enum_param(const CDB_ATOM_NODE* atom, uint32_t id) {
    int value = 0;
    if (atom == nullptr || !cga_current_interface()->get_enum_data(atom, id, &value)) return 0;
    return value;
}

bool bool_param(const CDB_ATOM_NODE* atom, uint32_t id) {
    bool value = false;
    return atom != nullptr && cga_current_interface()->get_bool_data(atom, id, &value) && value;
}

// The VCO of an ATX PLL in Hz; the two older ATX atoms keep it in a bit vector.
int64_t vco_hz(const CDB_ATOM_NODE* atom) {
    // The 0 returned for no atom or an unreadable time value is passed on to the band lookup like
    // a real frequency.
    if (atom == nullptr) return 0;
    switch (atom->get_atom_type()) {
    case HSSI_ATOM_TYPE_ATX_119:
        return static_cast<int64_t>(hssi_get_atom_bit_vector_param(atom, HSSI_PARAM_ATX_119_VCO));
    case HSSI_ATOM_TYPE_ATX_134:
        return static_cast<int64_t>(hssi_get_atom_bit_vector_param(atom, HSSI_PARAM_ATX_134_VCO));
    default:
        break;
    }
    BIG_TIME value;
    return cga_current_interface()->get_time_value(atom, HSSI_PARAM_ATX_VCO_FREQUENCY, &value) ? value.get_base_value()
                                                                                               : 0;
}

// The hard-IP lane rate decides first, whatever the atom's type. Otherwise the basic type picks
// the one protocol parameter and value to compare, since the same mode has a different number on
// each ATX atom; a type without a row is not Gen3.
bool is_gen3_atx_pll(const CDB_ATOM_NODE* atom) {
    if (atom == nullptr) return false;
    if (enum_param(atom, HSSI_PARAM_HIP_LANE_RATE_MODE) == GEN3_LANE_RATE) return true;
    const CDB_ATOM_BASIC_TYPE basic = cdb_get_atom_basic_type(atom->get_atom_type());
    for (const GEN3_MODE& mode : GEN3_MODES)
        if (mode.basic_type == basic) return enum_param(atom, mode.param) == mode.value;
    return false;
}

// Gives -1 for a location outside the list, so callers must test the sign before they take a
// difference.
int32_t position_in(const std::vector<FPP_LOCATION*>& list, const FPP_LOCATION* location) {
    const auto found = std::find(list.begin(), list.end(), location);
    return found == list.end() ? -1 : static_cast<int32_t>(found - list.begin());
}

std::string hpath(const CDB_ATOM_NODE* atom) { return atom != nullptr ? atom->get_string_hpath() : std::string(); }

// When several drivers of the type are found, the first one collected stands for all of them.
FPP_CELL* first_fanin_of_type(const FPP_CELL* cell, const char* type) {
    std::vector<FPP_CELL*> drivers;
    hssi_collect_fanin_cells_of_type(drivers, cell, type, "");
    return drivers.empty() ? nullptr : drivers.front();
}

}  // namespace

// Appends to both lists in the device's own order, so a caller that measures by position must sort
// first. Without a holder or a device the lists are left as they were.
void HSSI_ATX_SPACING_RULES::collect_pll_locations_on_strip(const HSSI_ERROR_MESSAGE_CHECKER& model,
                                                            int32_t strip_index, std::vector<FPP_LOCATION*>& atx_plls,
                                                            std::vector<FPP_LOCATION*>& fplls) {
    const HSSI_ERROR_MESSAGE_SINGLETON* holder = model.holder();
    if (holder == nullptr || holder->device() == nullptr) return;
    for (FPP_LOCATION* location : holder->device()->get_locations()) {
        // A location that accepts several types cannot be counted as one kind of PLL place, so it
        // is left out.
        if (location->types().size() != 1) continue;
        const char* type = location->type().cname();
        if (hssi_string_contains_or_ends_with(type, "CMU_FPLL", true)) {
            if (model.get_strip_index(location) == strip_index) fplls.push_back(location);
        } else if (hssi_string_contains_or_ends_with(type, "LC_PLL", true)) {
            if (model.get_strip_index(location) == strip_index) atx_plls.push_back(location);
        }
    }
}

// A cell that is missing or not placed counts as being in the same bank, so incomplete placement
// raises no warning.
bool HSSI_ATX_SPACING_RULES::are_in_same_bank(const FPP_CELL* pll, const FPP_CELL* refclk) const {
    if (pll == nullptr || refclk == nullptr || pll->location() == nullptr || refclk->location() == nullptr) return true;
    const int32_t a = m_model.get_pll_index_in_column(pll->location());
    const int32_t b = m_model.get_pll_index_in_column(refclk->location());
    hssi_debug_trace("pll ch_index %d, bank_index %d", a, a / 6);
    hssi_debug_trace("refclk ch_index %d, bank_index %d", b, b / 6);
    // A bank is six consecutive column indices, by integer division: indices 6 and 11 both give
    // bank 1 and match, while 5 and 6 are adjacent but give banks 0 and 1 and do not.
    return a / 6 == b / 6;
}

// Sorts the design's PLL cells into sets that the pair and neighbour checks query by cell pointer.
// A group whose first channel is a GT channel puts the PLLs of all its channels in gt; any other
// group is judged by its first channel alone. The sets may overlap, because the hard-IP step at
// the end can add to gt a PLL that is already in plain.
void HSSI_ATX_SPACING_RULES::read_lc_pll_modes(std::set<FPP_CELL*>& gt, std::set<FPP_CELL*>& plain,
                                               std::set<FPP_CELL*>& cascade) const {
    for (const HSSI_XCVR_GROUP* group : m_model.groups()) {
        if (group->xcvr_channels().empty()) continue;
        const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
        if (first->flags().gt_channel) {
            for (const HSSI_XCVR_CHANNEL* member : group->xcvr_channels())
                for (FPP_CELL* pll : member->pll_cells())
                    if (pll != nullptr) gt.insert(pll);
        } else {
            for (FPP_CELL* pll : first->pll_cells())
                if (hssi_cell_type_contains(pll, "LC_PLL")) plain.insert(pll);
            std::vector<FPP_CELL*> feeding;
            m_model.collect_feeding_plls(first->pll_cells(), feeding);
            // These are the PLLs that feed the first channel's PLLs, not the channel's own, and
            // they are kept whatever their type.
            for (FPP_CELL* pll : feeding)
                if (pll != nullptr) cascade.insert(pll);
        }
        // This step runs for GT and other groups alike, so a Gen3 LC PLL of a hard-IP or PIPE
        // group is treated as GT by the spacing checks.
        if (!(group->flags().hard_ip || group->flags().master_source_found)) continue;
        for (FPP_CELL* pll : first->pll_cells()) {
            if (!hssi_cell_type_contains(pll, "LC_PLL")) continue;
            const CDB_ATOM_NODE* atom = hssi_atom_of_cell(pll);
            if (enum_param(atom, HSSI_PARAM_HIP_LANE_RATE_MODE) == GEN3_LANE_RATE ||
                enum_param(atom, HSSI_PARAM_PLL_PROTOCOL_MODE) == 12)
                gt.insert(pll);
        }
    }
}

// Records the LC PLL of each occupied hard IP whose core runs at the Gen3 lane rate, then measures
// how far apart two of them are among the strip's sorted ATX places. False means they are too
// close.
bool HSSI_ATX_SPACING_RULES::check_hip_atx_pll_spacing(int32_t strip_index) {
    const HSSI_CHANNEL_SET* set = m_model.strip(strip_index);
    if (cfg_is_on("zb_disable_hip_lc_pll_check", false) || set == nullptr) return true;
    struct HIP_PLL {
        const FPP_LOCATION* location;
        const CDB_ATOM_NODE* core;
    };
    std::vector<HIP_PLL> recorded;
    for (const FPP_LOCATION* site : set->hip_sites()) {
        if (site == nullptr || site->get_cells().empty() || site->parent() == nullptr) continue;
        // The hard-IP cell sits two levels above the site, and both its LC PLL and its core are
        // searched for beneath it.
        const FPP_CELL* hip = hssi_first_cell_at(site->parent()->parent());
        if (hip == nullptr) continue;
        const FPP_CELL* lc_pll = hssi_find_descendant_cell_of_type(hip, "LC_PLL", true);
        const std::vector<FPP_CELL*> cores = hip->get_descendants(m_model.types().HARD_IP);
        const CDB_ATOM_NODE* core = hssi_atom_of_cell(cores.empty() ? nullptr : cores.front());
        if (core != nullptr && enum_param(core, HSSI_PARAM_HIP_LANE_RATE_MODE) == GEN3_LANE_RATE && lc_pll != nullptr &&
            lc_pll->location() != nullptr)
            recorded.push_back({lc_pll->location(), core});
    }
    if (recorded.size() < 2) return true;
    std::vector<FPP_LOCATION*> atx_plls;
    std::vector<FPP_LOCATION*> fplls;
    collect_pll_locations_on_strip(m_model, strip_index, atx_plls, fplls);
    hssi_sort_locations_by_xy(atx_plls);
    // Only the first two hard IPs of the strip are compared.
    const int32_t h = position_in(atx_plls, recorded[0].location);
    const int32_t g = position_in(atx_plls, recorded[1].location);
    // A PLL that is not among this strip's ATX places has no position to measure from, so the pair
    // passes.
    if (h < 0 || g < 0) return true;
    const int32_t distance = std::abs(h - g);
    // In a non-zero post-check pass the answer is true even for a pair that is too close. Example:
    // positions 2 and 5 give distance 3, which fails with 2 places between them; positions 2 and 6
    // give 4 and pass.
    if (distance >= GEN3_SPACING || m_model.run().post_check_pass() != 0) return true;
    // Posted as an error, yet the verdict travels only in the answer: the status stays.
    m_report.post_note(msg_EHSSI_HSSI_HIP_LC_PLLS_DIST_TOO_CLOSE(recorded[0].core->get_string_hpath(),
                                                                 recorded[1].core->get_string_hpath(), distance - 1));
    return false;
}

// Compares every pair of Gen3 ATX PLLs used by hard-IP or PIPE groups, taking the PLLs from each
// group's first channel. Groups are walked for the whole design, and the position lookup then
// keeps only the PLLs on this strip.
bool HSSI_ATX_SPACING_RULES::check_pipe_atx_pll_spacing(int32_t strip_index) {
    if (cfg_is_on("zb_disable_hip_lc_pll_check", false)) return true;
    std::vector<FPP_LOCATION*> atx_plls;
    std::vector<FPP_LOCATION*> fplls;
    collect_pll_locations_on_strip(m_model, strip_index, atx_plls, fplls);
    hssi_sort_locations_by_xy(atx_plls);
    struct GEN3_PLL {
        const FPP_CELL* cell;
        const CDB_ATOM_NODE* atom;
        const FPP_LOCATION* location;
        int32_t position;
    };
    std::vector<GEN3_PLL> recorded;
    for (const HSSI_XCVR_GROUP* group : m_model.groups()) {
        if (!(group->flags().hard_ip || group->flags().master_source_found) || group->xcvr_channels().empty()) continue;
        for (const FPP_CELL* pll : group->xcvr_channels().front()->pll_cells()) {
            if (!hssi_cell_type_contains(pll, "LC_PLL")) continue;
            const CDB_ATOM_NODE* atom = hssi_atom_of_cell(pll);
            if (!is_gen3_atx_pll(atom) || pll->location() == nullptr) continue;
            const int32_t position = position_in(atx_plls, pll->location());
            // One ATX PLL that serves two PIPE groups is one place, not a pair.
            const bool known =
                std::any_of(recorded.begin(), recorded.end(), [&](const GEN3_PLL& other) { return other.cell == pll; });
            if (position >= 0 && !known) recorded.push_back({pll, atom, pll->location(), position});
        }
    }
    for (size_t i = 0; i < recorded.size(); ++i) {
        // Running j below i visits each pair once and never compares a PLL with itself.
        for (size_t j = 0; j < i; ++j) {
            const int32_t distance = std::abs(recorded[i].position - recorded[j].position);
            // List positions run on from one column to the next, so a small difference means
            // nearness only when both PLLs have the same x.
            if (recorded[i].location->x() != recorded[j].location->x() || distance >= GEN3_SPACING ||
                m_model.run().post_check_pass() != 0)
                continue;
            m_report.post_note(msg_WHSSI_HSSI_ATX_PLLS_HIP_PIPE_DIST_TOO_CLOSE(
                hpath(recorded[j].atom), hpath(recorded[i].atom), distance - 1, GEN3_SPACING, GEN3_SPACING - 1));
        }
    }
    return true;
}

// What the steps of check_atx_pll_spacing share over one strip.
struct HSSI_ATX_SPACING_RULES::ATX_SPACING_SCAN {
    struct OTN_PAIR {
        const CDB_ATOM_NODE* a;
        const CDB_ATOM_NODE* b;
        int32_t between;
        bool ban01;
    };
    // Once sorted, this order must not change: the indices of cells and the spacing counts both
    // depend on it.
    std::vector<FPP_LOCATION*> atx_plls;  // sorted by x and y
    std::vector<FPP_LOCATION*> fplls;
    std::vector<FPP_CELL*> cells;  // the first cell at each ATX location
    std::set<FPP_CELL*> gt;
    std::set<FPP_CELL*> plain;
    std::set<FPP_CELL*> cascade;
    // Null until read_atx_spacing_cells has run; the pair and neighbour checks call through it
    // without a test.
    HSSI_LEGALITY_CHECKER_IF* legality = nullptr;
    bool mode_1 = false;
    std::vector<OTN_PAIR> otn_pairs;
    // Set by any one pair and read only after all pairs are done, because it raises the spacing
    // that other pairs need.
    bool otu_ban01_seen = false;
};

namespace {

// Follows the cell's fanout, so the result is an fPLL that this cell drives; null when it drives
// none.
const CDB_ATOM_NODE* first_fpll_atom(const FPP_CELL* cell) {
    std::vector<FPP_CELL*> driven;
    hssi_collect_fanout_cells_of_type(driven, cell, "CMU_FPLL", "");
    return driven.empty() ? nullptr : hssi_atom_of_cell(driven.front());
}

}  // namespace

// Runs the general ATX checks of a strip in order: every pair of places, then the collected OTN
// pairs, then each PLL against its nearest fPLLs.
bool HSSI_ATX_SPACING_RULES::check_atx_pll_spacing(int32_t strip_index) {
    ATX_SPACING_SCAN scan;
    collect_pll_locations_on_strip(m_model, strip_index, scan.atx_plls, scan.fplls);
    hssi_sort_locations_by_xy(scan.atx_plls);
    const size_t n = scan.atx_plls.size();
    if (n == 0 || atx_spacing_left_to_hip_rules(strip_index)) return true;
    // Must come before the loops, which index cells by ATX position and use the mode sets and the
    // legality checker.
    read_atx_spacing_cells(scan);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) check_atx_pll_pair(scan, i, j);
    // Kept out of the pair loop because a later pair can still raise the spacing that an earlier
    // one needs.
    if (scan.mode_1) check_otn_pair_spacing(scan);
    for (size_t k = 0; k < n; ++k) check_atx_fpll_neighbours(scan, k);
    return true;
}

// On these strips the hard-IP and PIPE rules own the ATX PLLs of a design that has such groups.
bool HSSI_ATX_SPACING_RULES::atx_spacing_left_to_hip_rules(int32_t strip_index) const {
    const HSSI_CHANNEL_SET* set = m_model.strip(strip_index);
    // A strip that does not exist is treated as PLAIN, so it is not left to the other rules.
    const HSSI_STRIP_TYPE type = set != nullptr ? set->type() : HSSI_STRIP_TYPE::PLAIN;
    if (type != HSSI_STRIP_TYPE::MK) return false;
    for (const HSSI_XCVR_GROUP* group : m_model.groups())
        if ((group->flags().hard_ip || group->flags().master_source_found)) return true;
    return false;
}

void HSSI_ATX_SPACING_RULES::read_atx_spacing_cells(ATX_SPACING_SCAN& scan) const {
    // Cells and places share their index. A null cell is skipped by the checks, yet its place
    // still counts when the positions between two PLLs are counted.
    scan.cells.resize(scan.atx_plls.size());
    for (size_t k = 0; k < scan.atx_plls.size(); ++k) scan.cells[k] = hssi_first_cell_at(scan.atx_plls[k]);
    read_lc_pll_modes(scan.gt, scan.plain, scan.cascade);
    scan.legality = hssi_legality_checker();
    scan.mode_1 = HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode() == HSSI_FAMILY_MODE_TWO_STRIPS;
}

// Judges one pair of places with i below j. In mode_1 it first has the legality checker warn about
// the pair and may record it for the OTN step; in any mode it then asks whether the pair is too
// close and posts a note if so.
void HSSI_ATX_SPACING_RULES::check_atx_pll_pair(ATX_SPACING_SCAN& scan, size_t i, size_t j) {
    FPP_CELL* ci = scan.cells[i];
    FPP_CELL* cj = scan.cells[j];
    if (ci == nullptr || cj == nullptr || scan.atx_plls[i]->x() != scan.atx_plls[j]->x()) return;
    const FPP_SYMBOL top_i = ci->top_ancestor()->type();
    // Two PLLs that both sit inside hard-IP clusters are not judged here.
    if (top_i == cj->top_ancestor()->type() && top_i == m_model.types().HSSI_PCIE_HIP_CLUSTER) return;
    // Counts the ATX places strictly between the two: i = 2 and j = 5 give 2, and neighbours give
    // 0.
    const int32_t between = static_cast<int32_t>(j - i - 1);
    const CDB_ATOM_NODE* a = hssi_atom_of_cell(ci);
    const CDB_ATOM_NODE* b = hssi_atom_of_cell(cj);
    const bool both_gt = scan.gt.count(ci) != 0 && scan.gt.count(cj) != 0;
    const bool either_cascade = scan.cascade.count(ci) != 0 || scan.cascade.count(cj) != 0;
    HSSI_LEGALITY_CHECKER_IF* legality = scan.legality;
    if (scan.mode_1)
        legality->hssi_warn_atx_plls_too_close(a, b, between, both_gt,
                                               scan.plain.count(ci) != 0 && scan.plain.count(cj) != 0);
    // The driven fPLLs matter only for cascades, so they are looked up when at least one of the
    // two PLLs is in the cascade set. The mode test below needs one on both sides.
    const CDB_ATOM_NODE* fpll_a = either_cascade ? first_fpll_atom(ci) : nullptr;
    const CDB_ATOM_NODE* fpll_b = either_cascade ? first_fpll_atom(cj) : nullptr;
    if (scan.mode_1 && fpll_a != nullptr && fpll_b != nullptr) {
        bool otu = false;
        bool ban01 = false;
        if (legality->hssi_check_atx_pll_pair_modes(a, b, fpll_a, fpll_b, otu, ban01)) {
            if (otu && ban01) {
                if (m_model.flags().debug_trace)
                    hssi_debug_trace("is_otn %d is_otu %d is_ban01 %d space %d", 1, 1, 1, between);
                scan.otu_ban01_seen = true;
            }
            // The pair is recorded whatever its spacing; the limit is known only when the whole
            // strip has been scanned.
            scan.otn_pairs.push_back({a, b, between, ban01});
        }
    }
    // Filled in by the legality checker and printed in the note as the spacing that was needed.
    int32_t required = 0;
    if (!legality->hssi_are_atx_plls_too_close(a, b, between, required, either_cascade, both_gt) ||
        m_model.run().post_check_pass() != 0)
        return;
    const HSSI_ATX_VCO_BAND band = hssi_atx_vco_band(vco_hz(a));
    m_report.post_note(msg_WHSSI_HSSI_ATX_PLLS_DIST_TOO_CLOSE(
        hpath(a), hpath(b), between, required, hssi_atx_vco_band_from_text(band), hssi_atx_vco_band_to_text(band)));
}

void HSSI_ATX_SPACING_RULES::check_otn_pair_spacing(const ATX_SPACING_SCAN& scan) {
    for (const ATX_SPACING_SCAN::OTN_PAIR& pair : scan.otn_pairs) {
        // One pair with both otu and ban01 raises the limit to 7 for every ban01 pair of the
        // strip; the rest need 5. With 6 places between, a ban01 pair is then reported, while a
        // pair without ban01 passes.
        const int32_t needed = scan.otu_ban01_seen && pair.ban01 ? 7 : 5;
        if (pair.between < needed)
            m_report.post_note(msg_WHSSI_HSSI_ERR_LC_PLL_SPACE_WITH_OTU_OTN(hpath(pair.a), hpath(pair.b)));
    }
}

// Finds the nearest fPLL on each side of the ATX PLL in the same column and has the legality
// checker judge each. PLLs in the gt set are exempt.
void HSSI_ATX_SPACING_RULES::check_atx_fpll_neighbours(const ATX_SPACING_SCAN& scan, size_t k) {
    const FPP_CELL* atx = scan.cells[k];
    if (atx == nullptr || scan.gt.count(scan.cells[k]) != 0) return;
    const FPP_LOCATION* above = nullptr;
    const FPP_LOCATION* below = nullptr;
    int32_t above_distance = NEIGHBOUR_RANGE;
    int32_t below_distance = -NEIGHBOUR_RANGE;
    for (const FPP_LOCATION* fpll : scan.fplls) {
        if (fpll->x() != scan.atx_plls[k]->x()) continue;
        // Example: with the ATX PLL at y 50 and fPLLs at 20, 40, 50 and 70, the differences are
        // -30, -10, 0 and 20, so the one at 50 is taken as above and the one at 40 as below.
        const int32_t d = fpll->y() - scan.atx_plls[k]->y();
        // An fPLL level with the ATX PLL counts as the one above it.
        if (d >= 0 && d < above_distance) {
            above = fpll;
            above_distance = d;
        } else if (d < 0 && d > below_distance) {
            below = fpll;
            below_distance = d;
        }
    }
    // Both sides are judged separately, so one ATX PLL can raise two notes. Either pointer is
    // still null when no fPLL was in range on that side.
    for (const FPP_LOCATION* neighbour : {above, below}) {
        const CDB_ATOM_NODE* fpll_atom = hssi_atom_of_cell(hssi_first_cell_at(neighbour));
        if (hssi_first_cell_at(neighbour) == nullptr) continue;
        if (scan.legality->hssi_pll_feeds_channel_within_50mhz(hssi_atom_of_cell(atx), fpll_atom) &&
            m_model.run().post_check_pass() == 0)
            m_report.post_note(
                msg_WHSSI_HSSI_ATX_PLL_FPLL_DIST_TOO_CLOSE(hpath(fpll_atom), hpath(hssi_atom_of_cell(atx))));
    }
}

// Walks back from each placed PLL to the cell that brings in its reference clock and warns when
// the two are in different banks. With otn_sdi set, only PLLs in OTN or SDI mode are looked at and
// a different note is posted.
void HSSI_ATX_SPACING_RULES::check_refclk_banks(int32_t strip_index, bool otn_sdi) {
    std::vector<FPP_LOCATION*> atx_plls;
    std::vector<FPP_LOCATION*> fplls;
    collect_pll_locations_on_strip(m_model, strip_index, atx_plls, fplls);
    hssi_sort_locations_by_xy(atx_plls);
    // Sorting here only fixes the order in which the notes come out, as no positions are compared.
    hssi_sort_locations_by_xy(fplls);
    auto warn = [&](const CDB_ATOM_NODE* atom) {
        if (m_model.run().post_check_pass() != 0) return;
        m_report.post_note(otn_sdi ? msg_WHSSI_SDI_OTN_REFCLK_ATX_FPLL_LOCATION(atom->get_string_hpath())
                                   : msg_WHSSI_REFCLK_ATX_FPLL_LOCATION(atom->get_string_hpath()));
    };
    for (const FPP_LOCATION* location : fplls) {
        const FPP_CELL* pll = hssi_first_cell_at(location);
        const CDB_ATOM_NODE* atom = hssi_atom_of_cell(pll);
        if (atom == nullptr) continue;
        // The fPLL holds these modes as enum data and the ATX PLL as booleans, hence the different
        // readers in the two loops.
        if (otn_sdi && enum_param(atom, HSSI_PARAM_FPLL_OTN_MODE) != CDB_TRUE &&
            enum_param(atom, HSSI_PARAM_FPLL_SDI_MODE) != CDB_TRUE)
            continue;
        const FPP_CELL* select = first_fanin_of_type(pll, "CMU_FPLL_REFCLK_SELECT");
        // An fPLL with no select cell in its fanin has nothing to compare and is passed over.
        if (select != nullptr && !are_in_same_bank(pll, select)) warn(atom);
    }
    for (const FPP_LOCATION* location : atx_plls) {
        const FPP_CELL* pll = hssi_first_cell_at(location);
        const CDB_ATOM_NODE* atom = hssi_atom_of_cell(pll);
        if (atom == nullptr) continue;
        if (otn_sdi && !bool_param(atom, HSSI_PARAM_ATX_OTN_MODE) && !bool_param(atom, HSSI_PARAM_ATX_SDI_MODE))
            continue;
        // An ATX PLL needs two steps back, through the select mux to the divider, and it is the
        // divider's bank that counts. If either is missing, the PLL is passed over.
        const FPP_CELL* mux = first_fanin_of_type(pll, "LC_REFCLK_SELECT_MUX");
        const FPP_CELL* divider = mux != nullptr ? first_fanin_of_type(mux, "REFCLK_DIVIDER") : nullptr;
        if (divider != nullptr && !are_in_same_bank(pll, divider)) warn(atom);
    }
}

bool HSSI_ATX_SPACING_RULES::check_pll_refclk_same_bank(int32_t strip_index) {
    check_refclk_banks(strip_index, false);
    return true;
}

bool HSSI_ATX_SPACING_RULES::check_otn_sdi_pll_refclk_same_bank(int32_t strip_index) {
    check_refclk_banks(strip_index, true);
    return true;
}
