/*
 * Numbers merge groups so that auxiliary cells whose atoms share a location index share a group,
 * and cells without one get a group each. create_design does this in two passes over the same
 * cells, first giving a number to each location and then adding the cells to their groups.
 * post_process_legal_placement regroups the cells by location and traces the power state read from
 * the calibration engines' parameters. A location index of -1 means the atom has no location, and
 * cells without an atom are skipped in both methods.
 */
#include "features/hssi_fpp_merge_pma_aux.h"

#include "device_model/hssi_device_vocabulary.h"
#include "features/hssi_features_process_state.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"

#include <cstddef>

namespace {

// Merge groups below this one are other modules'; the strip's locations count on from it.
constexpr int FIRST_GROUP_BASE = 20;

// The device data's auxiliary element types, in its order: the auxiliary block and its calibration
// engine, those the family has.
std::vector<DEV_ELEMENT_ENUM> pma_aux_elements(const HINF_DEVICE_DATA* data) {
    std::vector<DEV_ELEMENT_ENUM> elements;
    if (data == nullptr) return elements;
    // An element the family lacks comes back as DEV_ELEMENT_NONE and is dropped, so the result
    // holds zero to two types.
    for (const DEV_ELEMENT_ENUM element : {data->get_pma_aux_element(), data->get_pm_uc_element()}) {
        if (element != DEV_ELEMENT_NONE) elements.push_back(element);
    }
    return elements;
}

// The design's cells of the element type, in design order; none when the design is missing.
const std::vector<FPP_CELL*>& cells_of(const FPP_DESIGN* design, DEV_ELEMENT_ENUM element) {
    // The function returns a reference, so the empty result needs static storage to outlive the
    // call.
    static const std::vector<FPP_CELL*> none;
    return design != nullptr ? design->get_cells(PCC_TRANSLATOR::get().element_to_symbol(element)) : none;
}

void trace_placed(std::size_t position, const FPP_CELL* cell, int gid) {
    hssi_debug_trace("No %zu Cell %s is PLACED, GID: %d", position, cell->name(), gid);
}

}  // namespace

HSSI_FPP_MERGE_PMA_AUX::HSSI_FPP_MERGE_PMA_AUX() = default;
HSSI_FPP_MERGE_PMA_AUX::~HSSI_FPP_MERGE_PMA_AUX() = default;

// With two distinct locations the first pass hands out groups 21 and 22. The extra increment
// between the passes takes the counter to 23, and the first unlocated cell then gets 24, so its
// number cannot meet that of a location.
bool HSSI_FPP_MERGE_PMA_AUX::create_design() {
    const std::vector<DEV_ELEMENT_ENUM> elements = pma_aux_elements(device_data());
    FPP_DESIGN* design = fpp_design();
    int counter = FIRST_GROUP_BASE;
    std::map<int, int> group_of_gid;

    // Every location named gets its group first, so the groups of unlocated cells follow them all.
    for (const DEV_ELEMENT_ENUM element : elements) {
        const std::vector<FPP_CELL*>& cells = cells_of(design, element);
        for (std::size_t position = 0; position < cells.size(); ++position) {
            const CDB_ATOM_NODE* atom = atom_of_cell(cells[position]);
            if (atom == nullptr || atom->get_location_index() == -1) continue;
            const int gid = atom->get_location_index();
            trace_placed(position, cells[position], gid);
            // Several cells may name the same location; the first one fixes the number and the
            // later ones find it there.
            if (group_of_gid.count(gid) == 0) group_of_gid[gid] = ++counter;
        }
    }

    ++counter;
    for (const DEV_ELEMENT_ENUM element : elements) {
        const std::vector<FPP_CELL*>& cells = cells_of(design, element);
        for (std::size_t position = 0; position < cells.size(); ++position) {
            FPP_CELL* cell = cells[position];
            const CDB_ATOM_NODE* atom = atom_of_cell(cell);
            if (atom == nullptr) continue;
            const int gid = atom->get_location_index();
            int group = 0;
            if (gid == -1) {
                hssi_debug_trace("No %zu Cell %s is UNPLACED, GID: %d", position, cell->name(), gid);
                // Incremented for each unlocated cell, so that no two of them are merged.
                group = ++counter;
            } else {
                trace_placed(position, cell, gid);
                // The lookup cannot fail, because the first pass entered the location of every
                // cell that reaches this branch.
                group = group_of_gid.at(gid);
            }
            // A missing design gives empty cell lists, so this dereference is not reached without
            // one.
            design->add_cell_to_merge_group(group, cell);
        }
    }
    return true;
}

bool HSSI_FPP_MERGE_PMA_AUX::post_process_legal_placement() {
    // The switch gates this pass alone; create_design forms the merge groups without asking it.
    if (!HSSI_FEATURES_PROCESS_STATE::merge_pma_aux_enabled()) return true;
    m_powered_up_cell_of_gid.clear();
    m_cells_of_gid.clear();

    const HINF_DEVICE_DATA* data = device_data();
    const DEV_ELEMENT_ENUM pm_uc = data != nullptr ? data->get_pm_uc_element() : DEV_ELEMENT_ENUM{};
    bool all_located = true;
    for (const DEV_ELEMENT_ENUM element : pma_aux_elements(data)) {
        const std::vector<FPP_CELL*>& cells = cells_of(fpp_design(), element);
        for (std::size_t position = 0; position < cells.size(); ++position) {
            FPP_CELL* cell = cells[position];
            const CDB_ATOM_NODE* atom = atom_of_cell(cell);
            if (atom == nullptr) continue;
            const int gid = atom->get_location_index();
            if (gid == -1) {
                all_located = false;
                continue;
            }
            trace_placed(position, cell, gid);
            // Indexing creates the list on the first cell of a location, and the push that follows
            // makes it non-empty.
            std::vector<FPP_CELL*>& cells_here = m_cells_of_gid[gid];
            cells_here.push_back(cell);
            const std::size_t count = cells_here.size();
            HSSI_ASSERT(count > 0);
            // The power-down parameter is read from calibration engine cells alone; other
            // auxiliary cells are just recorded by location.
            if (element != pm_uc) continue;
            int powered_down = -1;
            // An engine whose atom yields no value for the parameter counts neither as powered up
            // nor as powered down.
            if (!cga_current_interface()->get_enum_data(atom, HSSI_PARAM_PMA_UC_POWER_DOWN, &powered_down)) continue;
            if (powered_down == 1) {
                hssi_debug_trace("PM_UC %s is Powered Down, GID: %d", cell->name(), gid);
            } else if (powered_down == 0) {
                hssi_debug_trace("PM_UC %s is Powered Up, GID: %d", cell->name(), gid);
                m_powered_up_cell_of_gid.emplace(gid, cell);
            }
        }
    }

    if (all_located) {
        for (const auto& [gid, cells] : m_cells_of_gid) {
            for (FPP_CELL* cell : cells) {
                if (atom_of_cell(cell) == nullptr) continue;
                m_powered_up_cell_of_gid.emplace(gid, cell);
                break;
            }
        }
    }
    m_powered_up_cell_of_gid.clear();
    m_cells_of_gid.clear();
    return true;
}
