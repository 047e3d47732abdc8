/*
 * Tests boxes and locations against a region that is unconstrained, one location or a box. For a
 * box the location's own coordinates decide; for a named location the test climbs the parent
 * links.
 */
#include "platform/fpp/fpp_region_constraint.h"

#include "platform/fpp/fpp_location.h"

#include <climits>
#include <set>
#include <vector>

namespace {

// Whether `location` lies under `ancestor` in the location hierarchy (a location may have several parents).
bool lies_under(const FPP_LOCATION* location, const FPP_LOCATION* ancestor) {
    // Starts at the parents, so a location is not under itself; the caller tests equality first.
    std::vector<const FPP_LOCATION*> pending(location->parents().begin(), location->parents().end());
    std::set<const FPP_LOCATION*> seen;
    while (!pending.empty()) {
        const FPP_LOCATION* each = pending.back();
        pending.pop_back();
        if (each == ancestor) return true;
        // An ancestor reached by several paths is expanded only once.
        if (!seen.insert(each).second) continue;
        pending.insert(pending.end(), each->parents().begin(), each->parents().end());
    }
    return false;
}

}  // namespace

// The halved limits keep the width within a 32-bit int: 1073741823 minus -1073741824 is exactly
// INT_MAX.
FPP_BBOX FPP_BBOX::huge_box() { return FPP_BBOX(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2); }

bool FPP_BBOX::contains(const FPP_BBOX& other) const {
    return other.m_x0 >= m_x0 && other.m_y0 >= m_y0 && other.m_x1 <= m_x1 && other.m_y1 <= m_y1;
}

std::string FPP_BBOX::describe() const {
    return "X" + std::to_string(m_x0) + "_Y" + std::to_string(m_y0) + " to X" + std::to_string(m_x1) + "_Y" +
           std::to_string(m_y1);
}

bool FPP_REGION_CONSTRAINT::contains(const FPP_BBOX& box) const {
    if (!m_constrained) return true;
    return m_location == nullptr && m_box.contains(box);
}

bool FPP_REGION_CONSTRAINT::allows(const FPP_LOCATION* location) const {
    if (!m_constrained) return true;
    if (location == nullptr) return false;
    // A child inherits its parent's one-location constraint: it goes somewhere inside that location.
    if (m_location != nullptr) return m_location == location || lies_under(location, m_location);
    // The location counts as a box of one point; with inclusive corners, a box ending at x 3 takes
    // x 3 but not 4.
    return m_box.contains(FPP_BBOX(location->x(), location->y(), location->x(), location->y()));
}
