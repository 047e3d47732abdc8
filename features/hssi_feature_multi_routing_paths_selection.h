// The FIFO clocks of a ZE PLD channel datapath come through two clock multiplexers (RX FIFO write,
// TX FIFO read), each with a PCI Express input and an Ethernet-or-PTP input. This rule marks the
// multiplexer inputs "CLK_PCIE" / "CLK_ETH" on the device side and, on the design side, keeps a FIFO
// clock port off the other protocol's input, chosen by the block that exchanges FIFO data with the
// datapath.
//
// Built by: ZIDE_DE_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION : public HSSI_FPP_FEATURE {
public:
    HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION();
    ~HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION() override;

    bool alter_design() override;
    bool alter_device() override;
};
