/*
 * Expresses the assignment of reset sequencers to shorelines as placer resources and requirements.
 * create_device groups the KORA blocks by x, numbers the groups and puts each group's numbered
 * resource on its quad locations. create_design looks up the number of each sequencer's assigned x
 * and requires that resource on the cells of its atoms. The assignment in between reads the
 * shoreline table and fills the sequencer table, so the order is create_device,
 * netlist_legalize_without_design, create_design.
 */
#include "features/hssi_fpp_reset_sequencer_legality.h"

#include "device_model/hssi_device_info.h"
#include "features/hssi_reset_sequencer_detail.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/dev/dsym.h"
#include "platform/dygr/dygr_place_block.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_symbol.h"
#include "platform/gen/gen_profile.h"
#include "platform/vsym/vsym.h"

#include <string>

FPP_SYMBOL hssi_shoreline_symbol(int n) { return FPP_SYMBOL::use(("XCVR_SHORELINE_" + std::to_string(n)).c_str()); }

DEV_ELEMENT_ENUM hssi_ze_kora_s_element() {
    return dsym_symbol_to_enum<DEV_ELEMENT_ENUM>(VSYM::use("ZE_KORA_S", VSYM_NAMESPACE_DEV_ELEMENT)).get();
}

HSSI_FPP_RESET_SEQUENCER_LEGALITY::HSSI_FPP_RESET_SEQUENCER_LEGALITY() = default;
HSSI_FPP_RESET_SEQUENCER_LEGALITY::~HSSI_FPP_RESET_SEQUENCER_LEGALITY() = default;

bool HSSI_FPP_RESET_SEQUENCER_LEGALITY::create_device() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_RESET_SEQUENCER_LEGALITY::create_device");
    m_shorelines.clear();
    int counter = 0;
    const DEV_ELEMENT_ENUM kora = hssi_ze_kora_s_element();
    const DYGR_PLACE_INFO* place_info = device_info() != nullptr ? device_info()->get_place_info() : nullptr;
    if (place_info == nullptr) return true;
    for (DEV_GLOBAL_ID gid : place_info->get_place_block_gids(kora)) {
        const int x = place_info->get_place_block(gid)->get_x();
        // Numbers follow the first appearance of an x, whether or not the placer has its quads.
        if (m_shoreline_index.count(x) == 0) m_shoreline_index[x] = counter++;
        FPP_LOCATION* location = fpp_device() != nullptr ? fpp_device()->get_location_by_payload(gid) : nullptr;
        if (location == nullptr) continue;
        m_shorelines[x].m_quad_locations.insert(location);
        const FPP_SYMBOL symbol = hssi_shoreline_symbol(m_shoreline_index[x]);
        location->add_resource(FPP_RESOURCE::create_simple(symbol, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0), true);
        hssi_reset_sequencer_trace("    Added %s resource to %s", symbol.cname(), location->cname());
    }
    // The quad count is final only after the walk. m_x repeats the key so that the copies sorted
    // during the assignment can be traced back to this table.
    for (auto& [x, shoreline] : m_shorelines) {
        shoreline.m_x = x;
        shoreline.m_num_quads = static_cast<int>(shoreline.m_quad_locations.size());
        shoreline.m_occupied = false;
    }
    return true;
}

bool HSSI_FPP_RESET_SEQUENCER_LEGALITY::create_design() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_RESET_SEQUENCER_LEGALITY::create_design");
    for (const auto& [name, sequencer] : m_sequencers) {
        // A sequencer without a shoreline has x -1, which is not in the index, so its cells get no
        // requirement.
        auto index = m_shoreline_index.find(sequencer.m_shoreline_x);
        if (index == m_shoreline_index.end()) continue;
        const FPP_SYMBOL symbol = hssi_shoreline_symbol(index->second);
        // The atom's own x plays no part: atoms without a user-located pin must follow their
        // sequencer's shoreline too.
        for (const auto& [atom, x] : sequencer.m_kora_atoms) {
            FPP_CELL* cell = fpp_design() != nullptr ? fpp_design()->cell_with_payload(atom->get_id()) : nullptr;
            if (cell == nullptr) continue;
            cell->add_requirement(FPP_REQUIREMENT(symbol, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0));
            hssi_reset_sequencer_trace("    Added %s requirement to instance %s", symbol.cname(),
                                       atom->get_string_hpath());
        }
    }
    return true;
}
