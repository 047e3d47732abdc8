#include "platform/cclk/cclk.h"

#include "platform/cclk/cclk_promotion_rule.h"

#include <set>

namespace {

struct CCLK_STATE {
    std::vector<std::unique_ptr<CCLK_PROMOTION_RULE>> rules;
    std::vector<CCLK_C2P_REQUIREMENT> c2p_requirements;
    std::vector<CCLK_DISCOVERY_REGISTRATION> discovery_callbacks;
    std::set<const CDB_ATOM_ITERM*> not_candidates;
};

CCLK_STATE& state() {
    static CCLK_STATE registrations;
    return registrations;
}

}  // namespace

void CCLK::register_c2p_requirement(DB_INPUT_PORT_TYPE port_type, DEV_ELEMENT_ENUM element, const std::string& text) {
    state().c2p_requirements.push_back({port_type, element, text});
}

void CCLK::register_ccpr_atoms_discovery_callback(DB_OUTPUT_PORT_TYPE port_type, DEV_ELEMENT_ENUM element,
                                                  CCLK_ATOMS_DISCOVERY_CALLBACK callback, const std::string& text) {
    state().discovery_callbacks.push_back({port_type, element, callback, text});
}

bool CCLK::is_iterm_valid_clock_autopromotion_candidate(const CDB_ATOM_ITERM* iterm) {
    return iterm != nullptr && state().not_candidates.count(iterm) == 0;
}

const std::vector<std::unique_ptr<CCLK_PROMOTION_RULE>>& CCLK::rules() { return state().rules; }
const std::vector<CCLK_C2P_REQUIREMENT>& CCLK::c2p_requirements() { return state().c2p_requirements; }
const std::vector<CCLK_DISCOVERY_REGISTRATION>& CCLK::discovery_callbacks() { return state().discovery_callbacks; }

void CCLK::set_autopromotion_candidate(const CDB_ATOM_ITERM* iterm, bool candidate) {
    if (candidate) {
        state().not_candidates.erase(iterm);
    } else {
        state().not_candidates.insert(iterm);
    }
}

void CCLK::clear() { state() = CCLK_STATE(); }

CCLK_PROMOTION_RULE* CCLK::adopt(std::unique_ptr<CCLK_PROMOTION_RULE> rule) {
    state().rules.push_back(std::move(rule));
    return state().rules.back().get();
}
