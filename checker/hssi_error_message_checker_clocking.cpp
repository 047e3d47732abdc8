// The checker's clocking queries over the design's cells: which PLLs drive a cell, which sources clock a
// TX_CGB, which reference-clock pads feed a channel's PLLs, and which device locations of a PLL type
// can clock a channel's TX_CGB.
#include "checker/hssi_cell_queries.h"
#include "checker/hssi_error_message_checker.h"
#include "device_model/hssi_navigation.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"

#include <set>

namespace {

// Answers clocking questions by following links backwards from a cell to whatever drives it. The
// walks share one pattern: a work list read by index while it grows, a visited set that keeps
// loops from running on, and a choice for each driver to record it, walk on through it or drop it.
// pll_cell_of decides what counts as a PLL, and the select finders decide which blocks a clock is
// followed through. The reference-clock walk ends in collect_pad_atoms, which turns the recorded
// blocks into atoms. The last query works on device locations instead of design cells.
bool ends_with(FPP_SYMBOL type, const char* text) {
    return hssi_string_contains_or_ends_with(type.cname(), text, true);
}
bool contains(FPP_SYMBOL type, const char* text) {
    return hssi_string_contains_or_ends_with(type.cname(), text, false);
}

// A link that drives `cell` from another cell.
bool drives_from_other(const FPP_LINK* link, const FPP_CELL* cell) {
    // Rejecting links without a source lets the callers use src() with no null check, and
    // rejecting a cell's links to itself keeps a walk from taking a cell as its own driver.
    return link->dst() == cell && link->src() != nullptr && link->src() != cell;
}

using CELL_SET = std::set<const FPP_CELL*>;

}  // namespace

// Gives the cell that stands for the PLL, which need not be the argument: a cell whose type ends
// in PLL stands for itself, while another cell directly under an FFPLL_GROUP or F_PLL_GROUP is
// answered by that group. Higher ancestors are not looked at.
FPP_CELL* HSSI_ERROR_MESSAGE_CHECKER::pll_cell_of(FPP_CELL* cell) const {
    if (cell == nullptr) return nullptr;
    if (ends_with(cell->type(), "PLL")) return cell;
    FPP_CELL* parent = cell->parent();
    if (parent != nullptr && (parent->type() == m_types.FFPLL_GROUP || parent->type() == m_types.F_PLL_GROUP))
        return parent;
    return nullptr;
}

FPP_CELL* HSSI_ERROR_MESSAGE_CHECKER::find_clock_select_descendant(const FPP_CELL* cell) const {
    // The list is a priority order: REFCLK_SELECT is searched for before MASTER, and
    // HSSI_XCVR_REFCLK_MUX comes last. The walks also use the result as a yes or no test of
    // whether a clock can be followed through a block.
    for (const char* type : {"REFCLK_SELECT", "MASTER", "HSSI_XCVR_REFCLK_MUX"})
        if (FPP_CELL* found = hssi_find_descendant_cell_of_type(cell, type, true)) return found;
    return nullptr;
}

FPP_CELL* HSSI_ERROR_MESSAGE_CHECKER::find_refclk_select_cell(const FPP_CELL* cell) const {
    if (cell == nullptr) return nullptr;
    // Starts from the parent because the select can sit beside the cell rather than beneath it; an
    // HSSI_XCVR below the cell itself is the fallback.
    if (FPP_CELL* select = hssi_find_descendant_cell_of_type(cell->parent(), "REFCLK_SELECT", false)) return select;
    return hssi_find_descendant_cell_of_type(cell, "HSSI_XCVR", true);
}

// Breadth-first walk that appends to out without clearing it. It passes through CLKMUX_GROUP and
// HSSI_REFCLK_CLUSTER blocks only and ends at a PLL, so with PLL A driving PLL B and B driving a
// mux in front of the cell, the result holds B and not A.
void HSSI_ERROR_MESSAGE_CHECKER::collect_feeding_plls(const std::vector<FPP_CELL*>& cells,
                                                      std::vector<FPP_CELL*>& out) const {
    std::vector<FPP_CELL*> work(cells);
    CELL_SET visited;
    // Indexed, because push_back inside the loop may reallocate the vector and would invalidate
    // iterators.
    for (size_t next = 0; next < work.size(); ++next) {
        const FPP_CELL* cell = work[next];
        if (cell == nullptr) continue;
        for (const FPP_LINK* link : cell->links()) {
            if (!drives_from_other(link, cell)) continue;
            FPP_CELL* source = link->src();
            if (visited.count(source) != 0) continue;
            if (pll_cell_of(source) != nullptr) {
                // Records the driver itself, not the group that pll_cell_of may have answered
                // with.
                out.push_back(source);
                visited.insert(source);
            } else if (source->type() == m_types.CLKMUX_GROUP || source->type() == m_types.HSSI_REFCLK_CLUSTER) {
                work.push_back(source);
                visited.insert(source);
            }
        }
    }
}

// Walks back from start and sorts the PLLs it meets: those that clock a CGB as transmit PLL go to
// plls, the rest to others. A source that is no PLL is walked through only if it holds a clock
// select. Returns the first such source, in breadth-first order, whose type contains CGB, or null
// when there is none.
FPP_CELL* HSSI_ERROR_MESSAGE_CHECKER::trace_cgb_clock_sources(std::vector<FPP_CELL*>& plls,
                                                              std::vector<FPP_CELL*>& others, FPP_CELL* start) const {
    FPP_CELL* first_cgb_select = nullptr;
    std::vector<FPP_CELL*> work{start};
    CELL_SET visited;
    for (size_t next = 0; next < work.size(); ++next) {
        const FPP_CELL* cell = work[next];
        if (cell == nullptr) continue;
        for (const FPP_LINK* link : cell->links()) {
            if (!drives_from_other(link, cell)) continue;
            FPP_CELL* source = link->src();
            FPP_CELL* pll = pll_cell_of(source);
            if (pll != nullptr && visited.count(source) == 0) {
                // Loop-back, BTI and CDR-direct inputs take a PLL's clock without making it the
                // channel's transmit PLL.
                const std::string port = link->dst_port().cname();
                const bool special_input = port.find("TX_RLPBK") != std::string::npos ||
                                           port.find("BTI") != std::string::npos ||
                                           port.find("CDR_DIRECT") != std::string::npos;
                // Both tests must hold: a PLL on a BTI port of a CGB goes to others, and so does a
                // PLL that drives a block which is no CGB.
                if (!special_input && contains(link->dst()->type(), "CGB")) {
                    plls.push_back(pll);
                    visited.insert(pll);
                } else {
                    others.push_back(source);
                    visited.insert(source);
                }
                continue;
            }
            // A PLL driver that was recorded before also gets here, and the visited test drops it.
            if (find_clock_select_descendant(source) == nullptr || visited.count(source) != 0) continue;
            work.push_back(source);
            visited.insert(source);
            if (first_cgb_select == nullptr && contains(source->type(), "CGB")) first_cgb_select = source;
        }
    }
    return first_cgb_select;
}

// Seeds the walk with the given cells, their selects and their parents, collects the blocks
// expected to hold reference-clock pads, and resolves them to atoms at the end. saw_refclk is
// reset here, but mk3_divider is only ever set, so the caller must initialise it. cascade_plls is
// appended to, and only when cascade is true.
std::set<CDB_ATOM_NODE*> HSSI_ERROR_MESSAGE_CHECKER::collect_refclk_pad_atoms(const std::vector<FPP_CELL*>& cells,
                                                                              bool cascade,
                                                                              std::vector<FPP_CELL*>& cascade_plls,
                                                                              bool& saw_refclk,
                                                                              bool& mk3_divider) const {
    saw_refclk = false;
    std::vector<FPP_CELL*> work(cells);
    std::vector<FPP_CELL*> sources;
    CELL_SET visited;
    const FPP_CELL* last_select = nullptr;
    for (FPP_CELL* cell : cells) {
        if (cell == nullptr) continue;
        visited.insert(cell);
        if (FPP_CELL* select = find_refclk_select_cell(cell)) {
            work.push_back(select);
            last_select = select;
        }
        // Links can be attached to the enclosing block instead of the cell, so a parent that has
        // links is walked as well.
        if (cell->parent() != nullptr && !cell->parent()->links().empty()) work.push_back(cell->parent());
    }

    for (size_t next = 0; next < work.size(); ++next) {
        FPP_CELL* cell = work[next];
        if (cell == nullptr) continue;
        for (const FPP_LINK* link : cell->links()) {
            if (!drives_from_other(link, cell)) continue;
            FPP_CELL* source = link->src();
            const std::string port = link->dst_port().cname();
            if (source->type() == m_types.IO_CLUSTER) {
                if (cell->type() == m_types.HSSI_Y4410C) {
                    // For this cell type the port name decides: an I/O cluster on a port without
                    // REFCLK in its name is ignored.
                    if (port.find("REFCLK") != std::string::npos) sources.push_back(source);
                    continue;
                }
                // The I/O cluster of a receive channel carries data, not a reference clock.
                const FPP_CELL* parent = source->parent();
                if (parent != nullptr && (parent->type() == m_types.HSSI_RX_CHANNEL_CLUSTER ||
                                          parent->type() == m_types.HSSI_M3_DUPLEX_CHANNEL_CLUSTER))
                    continue;
                if (!ends_with(cell->type(), "HSSI_XCVR") && !contains(cell->type(), "M3_DUPLEX"))
                    sources.push_back(source);
                continue;
            }
            if (source->type() == m_types.CLKMUX_GROUP) {
                sources.push_back(source);
                saw_refclk = true;
                continue;
            }
            if (contains(source->type(), "RX_BUF") && find_clock_select_descendant(cell) != nullptr) {
                // Pads are looked for beneath a holder, so the receive buffer's parent is recorded
                // and not the buffer.
                if (source->parent() != nullptr) sources.push_back(source->parent());
                continue;
            }
            // No continue here: the divider is only noted, and the tests below still follow its
            // clock.
            if (contains(source->type(), "MK3_REFCLK_DIVIDER") && ends_with(cell->type(), "HSSI_XCVR"))
                mk3_divider = true;
            if (FPP_CELL* refclk_cluster = source->ancestor(m_types.HSSI_REFCLK_CLUSTER)) {
                sources.push_back(refclk_cluster);
                continue;
            }
            // Sits before the visited test, so a reference-clock port counts even when its driver
            // was already reached by another path.
            if (port.find("REFIQCLK") != std::string::npos || port.find("REF_IQCLK") != std::string::npos ||
                port.find("REFCLK") != std::string::npos || cell == last_select)
                saw_refclk = true;
            if (visited.count(source) != 0) continue;
            if (FPP_CELL* select = find_clock_select_descendant(source)) {
                // The walk goes on from the select, but the source is what gets marked as visited,
                // because the source is what further links lead back to.
                work.push_back(select);
                visited.insert(source);
            } else if (cascade && pll_cell_of(source) != nullptr && pll_cell_of(cell) != nullptr) {
                // A PLL fed by a PLL: the upstream one joins the walk with its own select, so its
                // pads end up in the result too.
                cascade_plls.push_back(source);
                work.push_back(source);
                if (FPP_CELL* select = find_refclk_select_cell(source)) work.push_back(select);
                visited.insert(source);
            }
        }
    }

    std::set<CDB_ATOM_NODE*> atoms;
    collect_pad_atoms(atoms, std::move(sources));
    return atoms;
}

void HSSI_ERROR_MESSAGE_CHECKER::collect_pad_atoms(std::set<CDB_ATOM_NODE*>& out, std::vector<FPP_CELL*> cells) const {
    // The reference-clock walk hands over I/O clusters themselves as well as the blocks that hold them.
    std::vector<FPP_CELL*> holders;
    std::vector<FPP_CELL*> pads;
    for (FPP_CELL* cell : cells) {
        if (cell == nullptr) continue;
        if (cell->type() == m_types.IO_CLUSTER) {
            // The path below begins at IO_CLUSTER, so the pads of a cluster that is itself an
            // entry are fetched here.
            const std::vector<FPP_CELL*> own = cell->get_descendants(m_types.IO_PAD);
            pads.insert(pads.end(), own.begin(), own.end());
        }
        holders.push_back(cell);
    }
    const FPP_SYMBOL path[] = {m_types.IO_CLUSTER, m_types.IO_PAD};
    hssi_collect_descendants_by_type_path(pads, holders, path);
    for (const FPP_CELL* pad : pads) {
        // Pads with the NEGATIVE_PAD requirement are left out. A pad reached twice does no harm,
        // as out is a set.
        if (pad->requirement(m_types.NEGATIVE_PAD) != nullptr || pad->module() == nullptr) continue;
        if (CDB_ATOM_NODE* atom = pad->module()->get_atom_from_fpp_cell(pad)) out.insert(atom);
    }
}

void HSSI_ERROR_MESSAGE_CHECKER::find_cgb_feeding_locations(const FPP_LOCATION* location, FPP_SYMBOL type,
                                                            std::vector<FPP_LOCATION*>& out) const {
    const FPP_LOCATION* tx_cgb = hssi_find_leaf_location_of_type(location, "TX_CGB");
    // Without a TX_CGB under the location there is nothing to feed, and out keeps what it had.
    if (tx_cgb == nullptr) return;
    hssi_find_fanin_locations_of_type(tx_cgb, m_types.TX_CGB_PORT, type.cname(), FPP_NULL, out);
}
