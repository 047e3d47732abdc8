/*
 * Passes renames to the owning design, which keeps its name table current.
 */
#include "platform/fpp/fpp_design_element.h"

#include "platform/fpp/fpp_design.h"

void FPP_DESIGN_ELEMENT::set_name(const std::string& name) { m_design->rename_element(this, name); }
