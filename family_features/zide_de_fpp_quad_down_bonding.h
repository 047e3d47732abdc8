// The user's request to power down unused ZE transceiver banks (PRESERVE_UNUSED_XCVR_CHANNEL OFF on a
// bank's pins): only possible while global BTI mitigation is on, never for a bank also kept on, and
// on parts with a table of legal combinations only for banks of one shoreline that form a legal
// group. When the request is legal every powered-down bank is warned about.
#pragma once

#include "modules/hssi_fpp_feature.h"

#include <string>

class ZIDE_DE_FPP_QUAD_DOWN_BONDING : public HSSI_FPP_FEATURE {
public:
    ZIDE_DE_FPP_QUAD_DOWN_BONDING();
    ~ZIDE_DE_FPP_QUAD_DOWN_BONDING() override;

    bool netlist_legalize_without_design() override;

    // The device signature of the table of legal groups ("ZE7_<package>_<bank>..."); empty for parts
    // without a table, and `signature` left as it is for parts of other base devices. False when the
    // bonded-out banks are unknown.
    bool collect_bonded_out_quads(std::string& signature) const;
};
