#include "checker/hssi_face.h"

#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"

HSSI_FACE::HSSI_FACE() = default;

HSSI_FACE::~HSSI_FACE() = default;

void HSSI_FACE::take_fam_type_from(const HSSI_XCVR_GROUP& first_group) { m_fam_type = fam_type_of(first_group); }

int32_t HSSI_FACE::fam_type_of(const HSSI_XCVR_GROUP& group) {
    const int32_t kind = group.m_xcvr_channels.empty() ? 0 : group.m_xcvr_channels.front()->m_kind;
    return kind == HSSI_CHANNEL_KIND_M3_DUPLEX ? 6 : kind == HSSI_CHANNEL_KIND_Y4410C ? 7 : 1;
}
