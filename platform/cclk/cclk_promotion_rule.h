// The core-clock periphery module's promotion rules. Other periphery modules tell the module, before
// placement, which clock outputs are worth promoting onto global clock networks (with the clock types
// they prefer, a priority and whether their fan-out is low), which clock inputs must not be promoted,
// which core-to-periphery clock requirements exist and how to find the atoms behind some clock
// outputs. The module keeps every rule and registration for its own promotion pass.
//
//   CCLK_PROMOTION_RULE* rule = CCLK_PROMOTION_RULE::create();
//   rule->add_src_oterm(oterm);
//   rule->set_debug_str("HSSI");
//   rule->set_allow_user_override(false);
//   rule->set_preferred_clock_types(CCLK_PROMOTION_RULE::get_ordered_clock_type_vector(true));
//
// The stand-in records what it is told, in order, and promotes nothing; tests and the stand-in fitter
// read the records back (cclk_promotion_rule_testing.h).
#pragma once

#include "platform/cdb/cdb_clkbuf_clock_type.h"
#include "platform/dev/dev_enums.h"

#include <optional>
#include <string>
#include <vector>

class CDB_ATOM_ITERM;
class CDB_ATOM_NODE;
class CDB_ATOM_OTERM;

using CCLK_CLOCK_TYPE_VECTOR = std::vector<CDB_CLKBUF_CLOCK_TYPE_ENUM>;

// Finds the atoms that stand behind a clock output, for the promotion pass.
using CCLK_CCPR_ATOMS_DISCOVERY_CALLBACK = std::vector<CDB_ATOM_NODE*> (*)(const CDB_ATOM_OTERM* oterm);

class CCLK_PROMOTION_RULE {
public:
    // A new, empty rule; the module owns it from then on.
    static CCLK_PROMOTION_RULE* create();
    CCLK_PROMOTION_RULE(const CCLK_PROMOTION_RULE&) = delete;
    CCLK_PROMOTION_RULE& operator=(const CCLK_PROMOTION_RULE&) = delete;

    // Sources: an output terminal, the atoms of an element, the outputs of a port type.
    void add_src_oterm(CDB_ATOM_OTERM* oterm);
    void add_src_atom_type(DEV_ELEMENT_ENUM element);
    void add_src_port_type(DB_OUTPUT_PORT_TYPE port_type);
    // Destinations: input terminals, or every input of the atoms of an element.
    void add_dst_iterm(CDB_ATOM_ITERM* iterm);
    void add_dst_iterm_vec(const std::vector<CDB_ATOM_ITERM*>& iterms);
    void add_dst_atom_type(DEV_ELEMENT_ENUM element);

    void set_debug_str(const std::string& text);
    void set_allow_user_override(bool allow);
    void set_preferred_clock_types(const CCLK_CLOCK_TYPE_VECTOR& clock_types);
    // Higher wins when sources compete for a network.
    void set_priority(int priority);
    void set_low_fanout(bool low_fanout);

    // The clock types in the module's order of preference: widest network first with true, the reverse
    // with false.
    static CCLK_CLOCK_TYPE_VECTOR get_ordered_clock_type_vector(bool widest_first);

    // An input port of an element that the core fabric clocks from the periphery.
    static void register_c2p_requirement(DB_INPUT_PORT_TYPE port_type, DEV_ELEMENT_ENUM element,
                                         const std::string& text);
    // How to find the atoms behind the outputs of one port type of an element.
    static void register_ccpr_atoms_discovery_callback(DB_OUTPUT_PORT_TYPE port_type, DEV_ELEMENT_ENUM element,
                                                       CCLK_CCPR_ATOMS_DISCOVERY_CALLBACK callback,
                                                       const std::string& text);

private:
    friend struct CCLK_PROMOTION_RULE_TESTING;  // what a rule was told (cclk_promotion_rule_testing.h)
    CCLK_PROMOTION_RULE() = default;

    std::vector<CDB_ATOM_OTERM*> m_src_oterms;
    std::vector<DEV_ELEMENT_ENUM> m_src_atom_types;
    std::vector<DB_OUTPUT_PORT_TYPE> m_src_port_types;
    std::vector<CDB_ATOM_ITERM*> m_dst_iterms;
    std::vector<DEV_ELEMENT_ENUM> m_dst_atom_types;
    std::string m_debug_str;
    std::optional<bool> m_allow_user_override;
    std::optional<CCLK_CLOCK_TYPE_VECTOR> m_preferred_clock_types;
    std::optional<int> m_priority;
    std::optional<bool> m_low_fanout;
};
