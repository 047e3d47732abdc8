/*
 * Takes route and place information from the current die's graph and remembers each top block it
 * looks up.
 */
#include "platform/fpp/pcc_dygr_cache.h"

#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dygr/dygr_die_info.h"

namespace {
const DYGR_DIE_INFO* current_dygr_die() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_DIE_INFO* die = device != nullptr ? device->get_die_info() : nullptr;
    return die != nullptr ? die->get_dygr_die_info() : nullptr;
}
}  // namespace

PCC_DYGR_CACHE::PCC_DYGR_CACHE() : PCC_DYGR_CACHE(current_dygr_die()) {}

PCC_DYGR_CACHE::PCC_DYGR_CACHE(const DYGR_DIE_INFO* die) {
    // Both pointers then keep their null defaults, which get_top_block_gid tests before any
    // look-up.
    if (die == nullptr) return;
    m_route_info = die->get_route_info();
    m_place_info = die->get_place_info();
}

DEV_GLOBAL_ID PCC_DYGR_CACHE::get_top_block_gid(DEV_GLOBAL_ID blc_block_gid) const {
    if (m_place_info == nullptr) return DEV_ILLEGAL_GLOBAL_ID;
    // One map access both finds and reserves the entry; only a new one asks the hierarchy. An
    // illegal answer is kept too, so it is not asked for again.
    auto [it, inserted] = m_top_blocks.try_emplace(blc_block_gid, DEV_ILLEGAL_GLOBAL_ID);
    if (inserted) it->second = m_place_info->get_block_hierarchy_info()->get_top_block(blc_block_gid);
    return it->second;
}
