/*
 * Finds a port's routing id by going from the current device through its die to the block's
 * physical implementation, then translating candidate port bits back into placer symbols until a
 * name fits. A missing link on the way gives the no-id value.
 */
#include "family_features/zide_dc_find_port_gid.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dygr/dygr_blk_physical_implementation.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/fpp/pcc_translator.h"

#include <string>

namespace {

// Callers must compare with this value before using the result as an id.
constexpr uint32_t NO_GID = 0xFFFFFFFFu;

}  // namespace

uint32_t zide_dc_find_port_gid(uint32_t block_id, FPP_SYMBOL port) {
    const std::string pattern = port.is_null() ? std::string() : port.cname();
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_DIE_INFO* die_info = device != nullptr ? device->get_die_info() : nullptr;
    const DYGR_DIE_INFO* dygr = die_info != nullptr ? die_info->get_dygr_die_info() : nullptr;
    if (dygr == nullptr) return NO_GID;
    const DYGR_PLACE_INFO* place_info = dygr->get_place_info();
    const DYGR_ROUTE_INFO* route_info = dygr->get_route_info();
    const DYGR_PLACE_BLOCK* block = place_info->get_place_block(block_id);
    if (block == nullptr) return NO_GID;
    const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation = block->get_physical_implementation();
    if (implementation == nullptr) return NO_GID;

    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    for (const DYGR_BLK_PORT_INFO* info : implementation->get_port_infos_with_valid_gids_range()) {
        // Ports that match no WYSIWYG port or have no element are left out before their bits are
        // translated.
        if (!info->matches_wysiwyg_port() || info->get_element_enum() == DEV_ELEMENT_NONE) continue;
        for (const auto& [gid, bit] : info->get_valid_gid_range(block_id, route_info)) {
            if (info->get_route_type(bit) != HSSI_PORT_ROUTE_TYPE_RE) continue;
            FPP_SYMBOL symbol;
            // The port type index names the bus and this index the bit within it; together they
            // select one placer symbol.
            const auto index = static_cast<uint16_t>(bit);
            if (info->get_type() == DYGR_BLK_PORT_INFO::OUTPUT_PORT)
                symbol =
                    translator.oport_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(info->get_port_type_index()), index);
            else if (info->get_type() == DYGR_BLK_PORT_INFO::INPUT_PORT)
                symbol =
                    translator.iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(info->get_port_type_index()), index);
            else
                HSSI_INTERNAL_ERROR("Unknown port type");
            // The first hit wins, even over a closer match later: a search for CLK stops at TX_CLK
            // if that port comes before CLK.
            if (!symbol.is_null() && std::string(symbol.cname()).find(pattern) != std::string::npos) return gid;
        }
    }
    return NO_GID;
}
