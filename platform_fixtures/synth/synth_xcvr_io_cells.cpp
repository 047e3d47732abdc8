#include "platform_fixtures/synth/synth_xcvr_io_cells.h"

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cut/cut_atom_io_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_val.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_translator.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <algorithm>
#include <string>

namespace {

bool is_io(const CDB_ATOM_NODE* atom) {
    const DEV_ELEMENT_ENUM element = atom->get_element_enum();
    return element == synth::IO_PAD || element == synth::IO_INPUT_BUFFER || element == synth::IO_OUTPUT_BUFFER;
}

// Neither I/O nor core logic: an atom of the transceivers.
bool is_transceiver(const CDB_ATOM_NODE* atom) { return !is_io(atom) && atom->get_element_enum() != synth::CORE_LAB; }

void add_once(std::vector<const CDB_ATOM_NODE*>& atoms, const CDB_ATOM_NODE* atom) {
    if (std::find(atoms.begin(), atoms.end(), atom) == atoms.end()) atoms.push_back(atom);
}

// The input buffers the pad feeds and the output buffers that drive it.
std::vector<const CDB_ATOM_NODE*> buffers_of(const CDB_ATOM_NODE* pad) {
    std::vector<const CDB_ATOM_NODE*> buffers;
    for (const CDB_ATOM_OTERM* oterm : pad->oterms()) {
        for (const CDB_ATOM_ITERM* iterm : oterm->fanout()) {
            if (iterm->get_atom()->get_element_enum() == synth::IO_INPUT_BUFFER) add_once(buffers, iterm->get_atom());
        }
    }
    for (const CDB_ATOM_ITERM* iterm : pad->iterms()) {
        const CDB_ATOM_OTERM* source = iterm->get_source();
        if (source != nullptr && source->get_atom()->get_element_enum() == synth::IO_OUTPUT_BUFFER)
            add_once(buffers, source->get_atom());
    }
    return buffers;
}

// The transceiver atoms the buffer feeds or that drive it, whichever of its ports they use.
std::vector<const CDB_ATOM_NODE*> served_transceivers(const CDB_ATOM_NODE* buffer) {
    std::vector<const CDB_ATOM_NODE*> served;
    for (const CDB_ATOM_OTERM* oterm : buffer->oterms()) {
        for (const CDB_ATOM_ITERM* iterm : oterm->fanout()) {
            if (is_transceiver(iterm->get_atom())) add_once(served, iterm->get_atom());
        }
    }
    for (const CDB_ATOM_ITERM* iterm : buffer->iterms()) {
        if (iterm->get_source() != nullptr && is_transceiver(iterm->get_source()->get_atom()))
            add_once(served, iterm->get_source()->get_atom());
    }
    return served;
}

// Whether the buffer feeds a reference-clock divider's reference-clock input (a ZE divider is its channels'
// serdes too, whose receive inputs a channel pin's buffer feeds).
bool feeds_refclk_input(const SYNTH_XCVR_DEVICE& part, const CDB_ATOM_NODE* buffer) {
    for (const CDB_ATOM_OTERM* oterm : buffer->oterms()) {
        for (const CDB_ATOM_ITERM* iterm : oterm->fanout()) {
            if (iterm->get_atom()->get_element_enum() == part.table.refclk_divider &&
                iterm->get_port_type() == static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_IBUF_PAD_IN))
                return true;
        }
    }
    return false;
}

// Whether the buffer's transceiver loads are all a hard IP's reset input (and it has one): the buffer of
// a general-purpose pin that resets the hard IP, not of a transceiver pin.
bool only_resets_hard_ip(const CDB_ATOM_NODE* buffer) {
    bool resets = false;
    for (const CDB_ATOM_OTERM* oterm : buffer->oterms()) {
        for (const CDB_ATOM_ITERM* iterm : oterm->fanout()) {
            if (!is_transceiver(iterm->get_atom())) continue;
            if (iterm->get_port_type() != static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_HIP_PERST)) return false;
            resets = true;
        }
    }
    for (const CDB_ATOM_ITERM* iterm : buffer->iterms()) {
        if (iterm->get_source() != nullptr && is_transceiver(iterm->get_source()->get_atom())) return false;
    }
    return resets;
}

// The pin's transceiver role as the fitter's utility library tells it from the netlist: a reference-clock
// pin when its buffer feeds a reference-clock divider's reference-clock input, else a channel's pin; none
// when no buffer serves a transceiver atom, or when the buffers only reset a hard IP (a general-purpose
// pin, which the utility does not count among the transceivers').
CUT_HSSI_PIN_TYPE pin_type_of(const SYNTH_XCVR_DEVICE& part, const std::vector<const CDB_ATOM_NODE*>& buffers) {
    CUT_HSSI_PIN_TYPE type = CUT_HSSI_PIN_NONE;
    for (const CDB_ATOM_NODE* buffer : buffers) {
        if (feeds_refclk_input(part, buffer)) return CUT_HSSI_PIN_REFCLK;
        if (!served_transceivers(buffer).empty() && !only_resets_hard_ip(buffer)) type = CUT_HSSI_PIN_TRANSCEIVER;
    }
    return type;
}

bool resets_hard_ip(const std::vector<const CDB_ATOM_NODE*>& buffers) {
    return std::any_of(buffers.begin(), buffers.end(), only_resets_hard_ip);
}

// The I/O module knows nothing of the transceivers: it asks for a general-purpose pin, and for a differential
// input where the pad feeds an input buffer. The transceiver module takes these off the pins it owns.
void add_general_purpose_requirements(FPP_CELL& cluster, bool input) {
    const FPP_SYMBOL gpio = FPP_SYMBOL::use("GPIO");
    cluster.add_requirement(FPP_REQUIREMENT(gpio, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0));
    cluster.add_requirement(FPP_REQUIREMENT(FPP_SYMBOL::use("IO_FUNCTION"), FPP_VAL(gpio), 1, 0));
    if (input)
        cluster.add_requirement(FPP_REQUIREMENT(FPP_SYMBOL::use("DIFF_IO_IN"), FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0));
}

}  // namespace

std::vector<FPP_CELL*> synth_add_xcvr_io_cells(const SYNTH_XCVR_DEVICE& part, PCC_MODULE& io_module,
                                               const CDB_ATOM_NETLIST& netlist) {
    std::vector<FPP_CELL*> clusters;
    FPP_DESIGN* design = io_module.get_fpp_design();
    if (design == nullptr) return clusters;
    // ZE channel pins have no I/O clusters of the placer (synth_xcvr_io_locations.h): only the reference-clock
    // pins' pads get a cell.
    const bool refclk_pins_only = part.shape.family == SYNTH_XCVR_FAMILY::ZE;
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    const auto has_cell = [design](const CDB_ATOM_NODE* atom) {
        return design->cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id())) != nullptr;
    };
    for (const CDB_ATOM_NODE* pad : netlist.nodes(CDB_TRAVERSAL_HIERARCHY)) {
        if (pad->get_element_enum() != synth::IO_PAD || has_cell(pad)) continue;
        const std::vector<const CDB_ATOM_NODE*> buffers = buffers_of(pad);
        const CUT_HSSI_PIN_TYPE pin_type = pin_type_of(part, buffers);
        // A hard IP's reset pin is the I/O module's general-purpose pin: its cluster keeps the general-purpose
        // requirements unless the transceiver module's rules take them off.
        const bool reset_pin = pin_type == CUT_HSSI_PIN_NONE && resets_hard_ip(buffers);
        if ((pin_type == CUT_HSSI_PIN_NONE && !reset_pin) || (refclk_pins_only && pin_type != CUT_HSSI_PIN_REFCLK))
            continue;
        // The plug-in asks the utility library whether a pad is a transceiver pin: one the module's own
        // clusters hold, whatever port of its buffer the channel drives (the ZC module reserves a channel
        // cluster for any other pin constrained to a transceiver pin's location).
        cut_atom_io_set_hssi_pin_type(pad, pin_type);
        FPP_CELL* cluster =
            io_module.create_cell(FPP_SYMBOL::use("IO_CLUSTER"), "IO_CLUSTER_" + pad->get_instance_name());
        cluster->add_child(io_module.create_cell(translator.element_to_symbol(synth::IO_PAD), pad));
        bool input = false;
        for (const CDB_ATOM_NODE* buffer : buffers) {
            input = input || buffer->get_element_enum() == synth::IO_INPUT_BUFFER;
            if (!has_cell(buffer))
                cluster->add_child(
                    io_module.create_cell(translator.element_to_symbol(buffer->get_element_enum()), buffer));
        }
        add_general_purpose_requirements(*cluster, input);
        clusters.push_back(cluster);
    }
    return clusters;
}
