/*
 * Reads a promotion rule's private fields back through free functions, one for each field. Each
 * call goes through the ACCESS alias to a static accessor of a befriended struct and changes
 * nothing in the rule. The lists, the debug text and the preferred clock types come back as
 * references into the rule, so they show later changes to it and must not outlive it. The three
 * scalar attributes come back as copies.
 */
#include "platform/cclk/cclk_promotion_rule_testing.h"

// The rule's header befriends this struct by its global name, so it has to stay outside the
// unnamed namespace; moved inside, it would be another type without access to the private fields.
struct CCLK_PROMOTION_RULE_TESTING {
    using RULE = CCLK_PROMOTION_RULE;
    // The return type must stay a reference: with plain auto this would return a temporary, and
    // the public function would hand its caller a dangling reference to it.
    static const auto& src_oterms(const RULE& rule) { return rule.m_src_oterms; }
    static const auto& src_atom_types(const RULE& rule) { return rule.m_src_atom_types; }
    static const auto& src_port_types(const RULE& rule) { return rule.m_src_port_types; }
    static const auto& dst_iterms(const RULE& rule) { return rule.m_dst_iterms; }
    static const auto& dst_atom_types(const RULE& rule) { return rule.m_dst_atom_types; }
    static const auto& debug_str(const RULE& rule) { return rule.m_debug_str; }
    static const auto& allow_user_override(const RULE& rule) { return rule.m_allow_user_override; }
    static const auto& preferred_clock_types(const RULE& rule) { return rule.m_preferred_clock_types; }
    static const auto& priority(const RULE& rule) { return rule.m_priority; }
    static const auto& low_fanout(const RULE& rule) { return rule.m_low_fanout; }
};

namespace {
using ACCESS = CCLK_PROMOTION_RULE_TESTING;
}  // namespace

const std::vector<CDB_ATOM_OTERM*>& cclk_promotion_rule_src_oterms(const CCLK_PROMOTION_RULE& rule) {
    return ACCESS::src_oterms(rule);
}

const std::vector<DEV_ELEMENT_ENUM>& cclk_promotion_rule_src_atom_types(const CCLK_PROMOTION_RULE& rule) {
    return ACCESS::src_atom_types(rule);
}

const std::vector<DB_OUTPUT_PORT_TYPE>& cclk_promotion_rule_src_port_types(const CCLK_PROMOTION_RULE& rule) {
    return ACCESS::src_port_types(rule);
}

const std::vector<CDB_ATOM_ITERM*>& cclk_promotion_rule_dst_iterms(const CCLK_PROMOTION_RULE& rule) {
    return ACCESS::dst_iterms(rule);
}

const std::vector<DEV_ELEMENT_ENUM>& cclk_promotion_rule_dst_atom_types(const CCLK_PROMOTION_RULE& rule) {
    return ACCESS::dst_atom_types(rule);
}

const std::string& cclk_promotion_rule_debug_str(const CCLK_PROMOTION_RULE& rule) { return ACCESS::debug_str(rule); }

std::optional<bool> cclk_promotion_rule_allow_user_override(const CCLK_PROMOTION_RULE& rule) {
    return ACCESS::allow_user_override(rule);
}

// An optional that holds an empty vector differs from an empty optional, so test has_value()
// before looking at the size.
const std::optional<CCLK_CLOCK_TYPE_VECTOR>&
cclk_promotion_rule_preferred_clock_types(const CCLK_PROMOTION_RULE& rule) {
    return ACCESS::preferred_clock_types(rule);
}

std::optional<int> cclk_promotion_rule_priority(const CCLK_PROMOTION_RULE& rule) { return ACCESS::priority(rule); }

std::optional<bool> cclk_promotion_rule_low_fanout(const CCLK_PROMOTION_RULE& rule) { return ACCESS::low_fanout(rule); }
