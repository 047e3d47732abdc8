// The aggregate data rate a ZE part supports: every transceiver channel (IPKORATOP_YXTOP_WRAP) counts
// at the part's maximum channel rate, and a design whose channels together exceed 499 Gbps is refused
// before placement. Parts without the limit (part trait HSSI_PART_TRAIT_DATARATE_LIMITED) pass unless
// a switch asks for the check.
//
// Built by: ZIDE_DE_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

#include <string>

class HSSI_FPP_BANDWIDTH_LIMITATION : public HSSI_FPP_FEATURE {
public:
    static constexpr double GROUP_B_CHANNEL_GBPS = 17.1;
    static constexpr double CHANNEL_GBPS = 28.1;
    static constexpr double DEVICE_LIMIT_GBPS = 499.0;

    HSSI_FPP_BANDWIDTH_LIMITATION();
    ~HSSI_FPP_BANDWIDTH_LIMITATION() override;

    bool netlist_legalize_without_design() override;

    int count_kora_channels() const;
    // "%f": six decimals.
    static std::string format_gbps(double gbps);
};
