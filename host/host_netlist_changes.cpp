#include "host/host_netlist_changes.h"

#include "host/host_log.h"
#include "host/host_ports.h"
#include "platform/amm/amm_atom_mod_utility_testing.h"
#include "platform/dev/dsym.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string driver_text(const AMM_DRIVER& driver) {
    switch (driver.kind) {
    case AMM_DRIVER::OUTPUT:
        return driver.atom + "." + host_port_bit(host_output_port_name(driver.port_type), driver.index);
    case AMM_DRIVER::GND:
        return "ground";
    case AMM_DRIVER::VCC:
        return "VCC";
    case AMM_DRIVER::NONE:
        break;
    }
    return "nothing";
}

std::string why(const AMM_CHANGE& change) {
    switch (change.kind) {
    case AMM_CHANGE_KIND::INSERTED:
        return change.reference.empty() ? "inserted by the fitter" : "inserted for " + change.reference;
    case AMM_CHANGE_KIND::DELETED:
        return change.replaced_by.empty() ? "removed" : "replaced by " + change.replaced_by;
    case AMM_CHANGE_KIND::REWIRED:
        break;
    }
    const std::string input = host_port_bit(host_input_port_name(change.port_type), change.index);
    return input + " now from " + driver_text(change.after) + ", was " + driver_text(change.before);
}

}  // namespace

void host_print_netlist_changes(const AMM_ATOM_MOD_UTILITY& utility, size_t first, const char* phase) {
    const std::vector<AMM_CHANGE>& all = amm_atom_mod_utility_changes(utility);
    const std::vector<AMM_CHANGE> changes(all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())),
                                          all.end());
    if (changes.empty()) {
        host_info(fmt::format("netlist changes after {}: none", phase));
        return;
    }
    int counts[3] = {0, 0, 0};
    size_t name_width = 4;
    size_t type_width = 4;
    std::vector<std::string> types;
    for (const AMM_CHANGE& change : changes) {
        ++counts[static_cast<int>(change.kind)];
        types.push_back(dsym_enum_to_string(change.element, DSYM_STRING_NAME));
        name_width = std::max(name_width, change.atom.size());
        type_width = std::max(type_width, types.back().size());
    }
    // Counted in the summary like every other line of the log.
    host_info(fmt::format("netlist changes after {}: {} inserted, {} deleted, {} rewired", phase,
                          counts[static_cast<int>(AMM_CHANGE_KIND::INSERTED)],
                          counts[static_cast<int>(AMM_CHANGE_KIND::DELETED)],
                          counts[static_cast<int>(AMM_CHANGE_KIND::REWIRED)]));
    const auto row = [&](const std::string& kind, const std::string& name, const std::string& type,
                         const std::string& reason) {
        host_info(fmt::format("  {:<8} {:<{}}  {:<{}}  {}", kind, name, name_width, type, type_width, reason));
    };
    row("change", "name", "type", "why");
    for (size_t i = 0; i < changes.size(); ++i) {
        row(amm_change_kind_name(changes[i].kind), changes[i].atom, types[i], why(changes[i]));
    }
}
