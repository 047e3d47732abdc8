#include "host/host_pin_assignments.h"

#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dsym.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_bti.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <algorithm>
#include <set>

namespace {

std::string element_name(DEV_ELEMENT_ENUM element) { return dsym_enum_to_string(element, DSYM_STRING_NAME); }

std::string atom_text(const CDB_ATOM_NODE* atom) {
    return atom->get_instance_name() + " (" + element_name(atom->get_element_enum()) + ")";
}

// The atoms the pad reaches through the input buffers it feeds (and directly).
std::vector<const CDB_ATOM_NODE*> fed_by(const CDB_ATOM_NODE* pad, bool& feeds_input_buffer) {
    std::vector<const CDB_ATOM_NODE*> atoms;
    std::set<const CDB_ATOM_NODE*> seen;
    const auto add = [&](const CDB_ATOM_NODE* atom) {
        if (atom != pad && seen.insert(atom).second) atoms.push_back(atom);
    };
    for (const CDB_ATOM_OTERM* oterm : pad->oterms()) {
        for (const CDB_ATOM_ITERM* iterm : oterm->fanout()) {
            const CDB_ATOM_NODE* load = iterm->get_atom();
            if (load->get_element_enum() != synth::IO_INPUT_BUFFER) {
                add(load);
                continue;
            }
            feeds_input_buffer = true;
            for (const CDB_ATOM_OTERM* buffer_out : load->oterms()) {
                for (const CDB_ATOM_ITERM* next : buffer_out->fanout()) add(next->get_atom());
            }
        }
    }
    return atoms;
}

// The atoms that drive the pad through the output buffers that drive it (and directly).
std::vector<const CDB_ATOM_NODE*> driving(const CDB_ATOM_NODE* pad, bool& driven_by_output_buffer) {
    std::vector<const CDB_ATOM_NODE*> atoms;
    std::set<const CDB_ATOM_NODE*> seen;
    const auto add = [&](const CDB_ATOM_NODE* atom) {
        if (atom != pad && seen.insert(atom).second) atoms.push_back(atom);
    };
    for (const CDB_ATOM_ITERM* iterm : pad->iterms()) {
        if (iterm->get_source() == nullptr) continue;
        const CDB_ATOM_NODE* driver = iterm->get_source()->get_atom();
        if (driver->get_element_enum() != synth::IO_OUTPUT_BUFFER) {
            add(driver);
            continue;
        }
        driven_by_output_buffer = true;
        for (const CDB_ATOM_ITERM* buffer_in : driver->iterms()) {
            if (buffer_in->get_source() != nullptr) add(buffer_in->get_source()->get_atom());
        }
    }
    return atoms;
}

// A pin without a transceiver block (a PCI Express, GPIO or user clock pin) holds no pad whose
// transceiver atom stands on another pin's block: the atom's cell holds the pad's I/O cluster, so the
// placer would put the pad there and the pin would be a name only. A reference-clock pad on a pin
// the placer lays out is the exception: the module's own rule for reference-clock pin locations
// judges it. What is wrong ("" when nothing is).
std::string without_site(const HOST_PINS& pins, const HOST_PIN& pin, const std::string& pad_text,
                         const std::vector<const CDB_ATOM_NODE*>& loads,
                         const std::vector<const CDB_ATOM_NODE*>& drivers) {
    for (const std::vector<const CDB_ATOM_NODE*>* atoms : {&loads, &drivers}) {
        for (const CDB_ATOM_NODE* atom : *atoms) {
            bool pin_block = false;
            bool refclk_block = false;
            for (const HOST_PIN& other : pins.pins()) {
                if (other.site == DEV_ILLEGAL_GLOBAL_ID || other.site_element != atom->get_element_enum()) continue;
                pin_block = true;
                refclk_block = refclk_block || other.refclk;
            }
            if (!pin_block || (refclk_block && pin.placer_location)) continue;
            return pin.name + " is " + pin.role + ", with no site for " + atom_text(atom) + ", which pad " + pad_text +
                   " leads to";
        }
    }
    return std::string();
}

// Whether the pad's input buffers feed a hard IP's reset input (PIN_PERST_N) and nothing else.
bool only_resets_hard_ip(const CDB_ATOM_NODE* pad) {
    bool resets = false;
    for (const CDB_ATOM_OTERM* oterm : pad->oterms()) {
        for (const CDB_ATOM_ITERM* iterm : oterm->fanout()) {
            const CDB_ATOM_NODE* buffer = iterm->get_atom();
            if (buffer->get_element_enum() != synth::IO_INPUT_BUFFER) return false;
            for (const CDB_ATOM_OTERM* buffer_out : buffer->oterms()) {
                for (const CDB_ATOM_ITERM* load : buffer_out->fanout()) {
                    if (load->get_port_type() != static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_HIP_PERST))
                        return false;
                    resets = true;
                }
            }
        }
    }
    return resets;
}

}  // namespace

std::vector<const CDB_ATOM_NODE*> host_atoms_behind_pad(const CDB_ATOM_NODE* pad) {
    bool input = false;
    bool output = false;
    std::vector<const CDB_ATOM_NODE*> atoms = fed_by(pad, input);
    for (const CDB_ATOM_NODE* atom : driving(pad, output)) {
        if (std::find(atoms.begin(), atoms.end(), atom) == atoms.end()) atoms.push_back(atom);
    }
    return atoms;
}

std::string HOST_PIN_ASSIGNMENTS::assign(const HOST_PINS& pins, const HOST_PIN& pin, const CDB_ATOM_NODE* pad) {
    const std::string pad_text = "\"" + pad->get_instance_name() + "\"";
    if (pad->get_element_enum() != synth::IO_PAD) {
        return "a pin goes to a pad (IO_PAD), not to " + pad_text + ", a " + element_name(pad->get_element_enum());
    }
    const auto holder = m_pad_of_pin.find(pin.name);
    if (holder != m_pad_of_pin.end() && holder->second != pad) {
        return pin.name + " is already the pin of pad \"" + holder->second->get_instance_name() + "\"";
    }
    bool input = false;
    bool output = false;
    const std::vector<const CDB_ATOM_NODE*> loads = fed_by(pad, input);
    const std::vector<const CDB_ATOM_NODE*> drivers = driving(pad, output);
    // A transmitter's pad on a receiver's pin is the transceiver module's to judge: its pre-placement check
    // names the TX pin of that channel (Error (16400)).
    if (pin.direction == HOST_PIN_DIRECTION::INPUT && output && !pin.channel) {
        return pin.name + " is " + pin.role + ", but pad " + pad_text + " is driven by an output buffer";
    }
    if (pin.direction == HOST_PIN_DIRECTION::OUTPUT && input) {
        return pin.name + " is " + pin.role + ", but pad " + pad_text + " feeds an input buffer";
    }

    HOST_PIN_ASSIGNMENT assignment{&pin, pad, nullptr};
    const std::vector<const CDB_ATOM_NODE*>& behind = pin.direction == HOST_PIN_DIRECTION::OUTPUT ? drivers : loads;
    if (pin.site == DEV_ILLEGAL_GLOBAL_ID) {
        const std::string refusal = without_site(pins, pin, pad_text, loads, drivers);
        if (!refusal.empty()) return refusal;
    } else if (!behind.empty()) {
        std::vector<const CDB_ATOM_NODE*> of_site;
        for (const CDB_ATOM_NODE* atom : behind) {
            if (atom->get_element_enum() == pin.site_element) of_site.push_back(atom);
        }
        const std::string block = element_name(pin.site_element);
        // A hard IP's reset pad is a general-purpose I/O, which a user may put on any pin: it holds the pin with
        // no cell of the module behind it, and the module's rules judge whether the pin can be one.
        if (of_site.empty() && !only_resets_hard_ip(pad)) {
            return pin.name + " is " + pin.role + " of a " + block + ", but pad " + pad_text + " leads to " +
                   atom_text(behind.front());
        }
        // Two dividers on a reference-clock pin's buffer are the plug-in's to mend: its divider step keeps
        // the one made first, moves the other's loads to it and deletes the other.
        if (of_site.size() > 1 && !pin.refclk) {
            return "pad " + pad_text + " leads to more than one " + block + " (" + of_site[0]->get_instance_name() +
                   ", " + of_site[1]->get_instance_name() + "); " + pin.name + " can hold one";
        }
        if (!of_site.empty()) {
            assignment.cell_atom =
                *std::min_element(of_site.begin(), of_site.end(), [](const CDB_ATOM_NODE* a, const CDB_ATOM_NODE* b) {
                    return a->get_id() < b->get_id();
                });
            assignment.cell_atom_id = assignment.cell_atom->get_id();
        }
    }

    assignment.off_pin = pin.io_pin_pads_only && !synth_is_input_pin_pad(pad) && !synth_is_output_pin_pad(pad);

    const auto known = m_by_pad.find(pad);
    if (known == m_by_pad.end()) {
        m_by_pad.emplace(pad, m_assignments.size());
        m_assignments.push_back(assignment);
    } else {
        m_pad_of_pin.erase(m_assignments[known->second].pin->name);
        m_assignments[known->second] = assignment;
    }
    m_pad_of_pin[pin.name] = pad;
    return std::string();
}

std::vector<HOST_PIN_ASSIGNMENT> HOST_PIN_ASSIGNMENTS::assignments() const { return m_assignments; }

const HOST_PIN_ASSIGNMENT* HOST_PIN_ASSIGNMENTS::of_pad(const CDB_ATOM_NODE* pad) const {
    const auto found = m_by_pad.find(pad);
    return found == m_by_pad.end() ? nullptr : &m_assignments[found->second];
}
