/*
 * Has the design create and store macrocells; children keep the order of their first adding, while
 * the preferred child is stored without being compared with them.
 */
#include "platform/fpp/fpp_macrocell.h"

#include "platform/fpp/fpp_design.h"

#include <algorithm>

FPP_MACROCELL* FPP_MACROCELL::create(FPP_DESIGN* design, PCC_MODULE* module) {
    FPP_CHECK(design != NULL);
    return design->add_macrocell(module);
}

void FPP_MACROCELL::add_child(FPP_CELL* cell) {
    FPP_CHECK(cell != NULL);
    if (std::find(m_children.begin(), m_children.end(), cell) == m_children.end()) m_children.push_back(cell);
}

void FPP_MACROCELL::set_preferred_child(FPP_CELL* cell) { m_preferred_child = cell; }
