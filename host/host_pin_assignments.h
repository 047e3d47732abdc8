// The pin assignments of a settings file, checked as they are made so that the stand-in placer can
// honour every one: a pin goes to a pad (an IO_PAD atom), a pin holds one pad, an RX or
// reference-clock pin takes a pad that feeds an input buffer and a TX pin one that an output buffer
// drives (an RX pin takes a TX channel's pad too, which the module refuses before placement), the transceiver atom
// behind the pad is of the pin's block, and a pin without a transceiver block takes no pad that leads to a channel's
// buffer or (where the placer has no location for the pin) to a reference-clock divider. A later assignment of the same
// pad replaces the earlier one. The CLKUSR pin takes any pad, but the I/O module puts only an input pin's pad there and
// leaves another off it.
#pragma once

#include "host/host_pins.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CDB_ATOM_NODE;

struct HOST_PIN_ASSIGNMENT {
    const HOST_PIN* pin = nullptr;
    const CDB_ATOM_NODE* pad = nullptr;
    // The transceiver atom behind the pad whose cell the pin fixes; null when the pin has no block of
    // the module or the pad leads to no atom.
    const CDB_ATOM_NODE* cell_atom = nullptr;
    // The I/O module leaves the pad off the pin (a pin that takes an input pin's pad only, and a pad that is
    // none): the pad stands on no pin, so the flow constrains it to none.
    bool off_pin = false;
    // The cell atom's id, readable after the plug-in deleted the atom (the pointer is then left dangling).
    uint32_t cell_atom_id = 0;
};

// The atoms behind a pad: those fed through the input buffers it feeds, or those driving the output
// buffers that drive it (and what it connects to directly).
std::vector<const CDB_ATOM_NODE*> host_atoms_behind_pad(const CDB_ATOM_NODE* pad);

class HOST_PIN_ASSIGNMENTS {
public:
    // Assigns the pin, one of `pins`, to the pad; what is wrong when it cannot be honoured ("" when it
    // can).
    std::string assign(const HOST_PINS& pins, const HOST_PIN& pin, const CDB_ATOM_NODE* pad);
    // In the order the pads were first assigned.
    std::vector<HOST_PIN_ASSIGNMENT> assignments() const;
    const HOST_PIN_ASSIGNMENT* of_pad(const CDB_ATOM_NODE* pad) const;

private:
    std::vector<HOST_PIN_ASSIGNMENT> m_assignments;
    std::map<const CDB_ATOM_NODE*, size_t> m_by_pad;
    std::map<std::string, const CDB_ATOM_NODE*> m_pad_of_pin;
};
