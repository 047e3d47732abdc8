/*
 * Reads back and clears the utility's private change and refusal lists through a befriended
 * struct; callers get references to the live lists, so later changes show through them.
 */
#include "platform/amm/amm_atom_mod_utility_testing.h"

struct AMM_ATOM_MOD_UTILITY_TESTING {
    static auto& changes(AMM_ATOM_MOD_UTILITY& utility) { return utility.m_changes; }
    static auto& changes(const AMM_ATOM_MOD_UTILITY& utility) { return utility.m_changes; }
    static auto& refusals(const AMM_ATOM_MOD_UTILITY& utility) { return utility.m_refusals; }
};

const std::vector<AMM_CHANGE>& amm_atom_mod_utility_changes(const AMM_ATOM_MOD_UTILITY& utility) {
    return AMM_ATOM_MOD_UTILITY_TESTING::changes(utility);
}

// Empties the changes only; the recorded refusals stay.
void amm_atom_mod_utility_clear_changes(AMM_ATOM_MOD_UTILITY& utility) {
    AMM_ATOM_MOD_UTILITY_TESTING::changes(utility).clear();
}

const std::vector<std::string>& amm_atom_mod_utility_refusals(const AMM_ATOM_MOD_UTILITY& utility) {
    return AMM_ATOM_MOD_UTILITY_TESTING::refusals(utility);
}
