// The 3V I/O sets: the I/O clusters whose output enables one branch of a 3V output-enable block's
// routing reaches form a set, and at most two distinct enable signals of the design may meet in one.
#include "checker/hssi_3v_io_set_rules.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Numbers the device's I/O clusters by the enable routing that reaches them, then holds the
// design's locked I/O cells against those numbers. The cluster-to-number map is built first and
// passed to both later steps: one collects each cell's enable source and locked location, the
// other groups the sources by set number. Findings leave as posted notes, not through the return
// value, and the sets' cluster names follow once if there was any finding.
template <typename T> void append_once(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

const FPP_SYMBOL& enable_in() {
    static const FPP_SYMBOL symbol = FPP_SYMBOL::use("IPORT_OUTPUT_ENABLE");
    return symbol;
}

// Every branch point of an enable block's routing starts one set of the I/O clusters it reaches. Every
// enable block is walked, so later blocks define their sets too.
HSSI_3V_IO_SET_NUMBERS number_device_sets(const FPP_DEVICE& device, const std::vector<FPP_LOCATION*>& enable_blocks) {
    static const FPP_SYMBOL enable_out = FPP_SYMBOL::use("AIB_3VIO_OE_OUT");
    HSSI_3V_IO_SET_NUMBERS set_of;
    int32_t next_set = 1;
    for (const FPP_LOCATION* block : enable_blocks) {
        std::vector<FPP_LOCATION*> reached;
        const std::set<int> visited =
            hssi_find_fanout_locations_of_type(block, "IO_CLUSTER", reached, enable_in(), enable_out);
        for (const int id : visited) {
            const FPP_RR_NODE* node = device.get_rr_node(id);
            // A node with fewer than two fan-outs doesn't split the routing, so it starts no set.
            if (node == nullptr || node->fanout().size() < 2) continue;
            std::vector<FPP_LOCATION*> branch;
            std::set<int> fresh;
            hssi_visit_fanout_rr_node(node, 0, "IO_CLUSTER", enable_in(), branch, fresh);
            bool numbered = false;
            // A cluster keeps the first number it gets, since emplace leaves an existing entry
            // alone. If one branch reaches A and B they get 1; a later one reaching B and C gives
            // only C the number 2; a third reaching A and C adds nothing, so 3 stays free for the
            // next branch.
            for (FPP_LOCATION* cluster : branch) numbered |= set_of.emplace(cluster, next_set).second;
            if (numbered) ++next_set;
        }
    }
    return set_of;
}

}  // namespace

// The design's enabled I/O cells: the enable cell that drives each, and where each is locked in a set.
struct HSSI_3V_IO_SET_RULES::ENABLED_PINS {
    // Holds one source per cell: with several matching links, the last one read stays.
    std::map<const FPP_CELL*, const FPP_CELL*> enable_source;
    std::vector<const FPP_CELL*> enabled;
    // Has entries only for cells whose location belongs to a numbered set, so a lookup here may
    // fail for an enabled cell.
    std::map<const FPP_CELL*, FPP_LOCATION*> locked_at;
};

bool HSSI_3V_IO_SET_RULES::check_3v_io_sets() {
    const FPP_DEVICE* device = m_model.holder() != nullptr ? m_model.holder()->device() : nullptr;
    // Without a device there are no sets to check against, so nothing is posted.
    if (device == nullptr) return true;
    std::vector<FPP_LOCATION*> enable_blocks;
    m_model.collect_device_locations_of_type("AIB_3VIO_OE", enable_blocks);
    const HSSI_3V_IO_SET_NUMBERS set_of = number_device_sets(*device, enable_blocks);
    std::map<int32_t, std::string> set_names;
    for (const auto& [cluster, number] : set_of) set_names[number] += cluster->name() + " ";

    const ENABLED_PINS pins = read_enabled_pins(set_of);
    std::vector<FPP_CELL*> enable_cells;
    m_model.collect_design_cells_of_type("AIB_3VIO_OE", enable_cells);
    bool posted = false;
    if (enable_cells.size() > enable_blocks.size()) {
        // The figure shown is the one compared with: the device's 3V output-enable blocks.
        m_report.post_note(msg_EHSSI_HSSI_3VIO_EXCEED_CAP(static_cast<int>(enable_cells.size()),
                                                          static_cast<int>(enable_blocks.size())));
        posted = true;
    }
    // Called whether or not the capacity note was posted, so one run can report both problems.
    if (report_set_conflicts(set_of, pins)) posted = true;
    if (posted)
        for (const auto& [number, names] : set_names) m_report.post_note(msg_IHSSI_HSSI_3VIO_EQU_LOC(names));
    return true;
}

// Goes through the design's I/O cells that have an enable link and records who drives them and
// where they are locked. A cell without a numbered location still counts as enabled but gets no
// locked_at entry.
HSSI_3V_IO_SET_RULES::ENABLED_PINS HSSI_3V_IO_SET_RULES::read_enabled_pins(const HSSI_3V_IO_SET_NUMBERS& set_of) {
    std::vector<FPP_CELL*> io_cells;
    m_model.collect_design_cells_of_type("IO_CLUSTER", io_cells);
    ENABLED_PINS pins;
    for (const FPP_CELL* cell : io_cells) {
        if (!cell->has_link(enable_in())) continue;
        FPP_LOCATION* location = m_model.locate_constrained_cell(cell);
        for (const FPP_LINK* link : cell->links()) {
            if (!hssi_cell_type_contains(link->src(), "AIB_3VIO_OE")) continue;
            pins.enabled.push_back(cell);
            pins.enable_source[cell] = link->src();
        }
        // A null location is treated like one outside the sets.
        auto numbered = location != nullptr ? set_of.find(location) : set_of.end();
        if (numbered == set_of.end()) continue;
        if (m_model.flags().debug_trace)
            hssi_debug_trace("3V IO Cell %s locked at %s %d", cell->name().c_str(), location->cname(),
                             numbered->second);
        pins.locked_at[cell] = location;
    }
    return pins;
}

// Groups the locked cells by set and posts one note for each set with more than two distinct
// enable sources. It needs the same map that read_enabled_pins used, because set_of.at throws for
// a location the map lacks.
bool HSSI_3V_IO_SET_RULES::report_set_conflicts(const HSSI_3V_IO_SET_NUMBERS& set_of, const ENABLED_PINS& pins) {
    std::map<int32_t, std::vector<const FPP_CELL*>> set_sources;
    std::map<int32_t, std::vector<const FPP_CELL*>> set_cells;
    for (const FPP_CELL* cell : pins.enabled) {
        auto locked = pins.locked_at.find(cell);
        if (locked == pins.locked_at.end()) continue;
        const int32_t number = set_of.at(locked->second);
        // Repeated sources count once: four cells in a set driven by e1, e1, e2 and e3 give three
        // sources, which is over the limit of two.
        append_once(set_sources[number], pins.enable_source.at(cell));
        append_once(set_cells[number], cell);
    }
    bool posted = false;
    for (const auto& [number, sources] : set_sources) {
        if (sources.size() <= 2) continue;
        std::set<const FPP_CELL*> met;
        std::string cell_names;
        std::string location_names;
        for (const FPP_CELL* cell : set_cells[number]) {
            // Names only the first cell met for each source, so those four cells yield three cell
            // names and their three locations, matching the count in the note.
            if (!met.insert(pins.enable_source.at(cell)).second) continue;
            cell_names += cell->name() + " ";
            location_names += pins.locked_at.at(cell)->name() + " ";
        }
        m_report.post_note(
            msg_EHSSI_HSSI_3VIO_LOC_CONFLICT(cell_names, static_cast<int>(sources.size()), location_names));
        posted = true;
    }
    return posted;
}
