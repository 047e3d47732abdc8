#include "host/host_flow.h"

#include "host/host_atom_legality.h"
#include "host/host_core_clock_discovery.h"
#include "host/host_design_reader.h"
#include "host/host_load_reach.h"
#include "host/host_location_constraints.h"
#include "host/host_log.h"
#include "host/host_phase_changes.h"
#include "host/host_phase_watch.h"
#include "host/host_ports.h"
#include "host/host_rail_conflicts.h"
#include "host/host_requirement_words.h"
#include "host/host_settings_reader.h"
#include "host/host_word_list.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_pcc_atom_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_place.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/gen/gen_project_dir.h"
#include "platform/msg/msg.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_location_constraints.h"
#include "platform_fixtures/fpp/fpp_output_port_router.h"
#include "platform_fixtures/fpp/fpp_placer.h"
#include "platform_fixtures/synth/synth_vocabulary.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <system_error>

bool HOST_RUN::failed() const {
    if (!error.empty()) return true;
    for (const HOST_PHASE& phase : phases) {
        if (phase.status == HOST_PHASE_STATUS::FAILED) return true;
    }
    return false;
}

namespace {

struct PHASE_STEP {
    const char* name;
    std::function<bool(PCC_MODULE*)> run;
};

// The files of the database directory with their last change, to tell which a phase wrote.
using FILE_STATES = std::map<std::string, std::filesystem::file_time_type>;

FILE_STATES file_states(const std::string& dir) {
    FILE_STATES states;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored)) states[it->path().filename().string()] = it->last_write_time(ignored);
    }
    return states;
}

// `only` (when not empty): the part of the names of the files to report.
void report_written_files(const std::string& dir, const FILE_STATES& before, const std::string& what,
                          const std::string& only = {}) {
    for (const auto& [name, time] : file_states(dir)) {
        const auto earlier = before.find(name);
        if (earlier != before.end() && earlier->second == time) continue;
        if (name.find(only) == std::string::npos) continue;
        std::error_code ignored;
        const std::filesystem::path path =
            std::filesystem::absolute(std::filesystem::path(dir) / name, ignored).lexically_normal();
        host_info("file written to the " + what + ": " + path.string());
    }
}

// The project directory, where the plug-in writes the atom dumps a developer's switch asks for; none when it
// is the database directory, whose files are reported as such. Of its files only the atom dumps are the
// plug-in's: the working directory holds whatever else the user keeps there, a log being written among them.
std::string project_dir_apart_from(const std::string& db_dir) {
    const std::string project_dir = gen_get_project_dir_path();
    std::error_code error;
    return std::filesystem::equivalent(project_dir, db_dir, error) ? std::string() : project_dir;
}

std::string pin_text(const std::string& pin_name) {
    return "pin " + pin_name.substr(pin_name.rfind("PIN_", 0) == 0 ? 4 : 0);
}

class PLACEMENT {
public:
    // `held`: the cells the framework fixed on their assigned locations when the design was built.
    PLACEMENT(PCC_MODULE* module, const HOST_RUN_INPUT& input, HOST_RUN& run, const std::set<const FPP_CELL*>& held)
        : m_module(module), m_input(input), m_run(run), m_held(held) {
        // The plug-in may have inserted and deleted atoms since the design was read: only the
        // netlist's atoms of now are placed and reported, and a pointer to a deleted one is never read.
        for (const CDB_ATOM_NODE* atom : input.design->netlist().nodes(CDB_TRAVERSAL_HIERARCHY)) {
            m_live.push_back(atom);
            m_atoms[static_cast<FPP_PAYLOAD>(atom->get_id())] = atom;
        }
    }

    bool run(HOST_PHASE& phase) {
        FPP_PLACER_CALLBACKS callbacks;
        PCC_MODULE* module = m_module;
        // The framework asks the module only about its own cells.
        callbacks.sort_locations = [module](FPP_CELL* cell, std::vector<FPP_LOCATION*>& candidates) {
            if (cell->module() == module) module->sort_locations(cell, candidates);
        };
        callbacks.can_likely_place = [this, module](FPP_CELL* cell, FPP_LOCATION* location) {
            if (cell->module() != module) return true;
            int data = 0;
            MSG_POST* refusal = nullptr;
            const bool likely = module->can_likely_place(cell, location, nullptr, &data, &refusal);
            // The placer goes on to the next candidate; the first refusal of a cell is kept for the
            // case that no candidate takes it.
            std::unique_ptr<MSG_POST> owned(refusal);
            if (owned && m_refusals.count(cell) == 0) m_refusals[cell] = std::move(owned);
            return likely;
        };
        callbacks.describe = [this](const FPP_CELL* cell) { return describe(cell); };
        callbacks.explain_requirement = host_requirement_words;
        FPP_PLACER placer(module->get_fpp_device(), module->get_fpp_design(), callbacks);
        placer.set_die(module->get_dev_device());
        // What the module placed itself (its floorplan) before the placer runs; cells of the I/O module
        // the host put on their pins (the CLKUSR pad) are not the module's doing.
        for (FPP_CELL* cell : design()->cells()) {
            if (cell->location() == nullptr) continue;
            if (cell->module() == module && m_held.count(cell) == 0) {
                m_module_placed.insert(cell);
            } else {
                // The I/O module's cells on their pins, and the cells held on their assigned blocks, stand there
                // with their clusters, as the host's do.
                m_host_placed.push_back(cell);
            }
        }
        const bool pins_honoured = fix_assigned_cells(placer);
        FPP_PLACER_RESULT result = placer.place();
        unplace_members_of_unplaced_clusters(result);
        post_refusals();
        report_unplaced(result);
        report_rail_conflict(result);
        report_cells();
        const bool pads_honoured = report_pads(result);
        route_rotated_output_ports();
        count_atoms();
        report_repeated_refusals();
        phase.note = std::to_string(m_run.cells_placed) + " of " + std::to_string(m_run.cells) + " cells placed";
        if (!m_unhonoured.empty())
            phase.note += ", " + std::to_string(m_unhonoured.size()) +
                          (m_unhonoured.size() == 1 ? " assignment" : " assignments") + " not honoured";
        return pins_honoured && pads_honoured && result.success();
    }

private:
    FPP_DESIGN* design() const { return m_module->get_fpp_design(); }

    // A pin assignment fixes the cell behind the pad on the pin's block before the placer runs; the
    // placer leaves fixed cells where they are.
    bool fix_assigned_cells(FPP_PLACER& placer) {
        if (m_input.settings == nullptr) return true;
        bool honoured = true;
        for (const HOST_PIN_ASSIGNMENT& assignment : m_input.settings->pins.assignments()) {
            if (assignment.cell_atom == nullptr) {
                hold_pin(placer, assignment);
                continue;
            }
            if (!is_live(assignment.pad) || !is_live(assignment.cell_atom)) {
                host_error("the assignment of " + pin_text(assignment.pin->name) +
                           " cannot be honoured: the plug-in removed its pad or the atom behind it from the netlist");
                honoured = false;
                m_unhonoured.push_back({assignment.pad, nullptr});
                continue;
            }
            const std::string what = "the assignment of " + pin_text(assignment.pin->name) + " to pad " +
                                     assignment.pad->get_instance_name() + " cannot be honoured: ";
            FPP_CELL* cell = design()->cell_with_payload(static_cast<FPP_PAYLOAD>(assignment.cell_atom->get_id()));
            FPP_LOCATION* location =
                m_module->get_fpp_device()->get_location_by_payload(static_cast<FPP_PAYLOAD>(assignment.pin->site));
            bool placed = false;
            if (cell == nullptr) {
                host_error(what + "the module made no cell of " + assignment.cell_atom->get_instance_name());
            } else if (location == nullptr) {
                host_error(what + "the module made no location of the pin's block");
            } else {
                placed = place_assigned(placer, cell, location, what) && place_pad(placer, assignment, what);
            }
            if (!placed) {
                honoured = false;
                m_unhonoured.push_back({assignment.pad, cell});
            }
        }
        return fix_block_assigned_cells(placer) && honoured;
    }

    // A pad the settings put on a pin holds it, whether or not a cell of the module stands behind it: no other
    // pad goes there. The I/O module puts such a pad on its pin before the module builds its design
    // (host_command.cpp); where it has no cell (ZE parts lay out no locations of their pins), the pin's
    // blocks are kept from the placer.
    void hold_pin(FPP_PLACER& placer, const HOST_PIN_ASSIGNMENT& assignment) const {
        if (assignment.off_pin || !is_live(assignment.pad) ||
            design()->cell_with_payload(static_cast<FPP_PAYLOAD>(assignment.pad->get_id())) != nullptr)
            return;
        const std::string holder =
            pin_text(assignment.pin->name) + ", assigned to pad " + assignment.pad->get_instance_name();
        for (DEV_GLOBAL_ID block : {assignment.pin->site, assignment.pin->pad_block}) {
            if (block == DEV_ILLEGAL_GLOBAL_ID) continue;
            const FPP_LOCATION* location =
                m_module->get_fpp_device()->get_location_by_payload(static_cast<FPP_PAYLOAD>(block));
            if (location != nullptr) placer.reserve(location, holder);
        }
    }

    // A cell stands on its pin or block with its cluster: a pad or an assigned member the host put on its
    // location whose cluster then found no location leaves it, and is left unplaced with the cluster.
    void unplace_members_of_unplaced_clusters(FPP_PLACER_RESULT& result) const {
        bool unplaced = false;
        for (FPP_CELL* cell : m_host_placed) {
            const FPP_CELL* cluster = cell->top_ancestor();
            if (cluster == cell || cluster->location() != nullptr) continue;
            cell->unplace();
            result.why_unplaced[cell] = "its cluster " + cluster->name() + " found no location";
            unplaced = true;
        }
        if (!unplaced) return;
        result.unplaced.clear();
        for (FPP_CELL* cell : design()->cells())
            if (cell->location() == nullptr) result.unplaced.push_back(cell);
    }

    // Puts an assigned cell on its location when the placer finds it legal there.
    bool place_assigned(FPP_PLACER& placer, FPP_CELL* cell, FPP_LOCATION* location, const std::string& what) {
        if (!placer.is_legal(cell, location)) {
            const std::string why = why_not_legal(*cell, *location);
            host_error(what + "location " + location->name() + " is not legal for cell " + cell->name() +
                       (why.empty() ? "" : ": " + why));
            return false;
        }
        cell->place(location);
        m_fixed.insert(cell);
        m_host_placed.push_back(cell);
        return true;
    }

    // Why the placer takes the location for illegal for the cell, where the host can say: a rail held at
    // another voltage, a region the module confined the cell (or its cluster) to, another cell there.
    std::string why_not_legal(const FPP_CELL& cell, const FPP_LOCATION& location) const {
        const std::string rail = host_rail_conflict_at(rail_view(), cell, location);
        if (!rail.empty()) return rail;
        const FPP_REGION_CONSTRAINT* region = fpp_effective_region(&cell);
        if (region != nullptr && !region->allows(&location) && region->location() == nullptr) {
            const FPP_CELL* holder = &cell;
            while (holder->parent() != nullptr && &holder->region_constraint() != region) holder = holder->parent();
            return "it lies outside the region constraint " + region->box().describe() + " of " +
                   (holder == &cell ? std::string("the cell") : "its cluster " + holder->name()) +
                   (holder->module() == m_module ? ", which the module set before placement" : "");
        }
        for (const FPP_CELL* other : location.get_cells())
            if (other != &cell) return "cell " + other->name() + " stands there (" + describe(other) + ")";
        return "";
    }

    HOST_RAIL_VIEW rail_view() const {
        return {m_module->get_fpp_device(), design(), m_module->get_dev_device(),
                [this](const FPP_CELL* cell) { return describe(cell); }};
    }

    // The pad itself stands on the pin as well, whatever wires lead to it from the cell behind it. (The log
    // names the pin at that cell, so the pad's own line does not say "assigned".)
    bool place_pad(FPP_PLACER& placer, const HOST_PIN_ASSIGNMENT& assignment, const std::string& what) {
        FPP_CELL* pad = design()->cell_with_payload(static_cast<FPP_PAYLOAD>(assignment.pad->get_id()));
        FPP_LOCATION* location =
            m_module->get_fpp_device()->get_location_by_payload(static_cast<FPP_PAYLOAD>(assignment.pin->pad_block));
        if (pad == nullptr || location == nullptr || pad->location() == location) return true;
        if (pad->location() != nullptr || !placer.is_legal(pad, location)) {
            host_error(what + "location " + location->name() + " is not legal for cell " + pad->name());
            return false;
        }
        pad->place(location);
        m_host_placed.push_back(pad);
        return true;
    }

    // A block assignment fixes the atom's cell on the block the same way; a cell the module's floorplan
    // placed before must stand there already.
    bool fix_block_assigned_cells(FPP_PLACER& placer) {
        bool honoured = true;
        for (const HOST_BLOCK_ASSIGNMENT& assignment : m_input.settings->blocks.assignments()) {
            if (!is_live(assignment.atom)) {
                host_error("the assignment of " + assignment.location +
                           " cannot be honoured: the plug-in removed its atom from the netlist");
                honoured = false;
                m_unhonoured.push_back({nullptr, nullptr});
                continue;
            }
            const std::string what = "the assignment of " + assignment.location + " to " +
                                     assignment.atom->get_instance_name() + " cannot be honoured: ";
            FPP_CELL* cell = design()->cell_with_payload(static_cast<FPP_PAYLOAD>(assignment.atom->get_id()));
            FPP_LOCATION* location =
                m_module->get_fpp_device()->get_location_by_payload(static_cast<FPP_PAYLOAD>(assignment.block));
            bool placed = false;
            const std::string apart = cell != nullptr && location != nullptr ? apart_from_cluster(cell, location) : "";
            if (cell == nullptr) {
                host_error(what + "the module made no cell of it");
            } else if (location == nullptr) {
                host_error(what + "the module made no location of the block");
            } else if (!apart.empty()) {
                host_error(what + apart);
                // The constraint goes: the placer places the cell with its cluster, and the error stays the one.
                if (cell->location() == location) cell->unplace();
                cell->set_region_constraint(FPP_REGION_CONSTRAINT());
            } else if (cell->location() != nullptr) {
                if (cell->location() != location) {
                    host_error(what + "the module placed its cell at " + cell->location()->name());
                } else {
                    m_fixed.insert(cell);
                    placed = true;
                }
            } else {
                placed = place_assigned(placer, cell, location, what);
                // The constraint the error names goes: the placer places the cell, and the error stays the one.
                if (!placed) cell->set_region_constraint(FPP_REGION_CONSTRAINT());
            }
            if (!placed) {
                honoured = false;
                m_unhonoured.push_back({nullptr, cell});
            }
        }
        return honoured;
    }

    // A member assigned a block stands in its cluster: why no location of the cluster's type holds both the
    // block and a member fixed already (a pin's cell), and what to change; "" when one does.
    std::string apart_from_cluster(const FPP_CELL* cell, const FPP_LOCATION* location) const {
        const FPP_CELL* cluster = cell->top_ancestor();
        if (cluster == cell) return "";
        const FPP_LOCATION* wanted = location->ancestor(cluster->type());
        for (const FPP_CELL* member : cluster->get_descendants(FPP_SYMBOL::NULL_VALUE)) {
            if (member == cell || m_fixed.count(member) == 0) continue;
            const FPP_LOCATION* home = member->location()->ancestor(cluster->type());
            if (home == nullptr || home == wanted) continue;
            std::string block;
            for (const FPP_LOCATION* each : home->get_descendants(cell->type())) block = each->name();
            const HOST_PIN* pin = pin_of(member->location());
            const HOST_PIN* other_pin = nullptr;
            for (const FPP_LOCATION* each :
                 wanted != nullptr ? wanted->get_descendants(member->type()) : std::vector<FPP_LOCATION*>{})
                other_pin = pin_of(each);
            std::string text = "its cluster " + cluster->name() + " goes to " + home->name() + " with cell " +
                               member->name() + " (" + placed_how(member) + "), and " + location->name() + " lies " +
                               (wanted != nullptr ? "in " + wanted->name() : "outside it") + "; to place it, assign " +
                               cell->name() + " " + (block.empty() ? "a block of " + home->name() : block);
            if (pin != nullptr && other_pin != nullptr)
                text += ", or put the pad of " + pin_text(pin->name) + " on " + pin_text(other_pin->name);
            return text;
        }
        return "";
    }

    // The fitter shows why the module refused a cell that found no location at all. The module refuses
    // the cells of one rule with one message: it is shown the first time, and counted after.
    void post_refusals() {
        for (const FPP_CELL* cell : design()->cells()) {
            const auto found = m_refusals.find(cell);
            if (cell->location() != nullptr || found == m_refusals.end()) continue;
            const auto* msg = dynamic_cast<const MSG_BASE*>(found->second.get());
            if (msg == nullptr || msg->is_null()) {
                found->second->post();
                continue;
            }
            const std::string shown =
                MSG_SINK::lines(MSG_RECORD{msg->post_type(), msg->id(), 0, msg->text(), {}, msg_base_source(*msg)})
                    .front();
            auto repeated = std::find_if(m_posted_refusals.begin(), m_posted_refusals.end(),
                                         [&shown](const auto& posted) { return posted.first == shown; });
            if (repeated == m_posted_refusals.end()) {
                found->second->post();
                m_posted_refusals.emplace_back(shown, 1);
            } else {
                ++repeated->second;
            }
        }
        m_refusals.clear();
    }

    // At the placement's end, how often each refusal shown once was posted.
    void report_repeated_refusals() const {
        for (const auto& [shown, times] : m_posted_refusals) {
            if (times == 1) continue;
            const size_t id_end = shown.find("): ");
            host_info("the message above, " + shown.substr(0, id_end + 1) + ", was posted " + std::to_string(times) +
                      " times");
        }
    }

    const HOST_PIN* pin_of(const FPP_LOCATION* location) const {
        if (m_input.pins == nullptr || location == nullptr || location->payload() < 0) return nullptr;
        return m_input.pins->at_site(static_cast<DEV_GLOBAL_ID>(location->payload()));
    }

    // The pin a location assignment gave the cell, which need not be the first pin of its block (a ZE
    // divider also takes an HVIO pin); else the block's pin.
    const HOST_PIN* assigned_pin_of(const FPP_CELL* cell, const HOST_PIN* block_pin) const {
        if (block_pin == nullptr || m_input.settings == nullptr || m_fixed.count(cell) == 0) return block_pin;
        for (const HOST_PIN_ASSIGNMENT& assignment : m_input.settings->pins.assignments())
            if (assignment.cell_atom != nullptr && assignment.cell_atom == atom_of(cell)) return assignment.pin;
        return block_pin;
    }

    // The pin whose pad stands on the location; null when none.
    const HOST_PIN* pin_of_pad_block(const FPP_LOCATION* location) const {
        if (m_input.pins == nullptr || location == nullptr) return nullptr;
        for (const HOST_PIN& pin : m_input.pins->pins())
            if (pin.pad_block != DEV_ILLEGAL_GLOBAL_ID &&
                static_cast<FPP_PAYLOAD>(pin.pad_block) == location->payload())
                return &pin;
        return nullptr;
    }

    bool is_live(const CDB_ATOM_NODE* atom) const {
        return atom == nullptr || std::find(m_live.begin(), m_live.end(), atom) != m_live.end();
    }

    const CDB_ATOM_NODE* atom_of(const FPP_CELL* cell) const {
        const auto found = m_atoms.find(cell->payload());
        return found == m_atoms.end() ? nullptr : found->second;
    }

    // One error for the first link without a route (its cells stood where they stand before the placer
    // ran: no placement of the others mends it), else for the first cell the placer could not place, with
    // what stopped it; the other links and cells it then gave up follow, and the cells it left unplaced as
    // well are one line.
    void report_unplaced(const FPP_PLACER_RESULT& result) const {
        if (result.success()) return;
        if (!result.unrouted.empty()) host_error(result.unrouted.front().second);
        for (size_t i = 1; i < result.unrouted.size(); ++i) host_info(result.unrouted[i].second);
        if (result.unplaced.empty()) return;
        const FPP_CELL* first = result.first_unplaced != nullptr ? result.first_unplaced : result.unplaced.front();
        std::string why = result.first_unplaced != nullptr ? ": " + result.first_why : std::string();
        std::vector<HOST_LOADS_BEYOND_REACH> beyond;
        if (m_input.device != nullptr) beyond = host_loads_beyond_reach(m_live, *m_input.device);
        // The line beneath says that no placement links a driver with all its loads: when the cell holds one
        // of them, no change of the location assignments places it either.
        const size_t advice = why.rfind("; to place it, change the location assignments");
        if (advice != std::string::npos && holds_any(first, beyond))
            why = why.substr(0, advice) + "; no location assignment places it (below)";
        const std::string text = first->location() != nullptr
                                     ? "no legal location for the members of " + cell_text_holding(first) +
                                           ", fixed at " + first->location()->name() + why
                                     : "no legal location for " + cell_text_holding(first) + why;
        // After a link without a route, and for a cell whose assignment was not honoured (placed where the
        // placer finds room, or not at all), the error above is the one to mend, and this follows from it.
        if (!result.unrouted.empty()) {
            host_info(cell_text_holding(first) +
                      (first->location() != nullptr
                           ? ", fixed at " + first->location()->name() + ", found no place for its members either"
                           : " found no location either") +
                      why);
        } else if (holds_unhonoured(first)) {
            host_info("with the assignment above not honoured, " + text);
        } else {
            host_error(text);
        }
        for (const HOST_LOADS_BEYOND_REACH& line : beyond) host_info(line.line);
        // The cells the placer then gave up for a cause of their own: the first error is the one to mend first,
        // and these may need mending as well.
        for (const FPP_CELL* other : result.also_unplaced) {
            const auto other_why = result.why_unplaced.find(other);
            if (other_why == result.why_unplaced.end()) continue;
            host_info(cell_text(other) +
                      (other->location() != nullptr
                           ? ", fixed at " + other->location()->name() + ", found no place for its members either: "
                           : " found no location either: ") +
                      other_why->second);
        }
        std::vector<std::string> rest;
        for (const FPP_CELL* cell : result.unplaced)
            if (cell != first) rest.push_back(cell->name());
        if (rest.empty()) return;
        std::string line =
            std::to_string(rest.size()) + (rest.size() == 1 ? " more cell" : " more cells") + " left unplaced: ";
        for (size_t i = 0; i < rest.size() && i < 3; ++i) line += (i > 0 ? ", " : "") + rest[i];
        host_info(line + (rest.size() > 3 ? ", ..." : ""));
    }

    // Whether the cell, its cluster or a member of either is the cell of an assignment not honoured.
    bool holds_unhonoured(const FPP_CELL* cell) const {
        const FPP_CELL* top = cell->top_ancestor();
        for (const UNHONOURED& unhonoured : m_unhonoured) {
            if (unhonoured.cell == nullptr) continue;
            if (unhonoured.cell == top || unhonoured.cell->top_ancestor() == top) return true;
        }
        return false;
    }

    // Whether the cell or a member of it holds an atom of one of the lines.
    bool holds_any(const FPP_CELL* cell, const std::vector<HOST_LOADS_BEYOND_REACH>& lines) const {
        std::vector<const FPP_CELL*> cells = {cell};
        for (const FPP_CELL* member : cell->get_descendants(FPP_SYMBOL::NULL_VALUE)) cells.push_back(member);
        for (const FPP_CELL* held : cells) {
            const CDB_ATOM_NODE* atom = atom_of(held);
            for (const HOST_LOADS_BEYOND_REACH& line : lines)
                if (atom != nullptr && std::find(line.atoms.begin(), line.atoms.end(), atom) != line.atoms.end())
                    return true;
        }
        return false;
    }

    // Beneath the placer's error, the rails that hold the voltage its cell needs at others.
    void report_rail_conflict(const FPP_PLACER_RESULT& result) const {
        if (result.unplaced.empty()) return;
        const FPP_CELL* first = result.first_unplaced != nullptr ? result.first_unplaced : result.unplaced.front();
        const std::string rail = host_rail_conflict_of(rail_view(), *first);
        if (!rail.empty()) host_info(rail);
    }

    static std::string cell_text(const FPP_CELL* cell) {
        return std::string("cell ") + cell->cname() + " (" + cell->type().cname() + ")";
    }

    // The design atoms a cell of none holds (a cluster's), as "a, b and c"; "" for an atom's cell or a cell
    // that holds none.
    std::string atoms_held(const FPP_CELL* cell) const {
        if (atom_of(cell) != nullptr) return "";
        std::vector<std::string> names;
        for (const FPP_CELL* member : cell->get_descendants(FPP_SYMBOL::NULL_VALUE)) {
            if (const CDB_ATOM_NODE* atom = atom_of(member)) names.push_back(atom->get_instance_name());
        }
        return host_word_list(names);
    }

    // A cell as an error names it: a cluster with the design atoms it holds, which the user knows.
    std::string cell_text_holding(const FPP_CELL* cell) const {
        const std::string held = atoms_held(cell);
        if (held.empty()) return cell_text(cell);
        return std::string("cell ") + cell->cname() + " (" + cell->type().cname() + ", holding " + held + ")";
    }

    // How a placed cell came to stand where it stands, as the placer's errors say it beside the cell, and
    // what a cluster holds.
    std::string describe(const FPP_CELL* cell) const {
        const std::string held = atoms_held(cell);
        const std::string how = placed_how(cell);
        return held.empty() ? how : how + "; holding " + held;
    }

    std::string placed_how(const FPP_CELL* cell) const {
        if (m_fixed.count(cell) != 0) {
            const HOST_PIN* pin = pin_of(cell->location());
            return pin != nullptr ? pin_text(pin->name) + ", assigned" : "assigned";
        }
        if (m_module_placed.count(cell) != 0) return "placed by the module before placement";
        const FPP_CELL* top = cell->top_ancestor();
        if (top != cell && m_module_placed.count(top) != 0)
            return "in cluster " + top->name() + ", which the module placed before placement";
        for (const FPP_CELL* member : top->get_descendants(FPP_SYMBOL::NULL_VALUE)) {
            const HOST_PIN* pin = m_fixed.count(member) != 0 ? pin_of(member->location()) : nullptr;
            if (pin != nullptr && member != cell)
                return "in the cluster of cell " + member->name() + " on " + pin_text(pin->name) + ", assigned";
        }
        return "the placer's choice";
    }

    void report_cells() {
        m_run.cells = static_cast<int>(design()->cells().size());
        m_run.cells_placed = 0;
        for (const FPP_CELL* cell : design()->cells()) {
            const std::string name = cell_text(cell);
            const bool io = cell->module() != m_module;
            const bool own = !io && atom_of(cell) == nullptr;
            m_run.module_cells += own ? 1 : 0;
            m_run.io_cells += io ? 1 : 0;
            if (cell->location() == nullptr) continue;
            ++m_run.cells_placed;
            std::string where = cell->location()->name();
            if (const HOST_PIN* pin = assigned_pin_of(cell, pin_of(cell->location()))) {
                where += " (" + pin_text(pin->name) + (m_fixed.count(cell) != 0 ? ", assigned" : "") + ")";
            } else if (m_fixed.count(cell) != 0) {
                where += " (assigned)";
            }
            std::string note;
            if (io) {
                note = atom_of(cell) == nullptr ? ": the I/O module's cluster of a transceiver pin"
                                                : ": a cell of the I/O module";
            } else if (own) {
                note = cell->type() == FPP_SYMBOL::use("HSSI_PLD_INTERFACE")
                           ? ": no atom of the design but the module's core-interface cell, where every link "
                             "between a transceiver port and the core fabric ends"
                           : ": no atom of the design; the module added it";
            }
            if (m_module_placed.count(cell) != 0) where += " by the module before placement";
            const FPP_REGION_CONSTRAINT& region = cell->region_constraint();
            if (region.constrained() && region.location() == nullptr)
                where += " (region " + region.box().describe() + ")";
            host_info(name + " placed at " + where + shoreline_text(cell) + note);
        }
    }

    // The shoreline a ZE quad's reset sequencer was given (once, though every design-model run adds it
    // again); the cells' other requirements (supplies, merge groups) are not shown.
    static std::string shoreline_text(const FPP_CELL* cell) {
        for (const FPP_REQUIREMENT& requirement : cell->get_requirements()) {
            const std::string name = requirement.name().cname();
            if (name.rfind("XCVR_SHORELINE_", 0) == 0) return " (requires " + name + ")";
        }
        return "";
    }

    // The router may take a net from another port of an interchangeable group than the netlist names;
    // the module's output-port rotators then move it in the netlist after placement.
    void route_rotated_output_ports() {
        for (const FPP_OUTPUT_PORT_ROUTE& route : fpp_route_rotated_output_ports(m_input.design->netlist())) {
            const auto port = [](const PCC_OUTPUT_PORT& p) {
                return host_port_bit(host_output_port_name(p.first), p.second);
            };
            host_info("routed " + route.atom->get_instance_name() + "." + port(route.from) + " (" +
                      std::to_string(route.loads) + (route.loads == 1 ? " load" : " loads") + ") from " +
                      port(route.to) + ", a port of the same rotation group");
        }
    }

    // Where each pad of the design ends up: at the pin of the cell behind it. False when the placer put
    // an assigned pad's cell elsewhere than on its pin.
    bool report_pads(const FPP_PLACER_RESULT& result) {
        bool honoured = true;
        for (const CDB_ATOM_NODE* pad : m_live) {
            if (pad->get_element_enum() != synth::IO_PAD) continue;
            const HOST_PIN_ASSIGNMENT* assignment =
                m_input.settings != nullptr ? m_input.settings->pins.of_pad(pad) : nullptr;
            const FPP_CELL* pad_cell = design()->cell_with_payload(static_cast<FPP_PAYLOAD>(pad->get_id()));
            if (assignment != nullptr && pad_cell != nullptr && pad_cell->location() == nullptr) {
                const auto why = result.why_unplaced.find(pad_cell);
                host_info("pad " + pad->get_instance_name() + ": no pin (assigned to " +
                          pin_text(assignment->pin->name) + ", but left unplaced" +
                          (why != result.why_unplaced.end() ? ": " + why->second : std::string()) + ")");
                continue;
            }
            if (assignment != nullptr && pad_cell != nullptr && pad_cell->location() != nullptr &&
                pad_cell->location()->payload() != static_cast<FPP_PAYLOAD>(assignment->pin->pad_block)) {
                const HOST_PIN* pin = pin_of_pad_block(pad_cell->location());
                const std::string block = pad_cell->location()->name();
                honoured = false;
                const bool said = std::any_of(m_unhonoured.begin(), m_unhonoured.end(),
                                              [pad](const UNHONOURED& u) { return u.pad == pad; });
                if (said) {
                    host_info("pad " + pad->get_instance_name() + " on " +
                              (pin != nullptr ? pin_text(pin->name) : block) +
                              " (the placer's choice: its assignment to " + pin_text(assignment->pin->name) +
                              " was not honoured, above)");
                    continue;
                }
                host_error("the assignment of " + pin_text(assignment->pin->name) + " to pad " +
                           pad->get_instance_name() + " is not honoured: the placer put the pad on " +
                           (pin != nullptr ? pin_text(pin->name) + " (" + block + ")" : block));
                m_unhonoured.push_back({pad, pad_cell});
                continue;
            }
            if (assignment != nullptr && assignment->off_pin) {
                host_info("pad " + pad->get_instance_name() + ": no pin (the I/O module does not place it on " +
                          pin_text(assignment->pin->name) + ", which takes the pad of an input or output pin)");
                continue;
            }
            if (assignment != nullptr) {
                const std::string cell =
                    assignment->cell_atom != nullptr ? ", cell " + assignment->cell_atom->get_instance_name() : "";
                host_info("pad " + pad->get_instance_name() + " on " + pin_text(assignment->pin->name) +
                          " (location assignment" + cell + ")");
                continue;
            }
            std::string line = "pad " + pad->get_instance_name() + ": no pin (no placed transceiver cell behind it)";
            for (const CDB_ATOM_NODE* atom : host_atoms_behind_pad(pad)) {
                const FPP_CELL* cell = design()->cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id()));
                const HOST_PIN* pin = cell != nullptr ? pin_of(cell->location()) : nullptr;
                if (pin != nullptr) {
                    const FPP_CELL* top = cell->top_ancestor();
                    line = "pad " + pad->get_instance_name() + " on " + pin_text(pin->name) +
                           (m_module_placed.count(top) != 0
                                ? " (with cell " + cell->name() + " in cluster " + top->name() +
                                      ", which the module placed before placement)"
                                : " (the placer's choice for cell " + cell->name() + ")");
                    break;
                }
            }
            host_info(line);
        }
        return honoured;
    }

    void count_atoms() {
        // The pins' atoms are in cells of the I/O module, not of the transceiver module.
        std::set<FPP_PAYLOAD> payloads;
        for (const FPP_CELL* cell : design()->cells())
            if (cell->module() == m_module) payloads.insert(cell->payload());
        for (const CDB_ATOM_NODE* atom : m_live) {
            if (payloads.count(static_cast<FPP_PAYLOAD>(atom->get_id())) != 0) {
                ++m_run.atoms_in_cells;
            } else {
                ++m_run.atoms_without_cell[dsym_enum_to_string(atom->get_element_enum(), DSYM_STRING_NAME)];
            }
        }
        m_run.counted = true;
    }

    PCC_MODULE* m_module;
    const HOST_RUN_INPUT& m_input;
    HOST_RUN& m_run;
    const std::set<const FPP_CELL*>& m_held;
    std::set<const FPP_CELL*> m_fixed;
    std::vector<FPP_CELL*> m_host_placed;  // the pads and assigned cells the host placed before the placer ran
    std::map<const FPP_CELL*, std::unique_ptr<MSG_POST>> m_refusals;
    std::vector<std::pair<std::string, int>> m_posted_refusals;  // a refusal's first line, times posted
    std::set<const FPP_CELL*> m_module_placed;
    // The assignments not honoured, each with its pad (pin assignments) and the cell it would have fixed
    // (either may be null): an error said so, and what the placer then does with them follows from it.
    struct UNHONOURED {
        const CDB_ATOM_NODE* pad;
        const FPP_CELL* cell;
    };
    std::vector<UNHONOURED> m_unhonoured;
    std::vector<const CDB_ATOM_NODE*> m_live;             // the netlist's atoms when the placement runs
    std::map<FPP_PAYLOAD, const CDB_ATOM_NODE*> m_atoms;  // the same by cell payload
};

// The module's phases in the framework's order; the placement between them is the fitter's own.
const std::vector<PHASE_STEP>& module_phases() {
    static const std::vector<PHASE_STEP> steps = {
        {"create_device", [](PCC_MODULE* m) { return m->create_device(); }},
        {"alter_device", [](PCC_MODULE* m) { return m->alter_device(); }},
        {"netlist_read_assignments", [](PCC_MODULE* m) { return m->netlist_read_assignments(); }},
        {"netlist_legalize_without_design", [](PCC_MODULE* m) { return m->netlist_legalize_without_design(); }},
        {"create_design", [](PCC_MODULE* m) { return m->create_design(); }},
        {"alter_design", [](PCC_MODULE* m) { return m->alter_design(); }},
        {"pre_placement_legality_checks", [](PCC_MODULE* m) { return m->pre_placement_legality_checks(); }},
        {"add_optional_constraints", [](PCC_MODULE* m) { return m->add_optional_constraints(); }},
        {"placement", nullptr},
        {"modify_placement", [](PCC_MODULE* m) { return m->modify_placement(); }},
        {"post_process_legal_placement", [](PCC_MODULE* m) { return m->post_process_legal_placement(); }},
        {"post_placement_annotation_op", [](PCC_MODULE* m) { return m->post_placement_annotation_op(); }},
        {"post_placement_convergence_operations",
         [](PCC_MODULE* m) { return m->post_placement_convergence_operations(); }},
        {"cleanup_design", [](PCC_MODULE* m) { return m->cleanup_design(); }},
        {"cleanup_device", [](PCC_MODULE* m) { return m->cleanup_device(); }},
    };
    return steps;
}

// The fitter judges the design's atoms before the periphery placement; an illegal one stops the
// compilation there, as a design error does. Returns whether the compilation goes on.
bool check_atom_legality(const HOST_RUN_INPUT& input, const FPP_DESIGN& fpp_design, HOST_RUN& run) {
    HOST_PHASE legality;
    legality.name = "atom_legality_check";
    host_info("phase " + legality.name);
    const HOST_PHASE_CHANGES before_legality(fpp_design, input.settings);
    legality.status =
        host_check_atom_legality(input.design->netlist(), legality) ? HOST_PHASE_STATUS::OK : HOST_PHASE_STATUS::FAILED;
    before_legality.report(legality.name, legality.status);
    run.phases.push_back(legality);
    return legality.status != HOST_PHASE_STATUS::FAILED;
}

// What the fitter runs on the placed design after the module's post-placement phases (each a phase of its
// own, skipped once the compilation stopped, also by the failure of an earlier one).
void run_after_placement(const HOST_RUN_INPUT& input, FPP_DESIGN& fpp_design, bool stopped, HOST_RUN& run) {
    for (const HOST_RUN_INPUT::AFTER_PLACEMENT& step : input.after_placement) {
        HOST_PHASE extra;
        extra.name = step.name;
        if (!stopped) {
            host_info("phase " + extra.name);
            const HOST_PHASE_WATCH watch(extra.name);
            const HOST_PHASE_CHANGES before_extra(fpp_design, input.settings);
            const bool ok = step.run(fpp_design, extra);
            watch.report(ok);
            extra.status = ok ? HOST_PHASE_STATUS::OK : HOST_PHASE_STATUS::FAILED;
            before_extra.report(extra.name, extra.status);
            stopped = !ok;
        }
        run.phases.push_back(extra);
    }
}

// Once the module has built its design, the framework holds the user's location assignments on their
// cells; the blocks the pins' cells will take are the pins'.
std::set<const FPP_CELL*> hold_assigned_locations(PCC_MODULE& module, const HOST_RUN_INPUT& input) {
    const PFLOW_LOCATION_CONSTRAINTS* constraints = PFLOW_ENV::get()->location_constraints();
    if (constraints == nullptr) return {};
    std::set<DEV_GLOBAL_ID> pin_blocks;
    if (input.settings != nullptr) {
        for (const HOST_PIN_ASSIGNMENT& assignment : input.settings->pins.assignments()) {
            if (assignment.off_pin) continue;
            pin_blocks.insert(assignment.pin->site);
            pin_blocks.insert(assignment.pin->pad_block);
        }
    }
    return host_hold_constrained_cells(module, *constraints, pin_blocks);
}

}  // namespace

HOST_RUN host_run_module(const HOST_RUN_INPUT& input) {
    HOST_RUN run;
    // The placer's model outlives the module, which the framework deletes first.
    FPP_DEVICE fpp_device;
    FPP_DESIGN fpp_design;
    if (input.periphery) input.periphery(fpp_device);
    // The die names and places the device's blocks; the netlist answers for the design's atoms.
    PCC_DIE_GID_INFO gid_info(input.device->get_die_info());
    CDB_PCC_ATOM_INFO atom_info(PFLOW_ENV::get()->netlist());
    // The I/O module's share of the placer's design: its cells stand for the pins' atoms.
    PCC_MODULE io_module;
    pcc_module_set_fpp_design(io_module, &fpp_design);
    pcc_module_set_atom_info(io_module, &atom_info);
    std::unique_ptr<PCC_MODULE> module(input.factory(input.family));
    if (!module) {
        run.error = "the plug-in has no placement module for family " + std::to_string(input.family);
        return run;
    }
    pcc_module_set_fpp_device(*module, &fpp_device);
    pcc_module_set_fpp_design(*module, &fpp_design);
    pcc_module_set_dev_device(*module, input.device);
    pcc_module_set_chip_db_entry(*module, PFLOW_ENV::get()->chip_db_entry());
    pcc_module_set_gid_info(*module, &gid_info);
    pcc_module_set_atom_info(*module, &atom_info);
    run.module_name = module->name();

    bool stopped = !check_atom_legality(input, fpp_design, run);
    std::set<const FPP_CELL*> held;  // the cells fixed on their assigned locations
    bool design_created = false;
    bool device_created = false;
    for (const PHASE_STEP& step : module_phases()) {
        HOST_PHASE phase;
        phase.name = step.name;
        const std::string name = step.name;
        // After a failure only the clean-up of what was created runs.
        const bool cleanup = name == "cleanup_design" || name == "cleanup_device";
        if (name == "cleanup_design") run_after_placement(input, fpp_design, stopped, run);
        const bool runs =
            !stopped || (name == "cleanup_design" && design_created) || (name == "cleanup_device" && device_created);
        if (runs) {
            // The I/O module builds its design first, on the netlist the transceiver module legalized.
            if (name == "create_design" && input.io_design) input.io_design(io_module);
            host_info("phase " + name);
            const HOST_PHASE_WATCH watch(name);
            const FILE_STATES files_before = file_states(input.db_dir);
            const std::string project_dir = project_dir_apart_from(input.db_dir);
            const FILE_STATES project_files_before = project_dir.empty() ? FILE_STATES{} : file_states(project_dir);
            const HOST_PHASE_CHANGES before(fpp_design, input.settings);
            bool ok = step.run ? step.run(module.get()) : PLACEMENT(module.get(), input, run, held).run(phase);
            // The framework's share of building the design: the cells carry the user's location assignments.
            if (name == "create_design" && ok) held = hold_assigned_locations(*module, input);
            report_written_files(input.db_dir, files_before, "database directory");
            if (!project_dir.empty())
                report_written_files(project_dir, project_files_before, "project directory", ".atom_dump");
            phase.status = ok ? HOST_PHASE_STATUS::OK : HOST_PHASE_STATUS::FAILED;
            // The constraints are optional: without them the placer places unconstrained.
            if (!ok && name == "add_optional_constraints") {
                phase.status = HOST_PHASE_STATUS::DECLINED;
                phase.note = "no constraints added";
                ok = true;
            }
            watch.report(ok);
            // The placement reports each cell it placed; the module's phases, what the module changed.
            before.report(name, phase.status, step.run != nullptr);
            // The core-clock module's promotion pass runs on the legalized netlist, before the design is built.
            if (name == "netlist_legalize_without_design" && ok)
                host_report_core_clock_discoveries(input.design->netlist());
            if (input.after_phase) input.after_phase(name);
            if (name == "create_device") device_created = true;
            if (name == "create_design") design_created = true;
            if (!ok && !cleanup) stopped = true;
        }
        run.phases.push_back(phase);
    }
    if (run.cells == 0) run.cells = static_cast<int>(fpp_design.cells().size());
    module.reset();
    return run;
}
