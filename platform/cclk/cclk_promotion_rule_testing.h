// What the stand-in core-clock module (cclk_promotion_rule.h) was told, read back by the tests and
// the stand-in fitter: each rule's sources, destinations and attributes, and every rule and
// registration of the process in order. The registry is process-wide, so its read-backs and its
// clearing are defined beside it in the suite.
#pragma once

#include "platform/cclk/cclk_promotion_rule.h"

#include <optional>
#include <string>
#include <vector>

// A registered core-to-periphery clock requirement.
struct CCLK_C2P_REQUIREMENT {
    DB_INPUT_PORT_TYPE m_port_type;
    DEV_ELEMENT_ENUM m_element;
    std::string m_text;
};

// A registered discovery callback for the outputs of one port type of an element.
struct CCLK_CCPR_ATOMS_DISCOVERY {
    DB_OUTPUT_PORT_TYPE m_port_type;
    DEV_ELEMENT_ENUM m_element;
    CCLK_CCPR_ATOMS_DISCOVERY_CALLBACK m_callback;
    std::string m_text;
};

// --- one rule
const std::vector<CDB_ATOM_OTERM*>& cclk_promotion_rule_src_oterms(const CCLK_PROMOTION_RULE& rule);
const std::vector<DEV_ELEMENT_ENUM>& cclk_promotion_rule_src_atom_types(const CCLK_PROMOTION_RULE& rule);
const std::vector<DB_OUTPUT_PORT_TYPE>& cclk_promotion_rule_src_port_types(const CCLK_PROMOTION_RULE& rule);
const std::vector<CDB_ATOM_ITERM*>& cclk_promotion_rule_dst_iterms(const CCLK_PROMOTION_RULE& rule);
const std::vector<DEV_ELEMENT_ENUM>& cclk_promotion_rule_dst_atom_types(const CCLK_PROMOTION_RULE& rule);
const std::string& cclk_promotion_rule_debug_str(const CCLK_PROMOTION_RULE& rule);
// Empty for an attribute that was never set.
std::optional<bool> cclk_promotion_rule_allow_user_override(const CCLK_PROMOTION_RULE& rule);
const std::optional<CCLK_CLOCK_TYPE_VECTOR>& cclk_promotion_rule_preferred_clock_types(const CCLK_PROMOTION_RULE& rule);
std::optional<int> cclk_promotion_rule_priority(const CCLK_PROMOTION_RULE& rule);
std::optional<bool> cclk_promotion_rule_low_fanout(const CCLK_PROMOTION_RULE& rule);

// --- everything the module was told, in order
std::vector<const CCLK_PROMOTION_RULE*> cclk_promotion_rule_rules();
const std::vector<CCLK_C2P_REQUIREMENT>& cclk_promotion_rule_c2p_requirements();
const std::vector<CCLK_CCPR_ATOMS_DISCOVERY>& cclk_promotion_rule_ccpr_atoms_discovery_callbacks();
// The callback registered last for the outputs of that port type of the element; null when none.
CCLK_CCPR_ATOMS_DISCOVERY_CALLBACK cclk_promotion_rule_find_ccpr_atoms_discovery_callback(DB_OUTPUT_PORT_TYPE port_type,
                                                                                          DEV_ELEMENT_ENUM element);
// Forgets every rule and registration, as a new compilation starts.
void cclk_promotion_rule_clear_all();
