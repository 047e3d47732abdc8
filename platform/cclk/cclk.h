// The core-clock periphery module as the other periphery modules meet it: the registrations they
// make before placement (promotion rules, core-to-periphery clock requirements, callbacks that
// discover the atoms behind a periphery clock output) and its verdict on auto-promotion candidates.
// The stand-in records every registration in order, process-wide, for the tests and the host to
// read back; it runs no promotion pass of its own.
#pragma once

#include "platform/dev/dev_enums.h"

#include <memory>
#include <string>
#include <vector>

class CCLK_PROMOTION_RULE;
class CDB_ATOM_ITERM;
class CDB_ATOM_NODE;
class CDB_ATOM_OTERM;

// The atoms behind a periphery clock output that the module must treat as one clock source.
using CCLK_ATOMS_DISCOVERY_CALLBACK = std::vector<CDB_ATOM_NODE*> (*)(const CDB_ATOM_OTERM* oterm);

// A clock input of an element that the core must drive from a periphery clock.
struct CCLK_C2P_REQUIREMENT {
    DB_INPUT_PORT_TYPE port_type;
    DEV_ELEMENT_ENUM element;
    std::string text;
};

struct CCLK_DISCOVERY_REGISTRATION {
    DB_OUTPUT_PORT_TYPE port_type;
    DEV_ELEMENT_ENUM element;
    CCLK_ATOMS_DISCOVERY_CALLBACK callback;
    std::string text;
};

class CCLK {
public:
    static void register_c2p_requirement(DB_INPUT_PORT_TYPE port_type, DEV_ELEMENT_ENUM element,
                                         const std::string& text);
    static void register_ccpr_atoms_discovery_callback(DB_OUTPUT_PORT_TYPE port_type, DEV_ELEMENT_ENUM element,
                                                       CCLK_ATOMS_DISCOVERY_CALLBACK callback, const std::string& text);
    // Whether the module would consider the input a clock worth auto-promoting: every input unless a
    // builder said otherwise (false for null).
    static bool is_iterm_valid_clock_autopromotion_candidate(const CDB_ATOM_ITERM* iterm);

    // --- read back, in registration order
    static const std::vector<std::unique_ptr<CCLK_PROMOTION_RULE>>& rules();
    static const std::vector<CCLK_C2P_REQUIREMENT>& c2p_requirements();
    static const std::vector<CCLK_DISCOVERY_REGISTRATION>& discovery_callbacks();

    // --- builders
    static void set_autopromotion_candidate(const CDB_ATOM_ITERM* iterm, bool candidate);
    // Forgets every registration and verdict (a new compilation).
    static void clear();

private:
    friend class CCLK_PROMOTION_RULE;
    static CCLK_PROMOTION_RULE* adopt(std::unique_ptr<CCLK_PROMOTION_RULE> rule);
};
