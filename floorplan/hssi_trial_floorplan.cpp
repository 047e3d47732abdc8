/*
 * Tries out a floorplan of the transceiver groups before real placement. Groups are gathered into
 * faces, and a face's summed demand is compared with the strip capacities; overflows go to the
 * checker's report. That report is the gate between the stages: layout starts on a clear status,
 * which is tested again once faces are assigned to strips. Strip placement is then attempted in
 * the constraints phase under a checkpoint, so that a failed propagation can be rolled back. The
 * faces belong to one run and are deleted at its end.
 */
#include "floorplan/hssi_trial_floorplan.h"

#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_face.h"
#include "checker/hssi_refclk_set_rules.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_navigation.h"
#include "floorplan/hssi_detail_floorplan.h"
#include "floorplan/hssi_face_assignment.h"
#include "floorplan/hssi_floorplan_process_state.h"
#include "floorplan/hssi_floorplan_reports.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_memento_manager.h"
#include "platform/fpp/fpp_propagate.h"

#include <algorithm>
#include <set>

namespace {

bool debug_on(const HSSI_CHECKER_FLAGS& flags) { return flags.debug_trace; }

// The capacities a face is measured against: C of the left half of the strip table, W of the right.
struct CAPACITIES {
    int64_t c = 0;
    // Stays 0 when the right half holds no strip; the ATT check reads 0 as nothing to compare
    // with.
    int64_t w = 0;
};

// Each half is represented by its first non-null strip, not by a sum, since the result is the room
// one face can find in one strip.
CAPACITIES strip_capacities(const std::vector<HSSI_CHANNEL_SET*>& strips, uint32_t tx_demand, bool half_mode) {
    CAPACITIES caps;
    const size_t n = strips.size();
    // A lone strip counts as the left half, which leaves the right loop nothing to visit; with
    // five strips the left half is the first two.
    const size_t h = n > 1 ? n / 2 : n;
    bool type6 = false;
    for (size_t i = 0; i < h; ++i) {
        if (strips[i] == nullptr) continue;
        caps.c = strips[i]->channel_count();
        type6 = strips[i]->type() == HSSI_STRIP_TYPE::XCVR;
        break;
    }
    for (size_t i = h; i < n; ++i) {
        if (strips[i] == nullptr) continue;
        caps.w = strips[i]->channel_count();
        if (caps.w != 0 && strips[i]->type() == HSSI_STRIP_TYPE::XCVR) type6 = true;
        break;
    }
    // The left strip is too small for the TX demand, so the search widens to the table. With
    // strips of 24, 48 (XCVR) and 66 channels and a demand of 30, C becomes 48: the XCVR strip is
    // counted, the one after it is not.
    if (caps.c < static_cast<int64_t>(tx_demand)) {
        // The largest strip up to the first HSSI_XCVR strip.
        caps.c = 0;
        for (const HSSI_CHANNEL_SET* strip : strips) {
            if (strip == nullptr) continue;
            caps.c = std::max<int64_t>(caps.c, strip->channel_count());
            if (strip->type() == HSSI_STRIP_TYPE::XCVR) {
                type6 = true;
                break;
            }
        }
    }
    // An XCVR strip seen in either half keeps C whole. W below is halved without that test.
    if (half_mode && !type6) caps.c /= 2;
    if (n == 2 && strips[1] != nullptr) {
        // Strip 1's PMA-aux blocks add to its own count: a strip of blocks counts twice before halving.
        for (const HSSI_CHANNEL_SET* block : strips[1]->sub_sets()) caps.w += block->channel_count();
        if (caps.w == 0) caps.w = strips[1]->channel_count();
        if (half_mode) caps.w /= 2;
    }
    return caps;
}

}  // namespace

// Counts the CDR PLL entries beyond the first for the same cell: A, A, B gives 3 entries, 2
// distinct cells and a result of 1. Other cell types enter neither number.
uint32_t HSSI_TRIAL_FLOORPLAN::count_repeated_cdr_plls(const std::vector<FPP_CELL*>& cells) {
    uint32_t count = 0;
    std::set<FPP_CELL*> distinct;
    for (FPP_CELL* cell : cells) {
        if (!hssi_cell_type_contains(cell, "CDR_PLL")) continue;
        ++count;
        distinct.insert(cell);
    }
    return count - static_cast<uint32_t>(distinct.size());
}

void HSSI_TRIAL_FLOORPLAN::floorplan(bool constraints_phase) {
    HSSI_CHECKER_REPORT& report = m_checker.report();
    HSSI_CHECK_RUN_STATE& run = m_checker.run();
    std::vector<HSSI_FACE*>& faces = m_checker.run_faces();
    const bool debug = debug_on(m_checker.flags());
    if (debug)
        hssi_debug_trace("Run refclk check %d status %d", constraints_phase ? 1 : 0, static_cast<int>(report.status()));
    // A finding the pre-placement run held back must not keep the optional constraints from the placer.
    if (constraints_phase) report.forgive_held_back_findings();

    for (HSSI_XCVR_GROUP* group : m_checker.groups()) m_checker.add_group_to_face(faces, group);
    HSSI_REFCLK_SET_RULES refclk_set(m_checker, report);
    for (HSSI_FACE* face : faces) {
        // Done ahead of the skip below, because an unmeasured face stays in the list and is still
        // laid out.
        face->order_groups();
        // A face whose reference-clock pins all have their pin check switched off is not measured.
        const std::set<CDB_ATOM_NODE*>& atoms = face->refclk_pad_atoms();
        if (atoms.empty() || std::all_of(atoms.begin(), atoms.end(), hssi_atom_has_option_931)) continue;
        refclk_set.check_refclk_divider_strips(*face);

        // One group whose first channel is ATT moves the whole face to the ATT limits.
        bool att = false;
        HSSI_RESOURCE_USAGE demand;
        std::set<FPP_CELL*> ref_inputs;
        for (const HSSI_XCVR_GROUP* group : face->groups()) {
            if (group->xcvr_channels().empty()) continue;
            if (group->xcvr_channels().front()->cluster_class() == HSSI_CLUSTER_CLASS::ATT) att = true;
            demand.accumulate(group->demand());
            const HSSI_XCVR_CHANNEL* last = group->xcvr_channels().back();
            // Being a set, it counts groups behind the same clock mux once. The last channel's mux
            // is preferred, the first channel's is the fallback.
            ref_inputs.insert(last->clkmux_cell() != nullptr ? last->clkmux_cell()
                                                             : group->xcvr_channels().front()->clkmux_cell());
        }
        face->set_assigned(false);

        const CAPACITIES caps = strip_capacities(m_checker.strips(), demand.m_tx_channels, run.modes().half_capacity);
        const uint32_t repeated = count_repeated_cdr_plls(demand.m_pll_cells);
        if (!att) {
            // The roomier half decides, as the face needs to fit in just one of them.
            const int64_t cap = std::max(caps.c, caps.w);
            // Repeated CDR PLLs beyond the TX count wrap the difference: such a face always overflows.
            const uint32_t tx_left = static_cast<uint32_t>(demand.m_tx_channels) - repeated;
            if (cap < static_cast<int64_t>(tx_left) || cap < static_cast<int64_t>(demand.m_rx_channels)) {
                // The lowered count stays in the demand, so the CDR PLL report below receives it
                // too.
                demand.m_tx_channels = static_cast<uint16_t>(tx_left);
                refclk_set.report_refclk_set_overflow(*face, demand, static_cast<int32_t>(cap),
                                                      HSSI_CAPACITY_OVERFLOW::CHANNELS);
            }
            // One CDR PLL is allowed per three channels, rounded down: 26 channels allow 8, and a
            // ninth overflows.
            if (cap / 3 < static_cast<int64_t>(demand.m_cdr_plls))
                refclk_set.report_refclk_set_overflow(*face, demand, static_cast<int32_t>(cap),
                                                      HSSI_CAPACITY_OVERFLOW::CDR_PLLS);
        } else if (caps.c != caps.w && caps.w != 0) {
            // Four channels come off the larger capacity, so 28 leaves 24 and a 25th TX or RX
            // channel overflows. The ATT channels are held to their own limit of 4 below.
            const int64_t m = std::max(caps.c, caps.w) - 4;
            if (demand.m_tx_channels > m || demand.m_rx_channels > m)
                refclk_set.report_refclk_set_overflow(*face, demand, static_cast<int32_t>(m),
                                                      HSSI_CAPACITY_OVERFLOW::CHANNELS);
            if (demand.m_att_tx_channels > 4 || demand.m_att_rx_channels > 4)
                refclk_set.report_refclk_set_overflow(*face, demand, 4, HSSI_CAPACITY_OVERFLOW::CHANNELS);
        }

        const HSSI_CHANNEL_SET* first_strip = m_checker.strip(0);
        const size_t quadrants = first_strip != nullptr ? first_strip->sub_sets().size() : 0;
        // Strip 0 stands for the device here; without sub-sets there is no limit to test. Four
        // sub-sets and five distinct clock inputs give a finding.
        if (quadrants >= 1 && quadrants < ref_inputs.size()) {
            std::string names;
            for (const CDB_ATOM_NODE* atom : atoms) names += atom->get_string_hpath() + " ";
            report.hold_back_silently(msg_EHSSI_HSSI_CAPACITY_CHECK_QUAD1_MSG(static_cast<int>(ref_inputs.size()),
                                                                              names, static_cast<int>(quadrants)));
        }
    }
    if (debug)
        hssi_debug_trace("Run refclk check %d status %d", constraints_phase ? 1 : 0, static_cast<int>(report.status()));

    if (report.status() == HSSI_CHECKER_STATUS::CLEAR) {
        // Stable, so faces that compare equal keep the order in which their groups created them.
        std::stable_sort(faces.begin(), faces.end(), hssi_face_order_less);
        detail_floorplan(faces, constraints_phase);
    }
    // Marked even when the status kept the layout from running.
    if (constraints_phase) HSSI_FLOORPLAN_PROCESS_STATE::mark_floorplan_constraints_added();
    if (report.status() != HSSI_CHECKER_STATUS::CLEAR || debug) hssi_report_design_info(&m_checker, faces);
    if (debug) hssi_report_device_floorplan(&m_checker);
    // Must stay last: the reports above still read the faces.
    m_checker.delete_faces();
}

// With the trial floorplan switched off nothing happens, not even the final group placement.
// Otherwise that placement runs whatever the strip steps gave.
void HSSI_TRIAL_FLOORPLAN::detail_floorplan(std::vector<HSSI_FACE*>& faces, bool constraints_phase) {
    HSSI_CHECKER_REPORT& report = m_checker.report();
    const std::vector<HSSI_CHANNEL_SET*>& strips = m_checker.strips();
    HSSI_ERROR_MESSAGE_SINGLETON* holder = m_checker.holder();
    const bool debug = debug_on(m_checker.flags());
    if (!m_checker.trial_floorplan_on()) {
        if (debug) hssi_debug_printf(2, "HSSI Floorplan disabled\n");
        return;
    }
    HSSI_FACE_ASSIGNMENT(m_checker).assign_faces_to_strips(faces);
    if (debug)
        hssi_debug_printf(2, "%s",
                          HSSI_CHECKER_PROCESS_STATE::hssi_location_constraint_found()
                              ? "Location constraint is found in HSSI Error Message Check\n"
                              : "No location constraint is found in HSSI Error Message Check\n");
    if (!m_checker.detail_floorplan_on() && debug) hssi_debug_printf(2, "HSSI Detail Floorplan disabled\n");
    if (debug)
        hssi_debug_trace("Finish first step ret status %d,  lock %d", static_cast<int>(report.status()),
                         constraints_phase ? 1 : 0);

    if (report.status() == HSSI_CHECKER_STATUS::CLEAR &&
        (!HSSI_CHECKER_PROCESS_STATE::hssi_location_constraint_found() || m_checker.flags().floorplan_with_locations) &&
        m_checker.detail_floorplan_on()) {
        // Null strips count as laid out, so the total can reach the table size. The loop does not
        // stop at a failing strip; the others are still checked.
        size_t laid_out = 0;
        for (size_t i = 0; i < strips.size(); ++i)
            if (strips[i] == nullptr ||
                HSSI_DETAIL_FLOORPLAN(m_checker).check_strip_partial_floorplan(strips[i], static_cast<int32_t>(i)))
                ++laid_out;
        if (laid_out == strips.size() && !HSSI_FLOORPLAN_PROCESS_STATE::hssi_detail_floorplan_attempted() &&
            constraints_phase) {
            if (debug) {
                hssi_debug_printf(2, "Setup FPP Placer Guide\n");
                hssi_debug_printf(2, "Detail floorplan for HSSI\n");
            }
            // Has to exist before the first strip is placed, or the undo would not cover that
            // strip.
            FPP_CHECKPOINT checkpoint;
            for (size_t i = 0; i < strips.size(); ++i)
                if (strips[i] != nullptr)
                    HSSI_DETAIL_FLOORPLAN(m_checker).place_strip_detail(strips[i], static_cast<int32_t>(i));
            const bool held = fpp_propagate_constraints(holder != nullptr ? holder->design() : nullptr,
                                                        holder != nullptr ? holder->device() : nullptr, false);
            if (!held) {
                if (debug) hssi_debug_printf(2, "Undo detail floorplan for HSSI\n");
                checkpoint.undo();
                // The run's own location records are cleared separately, so that none remain for
                // placements that were undone.
                m_checker.run().floorplan_locations().clear();
            }
            // Success and failure are both recorded, after any undo.
            HSSI_FLOORPLAN_PROCESS_STATE::record_detail_floorplan(held);
        }
    }
    HSSI_DETAIL_FLOORPLAN(m_checker).place_groups();
}
