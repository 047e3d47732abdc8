/*
 * Takes a snapshot of the placer's design, the atoms' parameters, the length of the netlist-change
 * record and the chip database's voltages, and compares it later with the live models to tell what
 * a phase changed. The object must therefore be built before the phase runs; since() then has the
 * snapshot's comparison methods collect the differences by kind, and report() prints them to the
 * log. The snapshot is not updated by a comparison, so a second call measures from the same start.
 * The design and the settings are held by pointer and must outlive the object.
 */
#include "host/host_phase_changes.h"

#include "host/host_design_reader.h"
#include "host/host_flow.h"
#include "host/host_log.h"
#include "host/host_netlist_changes.h"
#include "host/host_settings_reader.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/amm/amm_atom_mod_utility_testing.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cdb/cdb_chip_db_entry_testing.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_location.h"
#include "platform/pflow/pflow_env.h"

#include <cstdint>
#include <map>
#include <type_traits>
#include <utility>

namespace {

// How many names a line shows; the count tells how many more there are.
constexpr size_t NAMES_SHOWN = 3;

// The location is kept as a pointer and later compared by address, while the region is a copy,
// because the phase may rewrite the cell's own constraint.
struct CELL_STATE {
    const FPP_LOCATION* location = nullptr;
    FPP_REGION_CONSTRAINT region;
};

// The name counts too: the same box under another region name is a change.
bool same_region(const FPP_REGION_CONSTRAINT& a, const FPP_REGION_CONSTRAINT& b) {
    return a.constrained() == b.constrained() && a.location() == b.location() && a.box() == b.box() &&
           a.name() == b.name();
}

// A fixed location takes precedence over the box. A region named R gives "in region R (<box>)", a
// nameless one "in <box>".
std::string region_text(const FPP_REGION_CONSTRAINT& region) {
    if (!region.constrained()) return "unconstrained";
    if (region.location() != nullptr) return "at " + region.location()->name();
    const std::string box = region.box().describe();
    return region.name().empty() ? "in " + box : "in region " + region.name() + " (" + box + ")";
}

// The written() template picks among these overloads by a table's value type, so a table with a
// new value type needs an overload that fits it.
std::string value_text(const std::string& value) { return "\"" + value + "\""; }
std::string value_text(int value) { return std::to_string(value); }
std::string value_text(long long value) { return std::to_string(value); }
std::string value_text(uint64_t value) { return std::to_string(value); }
// Without this overload a bool would be promoted to int and print as 1 or 0.
std::string value_text(bool value) { return value ? "true" : "false"; }
std::string value_text(const BIG_TIME& value) { return value.to_string(TIME_UNIT_PS, 3); }
// A bit vector that fits a number as the number (a data rate in bits per second, for example).
std::string value_text(const VTL_BIT_VECTOR& value) {
    // 64 bits is the most a uint64_t holds, so a vector of 65 bits or more is written as text.
    return value.size() <= 64 ? std::to_string(value.to_u64()) : value.to_text();
}

// The parameters of one table whose value the phase set or changed ("<id> = <value>"), or removed.
template <typename KEY, typename VALUE>
void written(const std::map<KEY, VALUE>& before, const std::map<KEY, VALUE>& after, std::vector<std::string>& out) {
    // The choice is made at compile time because std::to_string does not compile for a string key.
    const auto key_text = [](const KEY& key) {
        if constexpr (std::is_same_v<KEY, std::string>) {
            return key;
        } else {
            // By the design file's name where it has one.
            const std::string name = host_parameter_name(key);
            return name.empty() ? std::to_string(key) : name;
        }
    };
    // Catches both new and changed entries: with {a=1, b=2} before and {a=1, b=3, c=4} after, it
    // adds "b = 3" and "c = 4" and passes over a.
    for (const auto& [key, value] : after) {
        const auto earlier = before.find(key);
        if (earlier == before.end() || !(earlier->second == value))
            out.push_back(key_text(key) + " = " + value_text(value));
    }
    // A removed key is missing from the later table, so it takes a second pass over the earlier
    // one.
    for (const auto& [key, value] : before) {
        if (after.count(key) == 0) out.push_back(key_text(key) + " removed");
    }
}

// Each table is compared on its own, in this fixed order; a key that moved from one table to
// another shows up as set in the one and removed in the other.
std::vector<std::string> written(const CDB_ATOM_PARAMETERS& before, const CDB_ATOM_PARAMETERS& after) {
    std::vector<std::string> out;
    written(before.strings, after.strings, out);
    written(before.enums, after.enums, out);
    written(before.ints, after.ints, out);
    written(before.bools, after.bools, out);
    written(before.times, after.times, out);
    written(before.bit_vectors, after.bit_vectors, out);
    written(before.named_enums, after.named_enums, out);
    written(before.named_uints, after.named_uints, out);
    return out;
}

std::string voltage_text(int mv) { return mv == 0 ? "off" : std::to_string(mv) + " mV"; }

// The chip database's region voltages in the order of the summary: by region, then supply.
std::map<std::pair<int, int>, int> region_voltages_of(const CDB_CHIP_DB_ENTRY& chip_db) {
    // The chip database's key has the supply first and the region second; the pair is swapped here
    // so that the map sorts by region, and voltages_chosen() reads it back in that order.
    std::map<std::pair<int, int>, int> voltages;
    for (const auto& [key, mv] : cdb_chip_db_entry_region_voltages(chip_db))
        voltages[{static_cast<int>(key.second), static_cast<int>(key.first)}] = mv;
    return voltages;
}

}  // namespace

struct HOST_PHASE_CHANGES::STATE {
    const FPP_DESIGN* design = nullptr;
    const HOST_SETTINGS* settings = nullptr;
    // The comparisons walk the design's present cells and only look up their addresses here, so a
    // cell that is gone is neither read nor reported.
    std::map<const FPP_CELL*, CELL_STATE> cells;
    std::map<uint32_t, CDB_ATOM_PARAMETERS> parameters;  // by atom id: an atom the phase deleted is never read
    size_t netlist_changes = 0;
    std::map<std::pair<int, int>, int> region_voltages;  // mV by region and supply
    std::map<int, int> pin_voltages;                     // DEV_VOLTAGE_ENUM by pin

    // The netlist, the utility and the chip database may each be absent, which leaves their part
    // of the snapshot empty or zero. If the chip database appears only during the phase, all its
    // region voltages then count as chosen.
    explicit STATE(const FPP_DESIGN& design_, const HOST_SETTINGS* settings_) : design(&design_), settings(settings_) {
        for (const FPP_CELL* cell : design->cells()) cells[cell] = {cell->location(), cell->region_constraint()};
        const PFLOW_ENV* env = PFLOW_ENV::get();
        if (const CDB_ATOM_NETLIST* netlist = env->netlist()) {
            for (const CDB_ATOM_NODE* atom : netlist->nodes(CDB_TRAVERSAL_HIERARCHY))
                parameters[atom->get_id()] = atom->parameters();
        }
        // The record's length is enough here: since() passes it to host_netlist_changes as the
        // point where the phase began.
        if (const AMM_ATOM_MOD_UTILITY* utility = env->atom_mod_utility())
            netlist_changes = amm_atom_mod_utility_changes(*utility).size();
        if (const CDB_CHIP_DB_ENTRY* chip_db = env->chip_db_entry()) {
            region_voltages = region_voltages_of(*chip_db);
            pin_voltages = cdb_chip_db_entry_pin_voltages(*chip_db);
        }
    }

    // Whether the cell stands where a pin or block assignment of the user puts its atom.
    bool assigned(const FPP_CELL* cell) const {
        if (settings == nullptr || cell->location() == nullptr) return false;
        // A location's payload is compared as a site id, with the site of an assigned pin or with
        // an assigned block.
        const FPP_PAYLOAD site = cell->location()->payload();
        // The atom test comes first in the condition, so the pin is read only for an assignment
        // that has an atom.
        for (const HOST_PIN_ASSIGNMENT& assignment : settings->pins.assignments()) {
            // By id: the plug-in may have deleted the assignment's atom by now.
            if (assignment.cell_atom != nullptr &&
                static_cast<FPP_PAYLOAD>(assignment.cell_atom_id) == cell->payload() &&
                static_cast<FPP_PAYLOAD>(assignment.pin->site) == site)
                return true;
        }
        for (const HOST_BLOCK_ASSIGNMENT& assignment : settings->blocks.assignments()) {
            if (assignment.atom != nullptr && static_cast<FPP_PAYLOAD>(assignment.atom_id) == cell->payload() &&
                static_cast<FPP_PAYLOAD>(assignment.block) == site)
                return true;
        }
        return false;
    }

    // The cells now placed somewhere else than before, or unplaced.
    void cells_moved(HOST_CHANGES_OF_A_KIND& placed, HOST_CHANGES_OF_A_KIND& unplaced) const {
        for (const FPP_CELL* cell : design->cells()) {
            const auto earlier = cells.find(cell);
            // A cell that the snapshot does not have counts as unplaced before: it is reported if
            // it has a location now and skipped if it has none.
            const FPP_LOCATION* before = earlier != cells.end() ? earlier->second.location : nullptr;
            if (cell->location() == before) continue;
            // The two locations differ and the present one is null, so `before` cannot be null
            // here and its name can be read.
            if (cell->location() == nullptr) {
                unplaced.items.push_back(cell->name() + " (was at " + before->name() + ")");
            } else {
                placed.items.push_back(cell->name() + " at " + cell->location()->name() +
                                       (assigned(cell) ? " (assigned)" : ""));
            }
        }
    }

    void regions_set(HOST_CHANGES_OF_A_KIND& constrained, HOST_CHANGES_OF_A_KIND& freed) const {
        for (const FPP_CELL* cell : design->cells()) {
            const auto earlier = cells.find(cell);
            // A cell new since the snapshot is compared with a default-constructed constraint.
            const FPP_REGION_CONSTRAINT before =
                earlier != cells.end() ? earlier->second.region : FPP_REGION_CONSTRAINT();
            const FPP_REGION_CONSTRAINT& after = cell->region_constraint();
            if (same_region(before, after)) continue;
            // A cell that went from one region to another is listed once, as constrained, with the
            // new region only; the old region is shown just for a freed cell.
            if (after.constrained())
                constrained.items.push_back(cell->name() + " " + region_text(after));
            else
                freed.items.push_back(cell->name() + " (was " + region_text(before) + ")");
        }
    }

    // Atoms of before the phase whose parameters it wrote: the parameters of an atom it inserted are
    // part of the insertion.
    void parameters_written(HOST_CHANGES_OF_A_KIND& kind) const {
        const CDB_ATOM_NETLIST* netlist = PFLOW_ENV::get()->netlist();
        if (netlist == nullptr) return;
        for (const CDB_ATOM_NODE* atom : netlist->nodes(CDB_TRAVERSAL_HIERARCHY)) {
            const auto earlier = parameters.find(atom->get_id());
            if (earlier == parameters.end()) continue;
            const std::vector<std::string> changed = written(earlier->second, atom->parameters());
            if (changed.empty()) continue;
            // The item holds all the changes of one atom, so the line counts atoms and not
            // parameters: two changes give "<atom> (a = 1, b removed)".
            std::string item = atom->get_instance_name() + " (";
            for (size_t i = 0; i < changed.size(); ++i) item += (i == 0 ? "" : ", ") + changed[i];
            kind.items.push_back(item + ")");
        }
    }

    void voltages_chosen(HOST_CHANGES_OF_A_KIND& regions, HOST_CHANGES_OF_A_KIND& pins) const {
        const CDB_CHIP_DB_ENTRY* chip_db = PFLOW_ENV::get()->chip_db_entry();
        if (chip_db == nullptr) return;
        // Only voltages the chip database holds now are compared, so an entry that disappeared is
        // not reported. A region and supply without an earlier entry is reported even at 0 mV, as
        // "off".
        for (const auto& [key, mv] : region_voltages_of(*chip_db)) {
            const auto earlier = region_voltages.find(key);
            if (earlier != region_voltages.end() && earlier->second == mv) continue;
            regions.items.push_back(
                DEV_ENUM_TRANSLATOR<DEV_POWER_REGION_ENUM>::to_string(static_cast<DEV_POWER_REGION_ENUM>(key.first)) +
                " " +
                DEV_ENUM_TRANSLATOR<DEV_POWER_SUPPLY_ENUM>::to_string(static_cast<DEV_POWER_SUPPLY_ENUM>(key.second)) +
                " " + voltage_text(mv));
        }
        // The package is needed only for the pins' names; without a device or package, or with a
        // pin number outside the package's range, the text falls back to "pin <number>".
        const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
        const DEV_PKG_INFO* pkg = device != nullptr ? device->get_pkg_info() : nullptr;
        for (const auto& [pin, voltage] : cdb_chip_db_entry_pin_voltages(*chip_db)) {
            const auto earlier = pin_voltages.find(pin);
            // Unlike a region, a pin without an earlier entry counts as 0: a new entry of 0 is
            // skipped, while a pin that went from a nonzero value to 0 is reported as "unset".
            if ((earlier != pin_voltages.end() ? earlier->second : 0) == voltage) continue;
            const std::string name = pkg != nullptr && pin >= 0 && pin < pkg->get_number_of_pins()
                                         ? pkg->get_pin_string_data(pin, DEV_PIN_STRING_DATA_ENUM{0})
                                         : "pin " + std::to_string(pin);
            const std::string value =
                voltage == 0
                    ? "unset"
                    : voltage_text(DEV_VOLTAGE_INFO::voltage_enum_to_mv(static_cast<DEV_VOLTAGE_ENUM>(voltage)));
            pins.items.push_back(name + " " + value);
        }
    }
};

// Five placed cells give "placed 5 cells: a, b, c, ..." and one gives "placed 1 cell: a". The
// plural just adds an "s", so a kind's noun has to be one that takes it.
std::string host_change_line(const HOST_CHANGES_OF_A_KIND& kind) {
    const size_t count = kind.items.size();
    std::string line = kind.verb + " " + std::to_string(count) + " " + kind.noun + (count == 1 ? "" : "s") + ":";
    for (size_t i = 0; i < count && i < NAMES_SHOWN; ++i) line += (i == 0 ? " " : ", ") + kind.items[i];
    if (count > NAMES_SHOWN) line += ", ...";
    return line;
}

HOST_PHASE_CHANGES::HOST_PHASE_CHANGES(const FPP_DESIGN& design, const HOST_SETTINGS* settings)
    : m_before(std::make_unique<STATE>(design, settings)) {}

// Defined here because the unique_ptr needs the complete STATE to delete it, and the header only
// declares that type.
HOST_PHASE_CHANGES::~HOST_PHASE_CHANGES() = default;

std::vector<HOST_CHANGES_OF_A_KIND> HOST_PHASE_CHANGES::since(bool cells) const {
    std::vector<HOST_CHANGES_OF_A_KIND> kinds;
    HOST_CHANGES_OF_A_KIND placed{"placed", "cell", {}};
    HOST_CHANGES_OF_A_KIND unplaced{"unplaced", "cell", {}};
    // When the locations do not count, both kinds stay empty and drop out below.
    if (cells) m_before->cells_moved(placed, unplaced);
    HOST_CHANGES_OF_A_KIND constrained{"constrained", "cell", {}};
    HOST_CHANGES_OF_A_KIND freed{"freed", "cell", {}};
    m_before->regions_set(constrained, freed);
    HOST_CHANGES_OF_A_KIND parameters{"wrote parameters of", "atom", {}};
    m_before->parameters_written(parameters);
    HOST_CHANGES_OF_A_KIND voltages{"chose", "voltage", {}};
    HOST_CHANGES_OF_A_KIND pin_voltages{"chose", "pin voltage", {}};
    m_before->voltages_chosen(voltages, pin_voltages);
    // The order of the kinds is the order of the log lines: cells and regions first, then the
    // netlist changes, then parameters and voltages.
    for (HOST_CHANGES_OF_A_KIND* kind : {&placed, &unplaced, &constrained, &freed}) {
        if (!kind->items.empty()) kinds.push_back(std::move(*kind));
    }
    // The utility is fetched again from the environment; if there was none at the snapshot, the
    // starting point is 0.
    if (const AMM_ATOM_MOD_UTILITY* utility = PFLOW_ENV::get()->atom_mod_utility()) {
        for (HOST_CHANGES_OF_A_KIND& kind : host_netlist_changes(*utility, m_before->netlist_changes))
            kinds.push_back(std::move(kind));
    }
    for (HOST_CHANGES_OF_A_KIND* kind : {&parameters, &voltages, &pin_voltages}) {
        if (!kind->items.empty()) kinds.push_back(std::move(*kind));
    }
    return kinds;
}

void HOST_PHASE_CHANGES::report(const std::string& phase, HOST_PHASE_STATUS status, bool cells) const {
    const std::vector<HOST_CHANGES_OF_A_KIND> kinds = since(cells);
    // A status other than FAILED or DECLINED reads as "ok".
    const char* result = status == HOST_PHASE_STATUS::FAILED     ? "FAILED"
                         : status == HOST_PHASE_STATUS::DECLINED ? "declined"
                                                                 : "ok";
    if (kinds.empty()) {
        // A failed phase says whether it left anything behind; where the placer placed the cells, the
        // cells that found no location say it.
        if (status == HOST_PHASE_STATUS::FAILED && cells) host_info("after " + phase + " (FAILED): nothing changed");
        return;
    }
    // A phase that declined or failed gets the full block as well if it changed something, so what
    // it left behind can be seen.
    host_info("after " + phase + " (" + result + "):");
    for (const HOST_CHANGES_OF_A_KIND& kind : kinds) host_info("  " + host_change_line(kind));
}
