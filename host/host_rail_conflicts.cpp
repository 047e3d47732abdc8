#include "host/host_rail_conflicts.h"
#include "host/host_word_list.h"

#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The type of the power-supply feature's rail locations.
constexpr const char* RAIL_TYPE = "HSSI_POWER_REGION";
// The package's net data: the net's base name (the name of its first rail location) and its rows (tile,
// supply name, ...).
constexpr auto NET_BASE_NAME = static_cast<DEV_PKG_NET_STRING_DATA_ENUM>(0);
constexpr auto NET_ROWS = static_cast<DEV_PKG_NET_2D_STRING_DATA_ENUM>(0);
// Names listed in full before "..." takes over.
constexpr size_t NAMES_SHOWN = 3;

const char* const RULE = "one rail runs every block it feeds at one voltage (assign them one, or pin one on a tile of "
                         "another rail)";

// The location and its ancestors, where the placer looks for the resources a cell requires.
std::vector<const FPP_LOCATION*> with_ancestors(const FPP_LOCATION* location) {
    std::vector<const FPP_LOCATION*> found;
    std::vector<const FPP_LOCATION*> todo = {location};
    std::set<const FPP_LOCATION*> seen;
    while (!todo.empty()) {
        const FPP_LOCATION* at = todo.back();
        todo.pop_back();
        if (at == nullptr || !seen.insert(at).second) continue;
        found.push_back(at);
        todo.insert(todo.end(), at->parents().begin(), at->parents().end());
    }
    return found;
}

bool holds(const FPP_LOCATION* location, const FPP_RESOURCE* resource) {
    for (const FPP_LOCATION* at : with_ancestors(location)) {
        const std::vector<FPP_RESOURCE*> resources = at->resources();
        if (std::find(resources.begin(), resources.end(), resource) != resources.end()) return true;
    }
    return false;
}

// "a", "a and b", "a, b and c", "N tiles (a, b, c, ...)"-style lists: `one` and `many` name the things.
std::string listed(const std::vector<std::string>& names, const std::string& one, const std::string& many) {
    if (names.size() == 1) return one + " " + names.front();
    if (names.size() > NAMES_SHOWN) {
        std::string text = std::to_string(names.size()) + " " + many + " (";
        for (size_t i = 0; i < NAMES_SHOWN; ++i) text += names[i] + ", ";
        return text + "...)";
    }
    return many + " " + host_word_list(names);
}

// "1030 mV", "1030 or 1120 mV"; a value that is no voltage by its symbol's name.
std::string voltages_text(const std::vector<FPP_VAL>& values) {
    std::vector<std::string> parts;
    bool all_mv = true;
    for (const FPP_VAL& value : values) {
        const int mv = DEV_VOLTAGE_INFO::voltage_enum_to_mv(dstr_get_dev_voltage_enum_by_string(value.cname()));
        all_mv = all_mv && mv >= 0;
        parts.push_back(mv >= 0 ? std::to_string(mv) : std::string(value.cname()));
    }
    const std::string text = host_word_list(parts, " or ", " or ");
    return all_mv && !parts.empty() ? text + " mV" : text;
}

class RAILS {
public:
    explicit RAILS(const HOST_RAIL_VIEW& view) : m_view(view) {}

    // The rail location that holds the resource; null when no rail does.
    const FPP_LOCATION* rail_of(const FPP_RESOURCE* resource) const {
        const FPP_SYMBOL type = FPP_SYMBOL::lookup(RAIL_TYPE);
        if (type.is_null()) return nullptr;
        for (const FPP_LOCATION* rail : m_view.device->get_locations(type)) {
            const std::vector<FPP_RESOURCE*> resources = rail->resources();
            if (std::find(resources.begin(), resources.end(), resource) != resources.end()) return rail;
        }
        return nullptr;
    }

    // The voltages still open on the resource to a requirement of `count`.
    static std::vector<FPP_VAL> open_values(const FPP_RESOURCE& resource, int count) {
        std::vector<FPP_VAL> open;
        for (const FPP_VAL& value : resource.values())
            if (resource.value_count(value) >= count) open.push_back(value);
        return open;
    }

    // "rail VCCR_GXB_L, which feeds tiles y4430c_L0 and y4430c_L1, runs at 1030 mV for cell rx_buf_a at
    // E3374_73 (pin rx_serial_ch0, assigned)"; "" when no placed cell holds the rail.
    std::string held_rail_text(const FPP_LOCATION& rail, const FPP_RESOURCE& resource, int count,
                               const FPP_CELL* except) const {
        std::vector<std::string> holders;
        for (const FPP_CELL* cell : m_view.design->cells()) {
            if (cell == except || cell->location() == nullptr || !draws(*cell, resource.name())) continue;
            if (!holds(cell->location(), &resource)) continue;
            std::string text = cell->name() + " at " + cell->location()->name();
            const std::string how = m_view.describe ? m_view.describe(cell) : std::string();
            holders.push_back(how.empty() ? text : text + " (" + how + ")");
        }
        if (holders.empty()) return "";
        const std::vector<std::string> tiles = tiles_of(rail, resource.name().cname());
        return "rail " + rail.name() + (tiles.empty() ? "" : ", which feeds " + listed(tiles, "tile", "tiles") + ",") +
               " runs at " + voltages_text(open_values(resource, count)) + " for " + listed(holders, "cell", "cells");
    }

    // The cell that asks for the supply's voltage: the cell itself, or for a cluster its first member
    // that draws the supply and holds no member of its own.
    static const FPP_CELL& drawing_cell(const FPP_CELL& cell, FPP_SYMBOL supply) {
        for (const FPP_CELL* member : cell.get_descendants(FPP_SYMBOL::NULL_VALUE))
            if (member->children().empty() && member->requirement(supply) != nullptr) return *member;
        return cell;
    }

private:
    // A cell draws the supply itself: it has the requirement and no member that has it (a cluster's
    // requirement is its members').
    static bool draws(const FPP_CELL& cell, FPP_SYMBOL supply) {
        if (cell.requirement(supply) == nullptr) return false;
        return std::none_of(cell.children().begin(), cell.children().end(),
                            [supply](const FPP_CELL* child) { return child->requirement(supply) != nullptr; });
    }

    // The tiles the package's net of the rail feeds with the supply, in the net's order.
    std::vector<std::string> tiles_of(const FPP_LOCATION& rail, const std::string& supply) const {
        std::vector<std::string> tiles;
        const DEV_PKG_INFO* pkg = m_view.die != nullptr ? m_view.die->get_pkg_info() : nullptr;
        if (pkg == nullptr) return tiles;
        for (const std::string& net : pkg->get_list_of_pkg_net_names()) {
            if (pkg->get_pkg_net_string_data(net, NET_BASE_NAME) != rail.name()) continue;
            for (const std::vector<std::string>& row : pkg->get_pkg_net_2d_string_data(net, NET_ROWS)) {
                if (row.size() < 2 || row[1] != supply) continue;
                if (std::find(tiles.begin(), tiles.end(), row[0]) == tiles.end()) tiles.push_back(row[0]);
            }
        }
        return tiles;
    }

    const HOST_RAIL_VIEW& m_view;
};

}  // namespace

std::string host_rail_conflict_at(const HOST_RAIL_VIEW& view, const FPP_CELL& cell, const FPP_LOCATION& location) {
    if (view.device == nullptr || view.design == nullptr) return "";
    const RAILS rails(view);
    for (const FPP_REQUIREMENT& requirement : cell.get_requirements()) {
        for (const FPP_LOCATION* at : with_ancestors(&location)) {
            const FPP_RESOURCE* resource = at->resource(requirement.name());
            if (resource == nullptr || !resource->is_multivalue() || resource->can_meet(requirement)) continue;
            const FPP_LOCATION* rail = rails.rail_of(resource);
            if (rail == nullptr) continue;
            const std::string held = rails.held_rail_text(*rail, *resource, requirement.count(), &cell);
            if (held.empty()) continue;
            return "it needs " + std::string(requirement.name().cname()) + " at " +
                   voltages_text(requirement.values()) + ", and " + held + "; " + RULE;
        }
    }
    return "";
}

std::string host_rail_conflict_of(const HOST_RAIL_VIEW& view, const FPP_CELL& cell) {
    if (view.device == nullptr || view.design == nullptr) return "";
    const RAILS rails(view);
    const FPP_SYMBOL type = FPP_SYMBOL::lookup(RAIL_TYPE);
    if (type.is_null()) return "";
    for (const FPP_REQUIREMENT& requirement : cell.get_requirements()) {
        std::vector<std::string> held;
        bool every_rail_refuses = true;
        for (const FPP_LOCATION* rail : view.device->get_locations(type)) {
            const FPP_RESOURCE* resource = rail->resource(requirement.name());
            if (resource == nullptr || !resource->is_multivalue()) continue;
            if (resource->can_meet(requirement)) {
                every_rail_refuses = false;
                break;
            }
            const std::string text = rails.held_rail_text(*rail, *resource, requirement.count(), &cell);
            if (!text.empty()) held.push_back(text);
        }
        if (!every_rail_refuses || held.empty()) continue;
        const FPP_CELL& drawing = RAILS::drawing_cell(cell, requirement.name());
        std::string text = "no rail of " + std::string(requirement.name().cname()) + " takes the " +
                           voltages_text(requirement.values()) + " that cell " + drawing.name() +
                           (&drawing != &cell ? " (in cluster " + cell.name() + ")" : "") + " needs: ";
        for (size_t i = 0; i < held.size(); ++i) text += (i == 0 ? "" : "; ") + held[i];
        return text + "; " + RULE;
    }
    return "";
}
