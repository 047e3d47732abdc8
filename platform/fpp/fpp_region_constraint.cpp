#include "platform/fpp/fpp_region_constraint.h"

#include <climits>

FPP_BBOX FPP_BBOX::huge_box() { return FPP_BBOX(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2); }

bool FPP_BBOX::contains(const FPP_BBOX& other) const {
    return other.m_x0 >= m_x0 && other.m_y0 >= m_y0 && other.m_x1 <= m_x1 && other.m_y1 <= m_y1;
}

std::string FPP_BBOX::describe() const {
    return "X" + std::to_string(m_x0) + "_Y" + std::to_string(m_y0) + " to X" + std::to_string(m_x1) + "_Y" +
           std::to_string(m_y1);
}
