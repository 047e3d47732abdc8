/*
 * Finds voltage assignments that cannot influence the atom they are made to and logs a warning
 * with the reason. The atoms are indexed by instance name, each assignment of a voltage variable
 * is matched to its atom, and the supplies the variable sets are compared with those the atom's
 * block draws. The first supply that is both drawn and offered at several voltages clears the
 * assignment. Nothing in the design or the assignments is changed.
 */
#include "host/host_voltage_assignments.h"

#include "host/host_design_reader.h"
#include "host/host_log.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_hssi_pma_util_testing.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform_fixtures/synth/synth_vocabulary.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The supplies the atom's block draws (its element's supply rows); none for an element the device
// does not describe.
std::vector<DEV_POWER_SUPPLY_ENUM> supplies_drawn(const CDB_ATOM_NODE& atom, const DEV_DEVICE& device) {
    std::vector<DEV_POWER_SUPPLY_ENUM> supplies;
    const DEV_BASIC_INFO* basic_info = device.get_basic_info();
    const DEV_ELEMENT_DESC* element =
        basic_info != nullptr ? basic_info->get_element_by_enum(atom.get_element_enum()) : nullptr;
    if (element == nullptr) return supplies;
    // The first number of a row is the supply; the rest of the row is not used here, and empty
    // rows are skipped.
    for (const std::vector<int>& row : element->get_2d_int_data(synth::INT2D_DATUM_SUPPLY_ROWS)) {
        if (!row.empty()) supplies.push_back(static_cast<DEV_POWER_SUPPLY_ENUM>(row.front()));
    }
    return supplies;
}

// The device database's name of the supply; "supply 33" for one the part does not name.
std::string supply_name(DEV_POWER_SUPPLY_ENUM supply) {
    // The translator's answer for an unnamed supply is its plain number, which is how such a
    // supply is recognized.
    const std::string name = DEV_ENUM_TRANSLATOR<DEV_POWER_SUPPLY_ENUM>::to_string(supply);
    return name == std::to_string(static_cast<int>(supply)) ? "supply " + name : name;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

// Why the assignment cannot take effect on the atom, or "" when it can: the atom's block draws a supply
// that the variable sets and that has a choice of voltages.
std::string without_effect(const std::vector<DEV_POWER_SUPPLY_ENUM>& set, const CDB_ATOM_NODE& atom,
                           const DEV_DEVICE& device) {
    // The reason depends on how far the match gets. No supplies set gives "it sets no supply";
    // supplies set but none drawn ends in "which ... does not draw"; supplies drawn at a fixed
    // voltage are listed with it, for instance "at its one voltage, 900 mV". Supplies set but not
    // drawn stay out of that last list.
    const std::vector<DEV_POWER_SUPPLY_ENUM> drawn = supplies_drawn(atom, device);
    std::vector<std::string> set_names;
    std::vector<std::string> single;
    for (DEV_POWER_SUPPLY_ENUM supply : set) {
        set_names.push_back(supply_name(supply));
        if (std::find(drawn.begin(), drawn.end(), supply) == drawn.end()) continue;
        const std::vector<int> voltages =
            DEV_VOLTAGE_INFO::get_valid_voltages_of_power_supply(device.get_power_supply_info(), supply);
        if (voltages.size() > 1) return "";
        single.push_back(
            supply_name(supply) +
            (voltages.empty() ? " at no voltage" : " at its one voltage, " + std::to_string(voltages.front()) + " mV"));
    }
    const std::string sets = "it sets " + (set_names.empty() ? std::string("no supply") : joined(set_names));
    if (single.empty())
        return sets + (set_names.empty() ? "" : ", which " + atom.get_string_hpath() + " does not draw");
    return sets + ", and " + atom.get_string_hpath() + " draws " + joined(single);
}

}  // namespace

void host_warn_voltage_assignments_without_effect(const HOST_DESIGN& design, const DEV_DEVICE& device) {
    std::map<const HDB_INSTANCE_NAME*, const CDB_ATOM_NODE*> atoms;
    // Keyed by the name object's address, so the lookup below relies on an assignment's target
    // being the same object that find_path returns. If two atoms share a key, the first is kept.
    for (const CDB_ATOM_NODE* atom : design.atoms)
        atoms.emplace(HDB_INSTANCE_NAME::find_path(atom->get_string_hpath()), atom);
    for (const HDB_ASSIGNMENT& assignment : acf_manager_assignments(ACF_MANAGER::get())) {
        const ACF_VARIABLE_INFO* info = acf_find_variable(assignment.get_variable());
        // A global assignment is skipped because it has no single target atom whose supplies could
        // be compared.
        if (info == nullptr || !info->voltage || assignment.is_global()) continue;
        auto atom = atoms.find(assignment.get_target());
        if (atom == atoms.end()) continue;
        const std::string reason = without_effect(
            cut_hssi_pma_util_supplies_of_voltage_variable(assignment.get_variable()), *atom->second, device);
        if (reason.empty()) continue;
        host_warning(std::string("settings: ") + info->name + " " + assignment.get_value_str() + " on " +
                     atom->second->get_string_hpath() + " has no effect: " + reason);
    }
}
