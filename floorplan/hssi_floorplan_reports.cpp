/*
 * Turns the checker's view of transceiver groups and device sites into text. The design report
 * walks faces, then groups, then member channels, and posts its lines as info messages. The device
 * report picks a layout from the strips and pma_aux blocks and asks the pin formatter for one
 * channel's text at a time; the formatter returns a string instead of posting it, so that two
 * columns can share a line. PLL, reference pin and location assignment details go to the debug
 * trace instead. Nothing is kept between calls.
 */
#include "floorplan/hssi_floorplan_reports.h"

#include "checker/hssi_cell_queries.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_face.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"

#include <algorithm>
#include <string>

namespace {

// The message arrives as a raw pointer and is deleted here once posted, so callers have nothing to
// release.
void post_line(const std::string& line) {
    MSG_POST* msg = msg_IHSSI_HSSI_ERR_DESIGN_DEVICE_INFO(line);
    msg->post();
    delete msg;
}

// A count of zero or less gives an empty string. Without that test a negative count would turn
// into a huge size_t, and callers do subtract text lengths that may exceed the column width.
std::string blanks(int64_t k) { return k > 0 ? std::string(static_cast<size_t>(k), ' ') : std::string(); }

// The set is ordered by pointer, so the paths follow addresses rather than names and their order
// can differ between runs. A blank follows every path, including the last.
std::string atom_paths(const std::set<CDB_ATOM_NODE*>& atoms) {
    std::string text;
    for (const CDB_ATOM_NODE* atom : atoms) text += atom->get_string_hpath() + " ";
    return text;
}

}  // namespace

void hssi_report_design_info(const HSSI_ERROR_MESSAGE_CHECKER* checker, const std::vector<HSSI_FACE*>& faces) {
    // Without faces not even the title is posted.
    if (faces.empty()) return;
    post_line(std::string(27, '=') + "HSSI DESIGN INFO" + std::string(27, '='));
    for (const HSSI_FACE* face : faces) {
        post_line("Reference Clocks: " + atom_paths(face->refclk_pad_atoms()));
        for (const HSSI_XCVR_GROUP* group : face->groups()) hssi_report_group(checker, *group);
    }
}

void hssi_report_group(const HSSI_ERROR_MESSAGE_CHECKER* checker, const HSSI_XCVR_GROUP& group) {
    // The key channel supplies the group-wide values: PLLs, clkmux cell, merge groups and, for M3
    // duplex groups, the direction. A group without one is left out of the report.
    const HSSI_XCVR_CHANNEL* w = group.key_channel();
    if (w == nullptr) return;
    // The channel list must not be empty here, because front() on an empty vector is undefined.
    const HSSI_XCVR_CHANNEL* first = group.xcvr_channels().front();

    std::string line = "   Transceiver Group " + group.name() + ": type: ";
    if (group.kind() == HSSI_CHANNEL_KIND::M3_DUPLEX) {
        const bool m3_cell =
            w->cell() != nullptr && w->cell()->type() == checker->types().HSSI_M3_DUPLEX_CHANNEL_CLUSTER;
        // A paired cell or an M3 duplex cluster cell means duplex. Otherwise the PLLs decide: a
        // key channel with none is taken as rx, one with any as tx.
        if (w->paired_cell() == nullptr && !m3_cell)
            line += w->pll_cells().empty() ? "rx" : "tx";
        else
            line += "duplex";
    } else {
        // The second channel stands for the group when there are at least two, else the only one.
        // It counts as tx only if its kind is TX, it has no paired cell and its cell, if any, has
        // no parent.
        const HSSI_XCVR_CHANNEL* r = group.xcvr_channels()[group.xcvr_channels().size() >= 2 ? 1 : 0];
        const bool rx = r->paired_cell() != nullptr || (r->cell() != nullptr && r->cell()->parent() != nullptr) ||
                        r->kind() != HSSI_CHANNEL_KIND::TX;
        line += rx ? "rx" : "tx";
    }
    line += group.is_bonded() ? " bond" : " unbonded";
    // A bonded group never shows xN, even when it has master CGBs.
    if (!group.master_cgbs().empty() && !group.is_bonded()) line += " xN";
    // HIP takes precedence, so a hard IP group does not show its PIPE master channel index.
    if (group.flags().hard_ip)
        line += " HIP";
    else if (group.flags().master_source_found)
        line += hssi_format_to_string(" PIPE(%d)", group.master_channel_index());
    if (first->cluster_class() == HSSI_CLUSTER_CLASS::ATT) line += " ATT";
    if (first->flags().gt_channel) line += " GT";
    if (group.flags().mhip) line += " MHIP";
    if (group.flags().rsfec) {
        // This variable only fills the call's second argument; the text uses the returned index.
        FPP_CELL* rsfec = nullptr;
        line += hssi_format_to_string(" RSFEC(%d)", checker->get_rsfec_index(first->cell(), rsfec));
    }
    // One member with a nonzero bonding flag is enough to mark the whole group.
    if (std::any_of(group.xcvr_channels().begin(), group.xcvr_channels().end(),
                    [](const HSSI_XCVR_CHANNEL* c) { return c->bonding_flag() != 0; }))
        line += " Dual";
    line += ", reference clk: " + atom_paths(group.refclk_pad_atoms());
    if (std::any_of(group.xcvr_channels().begin(), group.xcvr_channels().end(),
                    [](const HSSI_XCVR_CHANNEL* c) { return c->flags().named_refclk_input; }))
        line += " has_ref1";
    const int n = static_cast<int>(w->pll_cells().size());
    // The count picks the wording: 2 gives ", 2 plls(ids):", while 0 and 1 use the singular form.
    line += hssi_format_to_string(n > 1 ? ", %d plls(ids):" : ", %d pll(id):", n);
    for (size_t i = 0; i < w->pll_cells().size(); ++i) {
        const FPP_CELL* pll = w->pll_cells()[i];
        // The order of the tests matters: LC_PLL is tried first, then CDR_PLL, which prints as
        // cmu, and whatever matches neither is labelled ff_pll.
        line += hssi_cell_type_contains(pll, "LC_PLL")    ? " lc"
                : hssi_cell_type_contains(pll, "CDR_PLL") ? " cmu"
                                                          : " ff_pll";
        // Merge ids pair with PLLs by index. The id list may be shorter, and the PLLs beyond its
        // end are printed without an id.
        if (i < w->pll_merge_ids().size()) line += hssi_format_to_string("(%d)", w->pll_merge_ids()[i]);
        if (checker->flags().print_pll_locations && pll != nullptr && pll->location() != nullptr)
            line += " (" + pll->location()->name() + ") ";
    }
    post_line(line);

    // Packs two ids into one number: the low 16 bits of the group id go to the upper half and the
    // merge group is added. Group id 2 with merge group 3 gives 2 * 65536 + 3 = 131075. The
    // unsigned arithmetic keeps a large group id from overflowing a signed shift; the cast back
    // when printing can show it as negative.
    const uint32_t ksmm = (static_cast<uint32_t>(static_cast<uint16_t>(w->ksmm_group_id())) << 16) +
                          static_cast<uint32_t>(w->ksmm_merge_group());
    post_line("    pma_aux_ibuf:" + (w->clkmux_cell() != nullptr ? w->clkmux_cell()->name() : std::string("none")) +
              hssi_format_to_string("(%d)", w->pma_aux_merge_group()) +
              hssi_format_to_string(", ksmm_id: %d", static_cast<int32_t>(ksmm)));

    for (const HSSI_XCVR_CHANNEL* member : group.xcvr_channels()) {
        const FPP_CELL* cell = member->cell();
        // The parent's id is preferred over the cell's own, and -1 is printed when the channel has
        // no cell.
        const FPP_CELL* shown = cell != nullptr && cell->parent() != nullptr ? cell->parent() : cell;
        std::string text =
            "      Channel " + member->name() + hssi_format_to_string("(%d)", shown != nullptr ? shown->id() : -1);
        if (member->paired_cell() != nullptr) {
            text += " ";
            if (const FPP_CELL* pad = checker->find_pad_cell(member->paired_cell(), false)) text += pad->name();
        }
        std::vector<FPP_CELL*> fplls;
        // Both calls share one vector, so the ids appear in a single pair of brackets, and no
        // brackets are printed if it stays empty. Ids 4 and 7 read "( 4, 7,  )".
        hssi_collect_fanout_fplls(cell, fplls);
        hssi_collect_fanout_fplls(member->paired_cell(), fplls);
        if (!fplls.empty()) {
            text += "( ";
            for (const FPP_CELL* fpll : fplls) text += hssi_format_to_string("%d", fpll->id()) + ", ";
            text += " )";
        }
        post_line(text);
    }
    for (const FPP_CELL* pll : w->pll_cells())
        if (pll != nullptr) post_line(pll->name());
}

// Formats one channel of a set. offset is the number of channels in the blocks before it and is
// added to index for the printed channel number; a nonzero right_column drops that number and the
// trailing fill. An index out of range or a null entry yields an empty string. Some indexes also
// write to the debug trace.
std::string hssi_report_channel_pins(const HSSI_ERROR_MESSAGE_CHECKER* checker, const HSSI_CHANNEL_SET& set,
                                     int32_t offset, int32_t right_column, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(set.channels().size())) return "";
    const HSSI_XCVR_CHANNEL* r = set.channels()[static_cast<size_t>(index)];
    if (r == nullptr) return "";
    const FPP_LOCATION* location = r->location();

    // The PLL trace runs once per twelve channels, at index 0, 12, 24 and so on, and needs both
    // the flag and a known location.
    if (index % 12 == 0 && checker->flags().print_pll_locations && location != nullptr) {
        std::vector<FPP_LOCATION*> plls;
        if (const FPP_LOCATION* cgb = hssi_find_leaf_location_of_type(location, "TX_CGB")) {
            for (const char* kind : {"LC_PLL", "CMU_FPLL", "CDR_PLL"})
                hssi_find_fanin_locations_of_type(cgb, checker->types().TX_CGB_PORT, kind, FPP_NULL, plls);
            std::string text;
            for (size_t p = 0; p < plls.size(); ++p) {
                text += plls[p]->name();
                if (!plls[p]->get_cells().empty()) text += "(" + plls[p]->get_cells().front()->name() + ")";
                text += " ";
                // A semicolon sets the first two PLLs apart from the rest.
                if (p == 1) text += ";";
            }
            hssi_debug_trace("%s", text + "\n");
        }
        // The reference pins are traced once per set, at its first channel. An XCVR strip gets
        // this far even without PLLs, and then the mux is looked up in the fan-in of the HSSI_XCVR
        // location; otherwise it is looked up under the first PLL's parent.
        if (index == 0 && (!plls.empty() || set.type() == HSSI_STRIP_TYPE::XCVR)) {
            const FPP_LOCATION* mux = nullptr;
            if (plls.empty()) {
                std::vector<FPP_LOCATION*> muxes;
                if (const FPP_LOCATION* xcvr = hssi_find_leaf_location_of_type(location, "HSSI_XCVR"))
                    hssi_find_fanin_locations_of_type(xcvr, FPP_NULL, "REFCLK_MUX", FPP_NULL, muxes);
                if (!muxes.empty()) mux = muxes.front();
            } else if (plls.front()->types().size() == 1 && plls.front()->parent() != nullptr) {
                mux = hssi_find_leaf_location_of_type(plls.front()->parent(), "LC_REFCLK_SELECT_MUX");
            }
            if (mux != nullptr) {
                std::string text = "Ref Pin: ";
                std::vector<FPP_LOCATION*> dividers;
                hssi_find_fanin_locations_of_type(mux, FPP_NULL, "REFCLK_DIVIDER", FPP_NULL, dividers);
                int c = 0;
                for (const FPP_LOCATION* divider : dividers) {
                    // Counted before the parent test, so line breaks follow the position in the
                    // divider list and not the number of pins printed.
                    ++c;
                    const FPP_LOCATION* parent = divider->parent();
                    if (parent == nullptr) continue;
                    const std::vector<FPP_LOCATION*> clusters = parent->get_descendants(checker->types().IO_CLUSTER);
                    if (!clusters.empty()) text += clusters.front()->name() + ";";
                    if (c % 8 == 0) text += "\n";
                }
                hssi_debug_trace("%s", text);
            }
        }
    }

    const FPP_CELL* f = nullptr;
    if (location != nullptr) {
        // The map is keyed by non-const pointers, so the cast serves the lookup alone and the
        // location is not changed. With no cell at this location f stays null and no pad name is
        // shown.
        auto cell = checker->run().location_cells().find(const_cast<FPP_LOCATION*>(location));
        if (cell != checker->run().location_cells().end()) f = cell->second;
    }
    const std::string p = f != nullptr ? hssi_pad_or_cell_name(f) : "";
    const int64_t n = static_cast<int64_t>(r->location_text().size());
    const int64_t plen = static_cast<int64_t>(p.size());
    int64_t w = 50;
    // Widens the column when the names would nearly fill it. With a pad name of 30 and a location
    // text of 10 the width stays 50, leaving 50 - 30 - 10 = 10 blanks; with 40 and 12 it becomes
    // 62, which again leaves 10.
    if (f != nullptr && plen + n + 2 >= 50) w = plen + n + 10;
    int32_t number = offset + index;
    // At half capacity two neighbouring indexes share a number: 6 and 7 both print as Channel_3.
    // XCVR strips keep their full numbering.
    if (set.type() != HSSI_STRIP_TYPE::XCVR && checker->run().modes().half_capacity) number /= 2;
    const int x = location != nullptr ? location->x() : 0;
    const int y = location != nullptr ? location->y() : 0;
    const std::string pad = f != nullptr ? "   " + p : "";
    const bool att = r->cluster_class() == HSSI_CLUSTER_CLASS::ATT;

    // The right column ends the line, so it needs no fill after it.
    if (right_column != 0) {
        if (att) return hssi_format_to_string("           PIN_%s(%s) (ATT)", r->name(), r->location_text()) + pad;
        return hssi_format_to_string("           PIN_%s(%s) (%d,%d)", r->name(), r->location_text(), x, y) + pad;
    }
    // The pad name is printed before the fill, so its length comes out of the width.
    if (f != nullptr) w -= plen;
    // "(ATT)" replaces the coordinates, and its five characters are taken off the fill.
    if (att)
        return hssi_format_to_string("Channel_%d: PIN_%s(%s)(ATT)", number, r->name(), r->location_text()) + pad +
               blanks(w - n - 5);
    if (set.type() == HSSI_STRIP_TYPE::XCVR) {
        std::string text = hssi_format_to_string("Channel_%d: PIN_%s(%s)", number, r->name(), r->location_text()) +
                           pad + blanks(w - n);
        // The coordinates shown beside the second pad are those of the channel's own location.
        // Without a second location only the pad name is printed.
        if (r->second_pad_location() != nullptr)
            text += hssi_format_to_string("  PIN_%s(%s) (%d,%d)", r->second_pad_name(),
                                          r->second_pad_location()->name(), x, y);
        else
            text += hssi_format_to_string("  PIN_%s ", r->second_pad_name());
        return text + pad;
    }
    std::string text =
        set.type() == HSSI_STRIP_TYPE::Y44
            ? hssi_format_to_string("Channel_%d: PIN_%s(%s) (%d,%d,%s)", number, r->name(), r->location_text(), x, y,
                                    location != nullptr ? location->name() : std::string())
            : hssi_format_to_string("Channel_%d: PIN_%s(%s) (%d,%d)", number, r->name(), r->location_text(), x, y);
    text += pad;
    if (r->flags().gt_channel) text += "GT";
    return text + blanks(w - n);
}

void hssi_report_device_floorplan(const HSSI_ERROR_MESSAGE_CHECKER* checker) {
    const std::vector<HSSI_CHANNEL_SET*>& strips = checker->strips();
    const std::vector<HSSI_CHANNEL_SET*>& pma_aux_blocks = checker->pma_aux_blocks();
    const std::string rule_title(43, '=');
    const std::string rule_end(37, '=');
    post_line(rule_title + "HSSI Device Floorplan" + rule_end);
    const std::string quadrant =
        "  HSSI Quadrant(Transceiver groups with different pma_aux_ibufs can not be in the same quadrant)";
    // A single strip is printed in one column, through its first pma_aux block if there are any
    // blocks and directly otherwise.
    if (strips.size() == 1) {
        const HSSI_CHANNEL_SET* set = nullptr;
        if (pma_aux_blocks.empty()) {
            set = strips[0];
        } else {
            post_line(quadrant);
            set = pma_aux_blocks[0];
        }
        const int32_t count = set != nullptr ? static_cast<int32_t>(set->channels().size()) : 0;
        for (int32_t i = 0; i < count; ++i) {
            if (i != 0 && i % 12 == 0) post_line("  HSSI Six_Pack");
            post_line(hssi_report_channel_pins(checker, *set, 0, 0, i));
        }
    } else {
        // The first half of the blocks forms the left column and the second half the right: with
        // four blocks, 0 pairs with 2 and 1 with 3. With fewer than two blocks half is 0 and the
        // strips are printed one after another.
        const size_t half = pma_aux_blocks.size() / 2;
        if (half >= 1) {
            int32_t offset = 0;
            for (size_t i = 0; i < half; ++i) {
                const HSSI_CHANNEL_SET* left = pma_aux_blocks[i];
                const HSSI_CHANNEL_SET* right = pma_aux_blocks[half + i];
                if (left == nullptr || right == nullptr) continue;
                post_line(quadrant);
                const int32_t a = static_cast<int32_t>(left->channels().size());
                const int32_t b = static_cast<int32_t>(right->channels().size());
                // Runs to the longer of the two blocks; once the left one is used up, the right
                // text starts at the line's beginning.
                for (int32_t k = 0; k < std::max(a, b); ++k) {
                    if (k != 0 && k % 12 == 0) post_line("  HSSI Six_Pack");
                    std::string text;
                    if (k < a) text += hssi_report_channel_pins(checker, *left, offset, 0, k);
                    if (k < b) text += hssi_report_channel_pins(checker, *right, offset, 1, k);
                    post_line(text);
                }
                // Only the left size is added, as only the left column prints numbers. After a
                // left block of 24 channels the next pair starts from 24. A pair skipped for a
                // null block adds nothing.
                offset += a;
            }
        } else {
            for (size_t i = 0; i < strips.size(); ++i) {
                post_line(hssi_format_to_string("=======HSSI Strip %d======\n\n", static_cast<int>(i)));
                const HSSI_CHANNEL_SET* set = strips[i];
                if (set == nullptr) continue;
                // In this layout the heading comes after every 6 channels on XCVR strips and after
                // every 12 on others.
                const int32_t six_pack = set->type() == HSSI_STRIP_TYPE::XCVR ? 6 : 12;
                for (int32_t j = 0; j < static_cast<int32_t>(set->channels().size()); ++j) {
                    if (j != 0 && j % six_pack == 0) post_line("  HSSI Six_Pack");
                    post_line(hssi_report_channel_pins(checker, *set, 0, 0, j));
                }
            }
        }
    }
    post_line(rule_title + "End of HSSI Device Floorplan" + rule_end);
}

// Traces a set_location_assignment command for the cell, with the cell name and a related site
// after the "#". A null cell or location prints nothing.
void hssi_print_location_assignment(const FPP_CELL* cell, const FPP_LOCATION* location) {
    if (cell == nullptr || location == nullptr) return;
    std::string text = "set_location_assignment " + location->name() + " -to " + cell->name() + " # " + cell->name();
    if (cell->parent() != nullptr) {
        // For a cell inside a parent, the site is the enclosing location of the parent's type. A
        // top-level cell shows the first IO_PAD beneath its location instead. If the lookup finds
        // nothing, the name is left off.
        if (const FPP_LOCATION* site =
                hssi_find_ancestor_location_of_type_prefer_diff(location, cell->parent()->type()))
            text += " " + site->name();
    } else {
        const std::vector<FPP_LOCATION*> pads = location->get_descendants(FPP_SYMBOL::use("IO_PAD"));
        if (!pads.empty()) text += " " + pads.front()->name();
    }
    hssi_debug_trace("%s id %d", text, cell->id());
}
