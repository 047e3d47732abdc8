/*
 * Keeps a process-wide set of output terminals marked as constant 0, filled by
 * cut_lcell_util_set_comb_gnd and queried by address.
 */
#include "platform/cut/cut_lcell_util.h"
#include "platform/cut/cut_lcell_util_testing.h"

#include <set>

namespace {

std::set<const CDB_ATOM_OTERM*>& comb_gnd_oterms() {
    static std::set<const CDB_ATOM_OTERM*> oterms;
    return oterms;
}

}  // namespace

bool CUT_LCELL_UTIL::oterm_is_comb_gnd(const CDB_ATOM_OTERM* oterm) {
    // Null is tested before the lookup, so it answers false even if a builder marked it.
    return oterm != nullptr && comb_gnd_oterms().count(oterm) != 0;
}

// The builder (cut_lcell_util_testing.h) stays beside the registry.
void cut_lcell_util_set_comb_gnd(const CDB_ATOM_OTERM* oterm, bool comb_gnd) {
    if (comb_gnd) {
        comb_gnd_oterms().insert(oterm);
    } else {
        comb_gnd_oterms().erase(oterm);
    }
}
