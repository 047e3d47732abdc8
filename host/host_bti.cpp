/*
 * Carries the project's global request to preserve unused channels into the fitter utility
 * library, and later describes the atoms that came of such work-arounds. The request is read from
 * the global assignments, so the settings must have been read before it is applied. The report
 * recognises inserted atoms by name alone and joins each with its constraint from the flow
 * environment, its parameters and its connections. Between the two stands a lookup of the pad
 * assigned to a named pin.
 */
#include "host/host_bti.h"

#include "host/host_log.h"
#include "host/host_ports.h"
#include "host/host_settings_reader.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_bti_testing.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_location_constraints.h"

#include <fmt/format.h>

namespace {

constexpr auto PRESERVE_UNUSED_XCVR_CHANNEL = static_cast<ACF_VARIABLE_TYPE_ENUM>(827);
constexpr auto CDR_PLL_ELEMENT = static_cast<DEV_ELEMENT_ENUM>(3492);
constexpr CGA_PARAM_ID CDR_PLL_MODE = 16043;
constexpr CGA_PARAM_ID CDR_PLL_REFCLK_SELECT = 16052;

// The first marker may stand anywhere in the name, the second only at its start:
// "x|RARP_FITTER_INSERTED_0" does not count.
bool is_workaround_atom(const std::string& name) {
    return name.find("WORKAROUND_FITTER_INSERTED_") != std::string::npos || name.rfind("RARP_FITTER_INSERTED_", 0) == 0;
}

// Gives the value as its number; "unset" stands both for a parameter without a value and for no
// current CGA interface.
std::string enum_parameter(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id) {
    int value = 0;
    const CGA_INTERFACE* cga = cga_current_interface();
    return cga != nullptr && cga->get_enum_data(atom, id, &value) ? std::to_string(value) : "unset";
}

}  // namespace

// A missing assignment counts as off. Both settings are written even then, so neither keeps a
// value from an earlier call.
bool host_apply_bti_requests() {
    const HDB_OPTION* preserve = ACF_MANAGER::get().find_global(PRESERVE_UNUSED_XCVR_CHANNEL);
    const bool on = preserve != nullptr && preserve->get_bool_value();
    cut_set_bti_mitigation(true, on);
    cut_set_bti_mitigation(false, on);
    return on;
}

// Returns the first match in assignment order. The plug-in may since have removed the pad from the
// netlist, so callers compare the pointer with the live nodes before they use it.
const CDB_ATOM_NODE* host_clkusr_pad(const HOST_SETTINGS& settings, const std::string& clkusr_pin) {
    for (const HOST_PIN_ASSIGNMENT& assignment : settings.pins.assignments())
        if (assignment.pin != nullptr && assignment.pin->name == clkusr_pin) return assignment.pad;
    return nullptr;
}

int host_report_workaround_atoms(const CDB_ATOM_NETLIST& netlist, const DEV_DEVICE& device) {
    const PCC_DIE_GID_INFO gids(device.get_die_info());
    // Null when the flow has lent no constraints; the atoms are then still listed, without a
    // constraint.
    const PFLOW_LOCATION_CONSTRAINTS* constraints = PFLOW_ENV::get()->location_constraints();
    int lines = 0;
    for (const CDB_ATOM_NODE* atom : netlist.nodes(CDB_TRAVERSAL_HIERARCHY)) {
        const std::string& name = atom->get_instance_name();
        if (!is_workaround_atom(name)) continue;
        const PFLOW_REGION_CONSTRAINT* constraint =
            constraints != nullptr ? constraints->get_region_constraint(atom) : nullptr;
        std::string type = dsym_enum_to_string(atom->get_element_enum(), DSYM_STRING_NAME);
        // An element the generated part does not describe has no name.
        if (type.empty()) type = "element " + std::to_string(static_cast<int>(atom->get_element_enum()));
        std::string line = fmt::format("work-around atom {} ({})", name, type);
        // A constraint to a single block is printed by the block's name, any other only as a
        // region; an unconstrained atom gets neither text.
        if (constraint != nullptr && constraint->is_location())
            line += ": constrained to " + gids.name_of(constraint->location_gid());
        else if (constraint != nullptr)
            line += ": constrained to a region";
        // Only this element has the two parameters read; they print under their ids, as in ";
        // 16043 = 2, 16052 = unset".
        if (atom->get_element_enum() == CDR_PLL_ELEMENT) {
            line += fmt::format("; {} = {}, {} = {}", CDR_PLL_MODE, enum_parameter(atom, CDR_PLL_MODE),
                                CDR_PLL_REFCLK_SELECT, enum_parameter(atom, CDR_PLL_REFCLK_SELECT));
        }
        // Unconnected inputs are left out, so a port absent from the line has no source.
        for (const CDB_ATOM_ITERM* input : atom->iterms()) {
            const CDB_ATOM_OTERM* source = input->get_source();
            if (source == nullptr) continue;
            line += fmt::format("; {} from {}.{}",
                                host_port_bit(host_input_port_name(static_cast<uint32_t>(input->get_port_type())),
                                              input->get_literal_index()),
                                source->get_atom()->get_instance_name(),
                                host_port_bit(host_output_port_name(static_cast<uint32_t>(source->get_port_type())),
                                              source->get_literal_index()));
        }
        host_info(line);
        ++lines;
    }
    return lines;
}
