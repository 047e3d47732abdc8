#include "platform/fpp/fpp_region_constraint.h"

#include "platform/fpp/fpp_location.h"

#include <climits>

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
    if (m_location != nullptr) return m_location == location;
    return m_box.contains(FPP_BBOX(location->x(), location->y(), location->x(), location->y()));
}
