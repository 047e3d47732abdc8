// The gid provider of a real die: names come from the die, a placement block's coordinates from its
// place block and a routing element's 2-D coordinates from the route information. A gid that is
// neither sits at (0, 0, 0).
#pragma once

#include "platform/fpp/pcc_gid_info.h"

class DEV_DIE_INFO;

class PCC_DIE_GID_INFO : public PCC_GID_INFO {
public:
    // The die is borrowed and must outlive the provider.
    explicit PCC_DIE_GID_INFO(const DEV_DIE_INFO* die_info) : m_die_info(die_info) {}

    std::string name_of(DEV_GLOBAL_ID gid) const override;
    PCC_GID_COORDINATES coordinates_of(DEV_GLOBAL_ID gid) const override;

private:
    const DEV_DIE_INFO* m_die_info;
};
