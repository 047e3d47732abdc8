/*
 * Turns the changes recorded by the atom-modification utility into lists of readable items, one
 * list for each kind. A single pass over the record puts insertions and deletions into words at
 * once, but gathers rewirings by input, because an input's final driver is known only at the end.
 * A second loop then words the rewirings that had a net effect.
 */
#include "host/host_netlist_changes.h"

#include "host/host_ports.h"
#include "platform/amm/amm_atom_mod_utility_testing.h"
#include "platform/dev/dsym.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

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
    // Reached for an input that has no driver, since NONE leaves the switch by its break.
    return "nothing";
}

// All four fields count, so two outputs of the same atom are different drivers when their port or
// bit differs.
bool same_driver(const AMM_DRIVER& a, const AMM_DRIVER& b) {
    return std::tie(a.kind, a.atom, a.port_type, a.index) == std::tie(b.kind, b.atom, b.port_type, b.index);
}

// The element's name; an element the part names not by its number.
std::string type_text(DEV_ELEMENT_ENUM element) {
    const std::string name = dsym_enum_to_string(element, DSYM_STRING_NAME);
    return name.empty() ? "element " + std::to_string(static_cast<int>(element)) : name;
}

std::string inserted(const AMM_CHANGE& change) {
    return change.atom + " (" + type_text(change.element) +
           (change.reference.empty() ? "" : ", for " + change.reference) + ")";
}

std::string deleted(const AMM_CHANGE& change) {
    return change.replaced_by.empty() ? change.atom : change.atom + " (replaced by " + change.replaced_by + ")";
}

// An input from the driver it had before the first change to the one it has after the last.
struct REWIRING {
    // Both point into the utility's own record of changes, and are the same for an input rewired
    // once.
    const AMM_CHANGE* first;
    const AMM_CHANGE* last;
};

std::string rewired(const REWIRING& rewiring) {
    const AMM_CHANGE& change = *rewiring.first;
    std::string text = change.atom + "." + host_port_bit(host_input_port_name(change.port_type), change.index) +
                       " from " + driver_text(rewiring.last->after);
    // An input that had no driver before is wired rather than rewired: its former driver says nothing.
    if (change.before.kind != AMM_DRIVER::NONE) text += " (was " + driver_text(change.before) + ")";
    return text;
}

}  // namespace

std::vector<HOST_CHANGES_OF_A_KIND> host_netlist_changes(const AMM_ATOM_MOD_UTILITY& utility, size_t first) {
    const std::vector<AMM_CHANGE>& all = amm_atom_mod_utility_changes(utility);
    HOST_CHANGES_OF_A_KIND inserts{"inserted", "atom", {}};
    HOST_CHANGES_OF_A_KIND deletes{"deleted", "atom", {}};
    HOST_CHANGES_OF_A_KIND rewires{"rewired", "input", {}};
    std::vector<REWIRING> rewirings;
    // Maps an input to its place in `rewirings`. An index stays valid while that vector grows, and
    // the vector keeps the order of each input's first rewiring.
    std::map<std::tuple<std::string, DB_INPUT_PORT_TYPE, uint16_t>, size_t> rewiring_of_input;
    // A `first` beyond the end is cut back to the end and gives no changes.
    for (size_t i = std::min(first, all.size()); i < all.size(); ++i) {
        const AMM_CHANGE& change = all[i];
        switch (change.kind) {
        case AMM_CHANGE_KIND::INSERTED:
            inserts.items.push_back(inserted(change));
            break;
        case AMM_CHANGE_KIND::DELETED:
            deletes.items.push_back(deleted(change));
            break;
        case AMM_CHANGE_KIND::REWIRED: {
            // For a new input, the size is the index its entry is about to get. An input taken
            // from VCC to A and then from A to B ends with VCC as its former driver and B as its
            // present one.
            const auto [found, added] =
                rewiring_of_input.try_emplace({change.atom, change.port_type, change.index}, rewirings.size());
            if (added)
                rewirings.push_back({&change, &change});
            else
                rewirings[found->second].last = &change;
            break;
        }
        }
    }
    for (const REWIRING& rewiring : rewirings) {
        if (!same_driver(rewiring.first->before, rewiring.last->after)) rewires.items.push_back(rewired(rewiring));
    }
    std::vector<HOST_CHANGES_OF_A_KIND> kinds;
    // Moving the lists out is fine, as they are local and not read again.
    for (HOST_CHANGES_OF_A_KIND* kind : {&inserts, &deletes, &rewires}) {
        if (!kind->items.empty()) kinds.push_back(std::move(*kind));
    }
    return kinds;
}
