/*
 * Distributes faces over the checker's strips and records the result in the run state, in each
 * strip's list of faces. Faces with a bound reference clock are pinned first, a first fit places
 * the rest, and a second try redoes both from cleared lists. The passes share those lists and the
 * faces' assigned flag, which preassigned_strip alone sets to true. The M3 group rule reaches the
 * strip-fit test as a callback.
 */
#include "floorplan/hssi_face_assignment.h"

#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_face.h"
#include "checker/hssi_family_mode.h"
#include "checker/hssi_name_number.h"
#include "checker/hssi_refclk_set_rules.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_node.h"

namespace {

// The number after "CH" in the record's name; 0 without one or without a record.
int32_t channel_number(const HSSI_XCVR_CHANNEL* record) {
    return record != nullptr ? hssi_number_after(record->name(), "CH").value_or(0) : 0;
}

}  // namespace

// The run keeps separate entries for a strip and its sub-sets, so both levels are emptied. Faces
// are appended with push_back, and entries left standing would put a face on a list twice in the
// next pass.
void HSSI_FACE_ASSIGNMENT::clear_strip_assignments() {
    HSSI_CHECK_RUN_STATE& run = m_checker.run();
    for (HSSI_CHANNEL_SET* each : m_checker.strips()) {
        if (each == nullptr) continue;
        for (HSSI_CHANNEL_SET* set : each->sub_sets()) {
            run.set(set).faces.clear();
            run.set(set).positions.clear();
            run.set(set).positioned_groups.clear();
        }
        run.set(each).faces.clear();
        run.set(each).positions.clear();
        run.set(each).positioned_groups.clear();
    }
}

// The first reference clock pad with a binding decides, and later pads are not looked at. As a
// side effect the assigned flag becomes true whenever an index is returned, while -1 leaves it as
// it was, so callers reset it beforehand.
int32_t HSSI_FACE_ASSIGNMENT::preassigned_strip(HSSI_FACE* face) {
    const HSSI_CHECK_RUN_STATE& run = m_checker.run();
    const std::vector<HSSI_CHANNEL_SET*>& strips = m_checker.strips();
    const bool gt = face->usage().gt_marker() != 0;
    for (CDB_ATOM_NODE* atom : face->refclk_pad_atoms()) {
        auto bound = run.atom_strips().find(atom);
        if (bound == run.atom_strips().end()) {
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
        if (gt && strips.size() == 1)
            HSSI_REFCLK_SET_RULES(m_checker, m_checker.report()).post_illegal_gt_side(*face, atom->get_string_hpath());
        return strips.size() < 2 ? 0 : index;
    }
    return -1;
}

// Returns as soon as one pass has placed all faces. The strips' lists must be empty on entry,
// because the first round appends to them without clearing.
void HSSI_FACE_ASSIGNMENT::assign_faces_to_strips(std::vector<HSSI_FACE*>& faces) {
    const int detail = m_checker.detail_floorplan_on() ? 1 : 0;
    hssi_debug_trace("First stage start %d", detail);
    for (int32_t round = 1; round <= 3; ++round) {
        m_checker.run().set_assign_round(round);
        if (faces.empty()) return;
        assign_constrained_faces(faces);
        if (assign_faces_first_fit(faces)) return;
        if (assign_faces_second_try(faces)) return;
        clear_strip_assignments();
    }
    hssi_debug_trace("First stage not work %d", detail);
    m_checker.report().note_failed_step();
}

HSSI_STRIP_FIT::GROUPS_RULE HSSI_FACE_ASSIGNMENT::m3_strip_rule(int32_t index) const {
    return [this, index](const std::vector<HSSI_XCVR_GROUP*>& groups) {
        return mykon_strip_accepts_groups(index, groups);
    };
}

void HSSI_FACE_ASSIGNMENT::assign_constrained_faces(std::vector<HSSI_FACE*>& faces) {
    const bool debug = m_checker.flags().debug_trace;
    HSSI_CHECK_RUN_STATE& run = m_checker.run();
    const std::vector<HSSI_CHANNEL_SET*>& strips = m_checker.strips();
    for (HSSI_FACE* face : faces) face->set_assigned(false);
    for (size_t l = 0; l < faces.size(); ++l) {
        const int32_t s = preassigned_strip(faces[l]);
        if (m_checker.strip(s) == nullptr)
            hssi_debug_trace("Strip %d preassign , but is empty", s);
        else
            run.set(m_checker.strip(s)).faces.push_back(faces[l]);
        if (debug)
            hssi_debug_trace("Face %d type is %d at strip %d", static_cast<int>(l),
                             static_cast<int>(faces[l]->get_fam_type()), s);
    }
    if (debug)
        for (size_t m = 0; m < strips.size(); ++m)
            if (strips[m] != nullptr)
                hssi_debug_trace("Strip %d type is %d", static_cast<int>(m), static_cast<int>(strips[m]->type()));
}

// Greedy in list order: a face is recorded in the run before the next one is tested, and the fit
// test is built over that run, so the order of faces and strips affects the result.
bool HSSI_FACE_ASSIGNMENT::assign_faces_first_fit(std::vector<HSSI_FACE*>& faces) {
    HSSI_CHECK_RUN_STATE& run = m_checker.run();
    const std::vector<HSSI_CHANNEL_SET*>& strips = m_checker.strips();
    for (size_t i = 0; i < faces.size(); ++i) {
        HSSI_FACE* face = faces[i];
        if (face->assigned()) continue;
        bool placed = false;
        for (size_t m = 0; m < strips.size(); ++m) {
            HSSI_CHANNEL_SET* candidate = strips[m];
            if (candidate == nullptr ||
                !HSSI_STRIP_FIT(*candidate, run).face_fits(face, m3_strip_rule(static_cast<int32_t>(m))))
                continue;
            run.set(candidate).faces.push_back(face);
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

bool HSSI_FACE_ASSIGNMENT::assign_faces_second_try(std::vector<HSSI_FACE*>& faces) {
    // The constrained faces again, then the others spread from strip to strip.
    for (HSSI_FACE* face : faces) face->set_assigned(false);
    clear_strip_assignments();
    HSSI_CHECK_RUN_STATE& run = m_checker.run();
    for (HSSI_FACE* face : faces) {
        const int32_t s = preassigned_strip(face);
        if (m_checker.strip(s) != nullptr) run.set(m_checker.strip(s)).faces.push_back(face);
    }
    hssi_debug_printf(2, "Second try:");
    const int32_t n = static_cast<int32_t>(m_checker.strips().size());
    if (n == 0) return false;
    // The cursor carries over from face to face and moves only when a face goes to a candidate
    // strip. counted is the number of faces already handled, which is also the current face's
    // position in the list.
    int32_t cursor = 0;
    size_t counted = 0;
    for (HSSI_FACE* face : faces) {
        if (!face->assigned() && !place_face_from_cursor(face, n, cursor, counted)) return false;
        if (++counted == faces.size()) return true;
    }
    return false;
}

// Tests up to n candidates, walking cyclically from the cursor and stepping over null strips. With
// strips 0, 1, 2 and the cursor at 0 the candidates are 1, 2 and finally 0 itself, so the cursor
// strip also gets a test that ignores its load.
bool HSSI_FACE_ASSIGNMENT::place_face_from_cursor(HSSI_FACE* face, int32_t n, int32_t& cursor, size_t counted) {
    HSSI_CHECK_RUN_STATE& run = m_checker.run();
    int32_t u = cursor;
    for (int32_t attempt = 0; attempt < n; ++attempt) {
        for (int32_t step = 0; step < n; ++step) {
            u = (u + 1) % n;
            if (m_checker.strip(u) != nullptr) break;
        }
        HSSI_CHANNEL_SET* at_cursor = m_checker.strip(cursor);
        HSSI_CHANNEL_SET* at_u = m_checker.strip(u);
        // The comparison is strict, so equal demand favours the candidate: with three equally
        // loaded strips and the cursor at 0, a face that fits goes to strip 1 and the cursor
        // follows.
        if (at_cursor != nullptr && at_u != nullptr &&
            HSSI_STRIP_FIT(*at_cursor, run).assigned_tx_demand() < HSSI_STRIP_FIT(*at_u, run).assigned_tx_demand() &&
            HSSI_STRIP_FIT(*at_cursor, run).face_fits(face, m3_strip_rule(cursor))) {
            run.set(at_cursor).faces.push_back(face);
            hssi_debug_trace("Face %d  is placed at strip %d ", static_cast<int>(counted), cursor);
            return true;
        }
        if (at_u != nullptr && HSSI_STRIP_FIT(*at_u, run).face_fits(face, m3_strip_rule(u))) {
            run.set(at_u).faces.push_back(face);
            hssi_debug_trace("Face %d  is placed at strip %d ", static_cast<int>(counted), u);
            cursor = u;
            return true;
        }
    }
    return false;
}

bool HSSI_FACE_ASSIGNMENT::mykon_strip_accepts_groups(int32_t strip_index,
                                                      const std::vector<HSSI_XCVR_GROUP*>& groups) const {
    const HSSI_CHANNEL_SET* set = m_checker.strip(strip_index);
    if (set == nullptr) return false;
    const int32_t b = set->channel_count();
    auto ch = [set, b](int32_t i) { return i >= 0 && i < b ? channel_number(set->get_channel(i)) : 0; };
    // A strip whose last record carries the number b - 1 counts as numbered without gaps and takes
    // any groups, for example 8 records ending in CH7; so does one with 16 records. The checks
    // below apply to the others.
    if ((b > 0 && ch(b - 1) == b - 1) || b == 16) return true;
    if (m_checker.flags().debug_trace) hssi_debug_trace("Mykon %d channels are not continuous", strip_index);

    if (groups.size() == 1) {
        const int32_t c = static_cast<int32_t>(groups.front()->xcvr_channels().size());
        // Looks for two records c - 1 apart whose channel numbers are also c - 1 apart. For c = 4
        // the numbers 4 and 7 pass, since 7 - 4 + 1 = 4, while 4 and 8 do not.
        if (c < b && c > 1)
            for (int32_t j = 0; j <= b - c - 1; ++j)
                if (ch(j + c - 1) - ch(j) + 1 == c) return true;
    }

    // From here only RS-FEC groups matter. Groups of four or three channels are refused off strip
    // 0, which takes one group of four and two of three; a pair on strip 0 must sit on RS-FEC
    // indices 1 and 3.
    int32_t count = 0;
    int32_t fours = 0;
    int32_t threes = 0;
    for (const HSSI_XCVR_GROUP* group : groups) {
        if (!group->flags().rsfec) continue;
        const size_t n = group->xcvr_channels().size();
        if (n == 4) {
            if (strip_index != 0 || ++fours > 1) return false;
            ++count;
        } else if (n == 3) {
            if (strip_index != 0 || ++threes > 2) return false;
            ++count;
        } else if (n == 2) {
            FPP_CELL* rsfec = nullptr;
            const int32_t p = m_checker.get_rsfec_index(group->xcvr_channels()[0]->cell(), rsfec);
            const int32_t q = m_checker.get_rsfec_index(group->xcvr_channels()[1]->cell(), rsfec);
            if (strip_index == 0) {
                if (p != 1 || q != 3) return false;
                ++count;
            } else if ((p == 0 && (q == 2 || q == 3)) || (p == 1 && q == 3)) {
                ++count;
            }
        } else {
            ++count;
        }
    }
    // One group of four, two of three and one pair make 4, which strip 0 still takes; a further
    // single-channel group makes 5 and is refused there. Without RS-FEC groups the count is 0 and
    // the strip accepts.
    return count <= (strip_index == 0 ? 4 : 5);
}
