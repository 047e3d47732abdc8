/*
 * Tells whether an input's clock is a promotion candidate: a verdict stored for that input in a
 * process-wide table wins over the default, which is whether the input has a source.
 */
#include "platform/cclk/cclk.h"

#include "platform/cclk/cclk_testing.h"
#include "platform/cdb/cdb_atom_term.h"

#include <map>

namespace {

std::map<const CDB_ATOM_ITERM*, bool>& candidate_overrides() {
    static std::map<const CDB_ATOM_ITERM*, bool> overrides;
    return overrides;
}

}  // namespace

bool CCLK::is_iterm_valid_clock_autopromotion_candidate(const CDB_ATOM_ITERM* iterm) {
    if (iterm == nullptr) return false;
    auto it = candidate_overrides().find(iterm);
    if (it != candidate_overrides().end()) return it->second;
    return iterm->get_source() != nullptr;
}

// A second call for the same input replaces the first verdict.
void cclk_set_clock_autopromotion_candidate(const CDB_ATOM_ITERM* iterm, bool candidate) {
    candidate_overrides()[iterm] = candidate;
}
