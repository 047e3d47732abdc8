/*
 * Keeps clock promotion rules, requirements and discovery callbacks in one process-wide registry,
 * built on first use. A rule enters the registry the moment it is created and is filled in
 * afterwards through its add and set methods, which only store what they are given. Requirements
 * and callbacks are appended as whole entries. The functions at the end read the registry back or
 * empty it.
 */
#include "platform/cclk/cclk_promotion_rule.h"

#include "platform/cclk/cclk_promotion_rule_testing.h"

#include <memory>

namespace {

struct CCLK_REGISTRY {
    // Held by pointer so that a rule keeps its address when the vector grows, as callers go on
    // using what create returned.
    std::vector<std::unique_ptr<CCLK_PROMOTION_RULE>> rules;
    std::vector<CCLK_C2P_REQUIREMENT> c2p_requirements;
    std::vector<CCLK_CCPR_ATOMS_DISCOVERY> discoveries;
};

CCLK_REGISTRY& registry() {
    static CCLK_REGISTRY instance;
    return instance;
}

}  // namespace

// The registry owns the rule; the caller fills it in but must not delete it.
CCLK_PROMOTION_RULE* CCLK_PROMOTION_RULE::create() {
    registry().rules.push_back(std::unique_ptr<CCLK_PROMOTION_RULE>(new CCLK_PROMOTION_RULE()));
    return registry().rules.back().get();
}

// An add call appends in call order and keeps duplicates, while a set call replaces the earlier
// value.
void CCLK_PROMOTION_RULE::add_src_oterm(CDB_ATOM_OTERM* oterm) { m_src_oterms.push_back(oterm); }
void CCLK_PROMOTION_RULE::add_src_atom_type(DEV_ELEMENT_ENUM element) { m_src_atom_types.push_back(element); }
void CCLK_PROMOTION_RULE::add_src_port_type(DB_OUTPUT_PORT_TYPE port_type) { m_src_port_types.push_back(port_type); }
void CCLK_PROMOTION_RULE::add_dst_iterm(CDB_ATOM_ITERM* iterm) { m_dst_iterms.push_back(iterm); }

void CCLK_PROMOTION_RULE::add_dst_iterm_vec(const std::vector<CDB_ATOM_ITERM*>& iterms) {
    m_dst_iterms.insert(m_dst_iterms.end(), iterms.begin(), iterms.end());
}

void CCLK_PROMOTION_RULE::add_dst_atom_type(DEV_ELEMENT_ENUM element) { m_dst_atom_types.push_back(element); }
void CCLK_PROMOTION_RULE::set_debug_str(const std::string& text) { m_debug_str = text; }
void CCLK_PROMOTION_RULE::set_allow_user_override(bool allow) { m_allow_user_override = allow; }

void CCLK_PROMOTION_RULE::set_preferred_clock_types(const CCLK_CLOCK_TYPE_VECTOR& clock_types) {
    m_preferred_clock_types = clock_types;
}

void CCLK_PROMOTION_RULE::set_priority(int priority) { m_priority = priority; }
void CCLK_PROMOTION_RULE::set_low_fanout(bool low_fanout) { m_low_fanout = low_fanout; }

// True gives global, regional, periphery; false gives the same three reversed, periphery first.
CCLK_CLOCK_TYPE_VECTOR CCLK_PROMOTION_RULE::get_ordered_clock_type_vector(bool widest_first) {
    CCLK_CLOCK_TYPE_VECTOR types = {CDB_CLKBUF_GLOBAL_CLOCK, CDB_CLKBUF_REGIONAL_CLOCK, CDB_CLKBUF_PERIPHERY_CLOCK};
    if (!widest_first) return {types.rbegin(), types.rend()};
    return types;
}

void CCLK_PROMOTION_RULE::register_c2p_requirement(DB_INPUT_PORT_TYPE port_type, DEV_ELEMENT_ENUM element,
                                                   const std::string& text) {
    registry().c2p_requirements.push_back({port_type, element, text});
}

void CCLK_PROMOTION_RULE::register_ccpr_atoms_discovery_callback(DB_OUTPUT_PORT_TYPE port_type,
                                                                 DEV_ELEMENT_ENUM element,
                                                                 CCLK_CCPR_ATOMS_DISCOVERY_CALLBACK callback,
                                                                 const std::string& text) {
    registry().discoveries.push_back({port_type, element, callback, text});
}

// --- the registry read back (cclk_promotion_rule_testing.h) ---------------------------------------

std::vector<const CCLK_PROMOTION_RULE*> cclk_promotion_rule_rules() {
    // The result is a copy of the pointers at this moment, so rules created later are missing from
    // it.
    std::vector<const CCLK_PROMOTION_RULE*> result;
    for (const std::unique_ptr<CCLK_PROMOTION_RULE>& rule : registry().rules) result.push_back(rule.get());
    return result;
}

const std::vector<CCLK_C2P_REQUIREMENT>& cclk_promotion_rule_c2p_requirements() { return registry().c2p_requirements; }

const std::vector<CCLK_CCPR_ATOMS_DISCOVERY>& cclk_promotion_rule_ccpr_atoms_discovery_callbacks() {
    return registry().discoveries;
}

CCLK_CCPR_ATOMS_DISCOVERY_CALLBACK cclk_promotion_rule_find_ccpr_atoms_discovery_callback(DB_OUTPUT_PORT_TYPE port_type,
                                                                                          DEV_ELEMENT_ENUM element) {
    const std::vector<CCLK_CCPR_ATOMS_DISCOVERY>& discoveries = registry().discoveries;
    // The search runs from the newest entry back, so a later registration overrides an earlier
    // one: after A and then B for the same port type and element, B is returned, though both stay
    // listed.
    for (auto it = discoveries.rbegin(); it != discoveries.rend(); ++it) {
        if (it->m_port_type == port_type && it->m_element == element) return it->m_callback;
    }
    return nullptr;
}

// Destroys the rules, so pointers from create or from the rule list must not be used after this.
void cclk_promotion_rule_clear_all() {
    registry().rules.clear();
    registry().c2p_requirements.clear();
    registry().discoveries.clear();
}
