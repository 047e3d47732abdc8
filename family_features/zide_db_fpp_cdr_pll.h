// Where a CDR PLL may clock other channels' transmitters (a CDR PLL used as a CMU). The device side puts
// "CDR_PLL_AS_CMU" on each CDR PLL cluster location whose PLL output reaches the TX clock-generation
// block of another channel (without placer locations of that block, of two or more such blocks); the
// design side requires it of each CDR PLL cluster cell that is no part of an RX channel.
#pragma once

#include "modules/hssi_fpp_feature.h"
#include "platform/dev/dev_enums.h"

#include <cstdint>

class ZIDE_DB_FPP_CDR_PLL : public HSSI_FPP_FEATURE {
public:
    ZIDE_DB_FPP_CDR_PLL();
    ~ZIDE_DB_FPP_CDR_PLL() override;

    bool create_device() override;
    bool create_design() override;

    void mark_cmu_clusters_from_locations(DEV_ELEMENT_ENUM element);
    void mark_cmu_clusters_from_blocks(DEV_ELEMENT_ENUM element);
    // The RE gid of one bit of the block's port of that direction code, port type and index; the last
    // matching port wins. -1 (DEV_ILLEGAL_GLOBAL_ID) when none matches or the gid is no placement block.
    DEV_GLOBAL_ID tx_cgb_port_gid(DEV_GLOBAL_ID block_gid, int port_type_code, uint32_t port_type_index, int bit);
};
