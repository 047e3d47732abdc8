// One change the atom-modification utility made to the netlist, as the fitter reports it afterwards:
// which atom, of which device element, and what happened to it.
#pragma once

#include "platform/dev/dev_enums.h"

#include <string>

enum class AMM_CHANGE_KIND { INSERTED, DELETED, REWIRED };

// The driver of an input bit: an atom's output bit, a tie-off, or nothing.
struct AMM_DRIVER {
    enum KIND { NONE, OUTPUT, GND, VCC };
    KIND kind = NONE;
    std::string atom;  // full hierarchical name (OUTPUT only)
    DB_OUTPUT_PORT_TYPE port_type{};
    uint16_t index = 0;
};

struct AMM_CHANGE {
    AMM_CHANGE_KIND kind = AMM_CHANGE_KIND::REWIRED;
    std::string atom;  // full hierarchical name at the time of the change
    DEV_ELEMENT_ENUM element{};
    // INSERTED: the atom it was modelled on ("" for an atom created by instance name).
    std::string reference;
    // DELETED: the atom whose output took over its loads before it went ("" when none did).
    std::string replaced_by;
    // REWIRED: the input bit and its driver before and after.
    DB_INPUT_PORT_TYPE port_type{};
    uint16_t index = 0;
    AMM_DRIVER before;
    AMM_DRIVER after;
};

// "inserted", "deleted", "rewired".
const char* amm_change_kind_name(AMM_CHANGE_KIND kind);
