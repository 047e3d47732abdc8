// Face-to-strip assignment: a face whose reference clock is bound to a strip goes there untested; every
// other face goes to the first strip that takes it. When one fits nowhere, a second try spreads the
// faces cyclically, preferring the less loaded strip. Three rounds, which differ only in the round
// number the slot-block packing reads; when all fail the detail floorplan does not run (status 1).
#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_face.h"
#include "checker/hssi_family_mode.h"
#include "checker/hssi_refclk_set_rules.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_node.h"

// Places faces on strips by filling the face lists that the run state keeps for each strip, and
// starts again from empty lists when an attempt fails. assign_faces_to_strips drives the rounds:
// bound faces go in first, so that they are already in the run state when face_fits is asked about
// the rest, and the second try repeats this with a moving cursor. A face's assigned flag means
// bound to a strip, not placed. The demand sum here tells the second try which of two strips is
// less loaded.
int32_t HSSI_CHANNEL_SET::assigned_tx_demand(const HSSI_CHECK_RUN_STATE& run) const {
    HSSI_RESOURCE_USAGE usage;
    for (const HSSI_FACE* face : run.set(this).faces)
        for (const HSSI_XCVR_GROUP* group : face->groups()) usage.accumulate(group->demand());
    return usage.m_tx_channels;
}

// Clears positions and positioned groups along with the faces, for the strips and their sub-sets,
// so a new attempt does not start with leftovers. The faces' assigned flags are not touched; the
// code that calls preassigned_strip resets those.
void HSSI_ERROR_MESSAGE_CHECKER::clear_strip_assignments() {
    for (HSSI_CHANNEL_SET* each : m_strips) {
        if (each == nullptr) continue;
        for (HSSI_CHANNEL_SET* set : each->sub_sets()) {
            m_run.set(set).faces.clear();
            m_run.set(set).positions.clear();
            m_run.set(set).positioned_groups.clear();
        }
        m_run.set(each).faces.clear();
        m_run.set(each).positions.clear();
        m_run.set(each).positioned_groups.clear();
    }
}

// Returns the strip index a face is bound to through its reference-clock pads, or -1 when it is
// free, as is a face without pad atoms. The first atom that decides ends the search. Setting the
// assigned flag is part of the result, since the placing loops skip flagged faces.
int32_t HSSI_ERROR_MESSAGE_CHECKER::preassigned_strip(HSSI_FACE* face) {
    const bool gt = face->usage().gt_marker() != 0;
    for (CDB_ATOM_NODE* atom : face->refclk_pad_atoms()) {
        auto bound = m_run.atom_strips().find(atom);
        if (bound == m_run.atom_strips().end()) {
            // Without a constraint, a GT face of the two-strip geometry goes to the strip with GT channels.
            if (gt && HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode() == HSSI_FAMILY_MODE_TWO_STRIPS) {
                face->set_assigned(true);
                return 0;
            }
            continue;
        }
        face->set_assigned(true);
        const int32_t index = bound->second;
        if (index == 0) return 0;
        if (gt && m_strips.size() == 1)
            HSSI_REFCLK_SET_RULES(*this, m_report).post_illegal_gt_side(*face, atom->get_string_hpath());
        // An index other than 0 is cut to 0 when there are fewer than two strips: a bound index of
        // 1 gives 1 with two strips and 0 with one. In the one-strip case a GT face has had an
        // error posted first.
        return m_strips.size() < 2 ? 0 : index;
    }
    return -1;
}

void HSSI_ERROR_MESSAGE_CHECKER::assign_faces_to_strips(std::vector<HSSI_FACE*>& faces) {
    const int detail = detail_floorplan_on() ? 1 : 0;
    hssi_debug_trace("First stage start %d", detail);
    for (int32_t round = 1; round <= 3; ++round) {
        m_run.set_assign_round(round);
        if (faces.empty()) return;
        assign_constrained_faces(faces);
        if (assign_faces_first_fit(faces)) return;
        if (assign_faces_second_try(faces)) return;
        // Drops what the failed second try left behind, so the next round begins with empty
        // strips.
        clear_strip_assignments();
    }
    hssi_debug_trace("First stage not work %d", detail);
    // Success returns from inside the loop, so this point means that all three rounds have failed.
    m_report.note_failed_step();
}

HSSI_CHANNEL_SET::GROUPS_RULE HSSI_ERROR_MESSAGE_CHECKER::m3_strip_rule(int32_t index) {
    // The index is captured by value because the rule is called after this method has returned.
    // The rule also holds this, so it must not outlive the checker.
    return [this, index](const std::vector<HSSI_XCVR_GROUP*>& groups) {
        return mykon_strip_accepts_groups(index, groups);
    };
}

void HSSI_ERROR_MESSAGE_CHECKER::assign_constrained_faces(std::vector<HSSI_FACE*>& faces) {
    const bool debug = m_flags.debug_trace;
    // preassigned_strip sets the flag but never clears it, so the reset has to come first.
    for (HSSI_FACE* face : faces) face->set_assigned(false);
    for (size_t l = 0; l < faces.size(); ++l) {
        const int32_t s = preassigned_strip(faces[l]);
        if (strip(s) == nullptr)
            hssi_debug_trace("Strip %d preassign , but is empty", s);
        else
            m_run.set(strip(s)).faces.push_back(faces[l]);
        if (debug)
            hssi_debug_trace("Face %d type is %d at strip %d", static_cast<int>(l),
                             static_cast<int>(faces[l]->get_fam_type()), s);
    }
    if (debug)
        for (size_t m = 0; m < m_strips.size(); ++m)
            if (m_strips[m] != nullptr)
                hssi_debug_trace("Strip %d type is %d", static_cast<int>(m), static_cast<int>(m_strips[m]->type()));
}

bool HSSI_ERROR_MESSAGE_CHECKER::assign_faces_first_fit(std::vector<HSSI_FACE*>& faces) {
    for (size_t i = 0; i < faces.size(); ++i) {
        HSSI_FACE* face = faces[i];
        if (face->assigned()) continue;
        bool placed = false;
        for (size_t m = 0; m < m_strips.size(); ++m) {
            HSSI_CHANNEL_SET* candidate = m_strips[m];
            if (candidate == nullptr || !candidate->face_fits(face, run(), m3_strip_rule(static_cast<int32_t>(m))))
                continue;
            // Recorded at once, so that the run state handed to the following fit tests includes
            // this face.
            m_run.set(candidate).faces.push_back(face);
            hssi_debug_trace(
                "Face %d Chs %d  is placed at strip %d ", static_cast<int>(i),
                static_cast<int>(face->groups().empty() ? 0 : face->groups().front()->xcvr_channels().size()),
                static_cast<int>(m));
            placed = true;
            break;
        }
        // A face that fits nowhere ends the first fit: the second try starts over.
        if (!placed) return false;
    }
    return true;
}

bool HSSI_ERROR_MESSAGE_CHECKER::assign_faces_second_try(std::vector<HSSI_FACE*>& faces) {
    // The constrained faces again, then the others spread from strip to strip.
    for (HSSI_FACE* face : faces) face->set_assigned(false);
    // Removes the faces that the first fit placed before it gave up; they would otherwise be
    // listed twice.
    clear_strip_assignments();
    for (HSSI_FACE* face : faces) {
        const int32_t s = preassigned_strip(face);
        if (strip(s) != nullptr) m_run.set(strip(s)).faces.push_back(face);
    }
    hssi_debug_printf(2, "Second try:");
    const int32_t n = static_cast<int32_t>(m_strips.size());
    if (n == 0) return false;
    int32_t cursor = 0;
    size_t counted = 0;
    for (HSSI_FACE* face : faces) {
        if (!face->assigned() && !place_face_from_cursor(face, n, cursor, counted)) return false;
        // Bound faces count as well, so the last face ends the loop with success whether it was
        // bound or placed here.
        if (++counted == faces.size()) return true;
    }
    return false;
}

// Offers one face to the strips in turn, beginning after the cursor. With two empty strips and the
// cursor at 0, a face is offered to strip 1 first, because equal demand does not favour the
// cursor's strip. If strip 0 holds 2 channels and strip 1 holds 4, with the cursor still at 0,
// then 2 < 4 and strip 0 is tried first.
bool HSSI_ERROR_MESSAGE_CHECKER::place_face_from_cursor(HSSI_FACE* face, int32_t n, int32_t& cursor, size_t counted) {
    int32_t u = cursor;
    for (int32_t attempt = 0; attempt < n; ++attempt) {
        for (int32_t step = 0; step < n; ++step) {
            u = (u + 1) % n;
            // Passes over empty slots; the step limit ends the search even when no strip exists at
            // all.
            if (strip(u) != nullptr) break;
        }
        HSSI_CHANNEL_SET* at_cursor = strip(cursor);
        HSSI_CHANNEL_SET* at_u = strip(u);
        if (at_cursor != nullptr && at_u != nullptr &&
            at_cursor->assigned_tx_demand(m_run) < at_u->assigned_tx_demand(m_run) &&
            at_cursor->face_fits(face, run(), m3_strip_rule(cursor))) {
            // The cursor stays, so this strip can take further faces until its demand reaches that
            // of the next strip.
            m_run.set(at_cursor).faces.push_back(face);
            hssi_debug_trace("Face %d  is placed at strip %d ", static_cast<int>(counted), cursor);
            return true;
        }
        if (at_u != nullptr && at_u->face_fits(face, run(), m3_strip_rule(u))) {
            m_run.set(at_u).faces.push_back(face);
            hssi_debug_trace("Face %d  is placed at strip %d ", static_cast<int>(counted), u);
            cursor = u;
            return true;
        }
    }
    return false;
}
