/*
 * Keeps directives as a plain list on the design: registering appends without looking for
 * duplicates, and a query scans for an equal pair of directive and type.
 */
#include "platform/fpp/fpp_directive.h"

#include "platform/fpp/fpp_design.h"

#include <algorithm>

bool fpp_directive_type2bool_set(FPP_DESIGN* design, FPP_DIRECTIVE directive, FPP_SYMBOL type) {
    design->directives().push_back({directive, type});
    return true;
}

bool fpp_directive_type2bool_get(const FPP_DESIGN* design, FPP_DIRECTIVE directive, FPP_SYMBOL type) {
    const std::vector<FPP_DIRECTIVE_ENTRY>& entries = design->directives();
    return std::find(entries.begin(), entries.end(), FPP_DIRECTIVE_ENTRY{directive, type}) != entries.end();
}
