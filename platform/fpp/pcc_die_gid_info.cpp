/*
 * Answers the name and position of a global id from the die, with fallbacks when there is no die
 * or graph.
 */
#include "platform/fpp/pcc_die_gid_info.h"

#include "platform/dev/dev_die_info.h"
#include "platform/dygr/dygr_die_info.h"

std::string PCC_DIE_GID_INFO::name_of(DEV_GLOBAL_ID gid) const {
    // Without a die, gid 42 is simply named "42".
    return m_die_info != nullptr ? m_die_info->get_name(gid) : std::to_string(gid);
}

PCC_GID_COORDINATES PCC_DIE_GID_INFO::coordinates_of(DEV_GLOBAL_ID gid) const {
    PCC_GID_COORDINATES at;
    const DYGR_DIE_INFO* graph = m_die_info != nullptr ? m_die_info->get_dygr_die_info() : nullptr;
    if (graph == nullptr) return at;
    // Placement blocks are asked first; a routing element leaves z at its default of 0.
    if (const DYGR_PLACE_BLOCK* block = graph->get_place_info()->get_place_block(gid)) {
        at.x = block->get_x();
        at.y = block->get_y();
        at.z = block->get_z();
    } else if (const DYGR_ROUTE_ELEMENT* re = graph->get_route_info()->get_route_element(gid)) {
        at.x = re->get_x();
        at.y = re->get_y();
    }
    return at;
}
