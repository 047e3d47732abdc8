// Transceiver pins in the placer's I/O model. The I/O clusters of transceiver pins lose the
// general-purpose I/O requirements the I/O model gives them; an I/O cluster that holds a
// location-constrained pin or a "HIGH SPEED DIFFERENTIAL I/O" pin is put under a transceiver cluster
// cell (receive, transmit or duplex channel, or reference clock), so that the placer keeps that
// transceiver cluster for it. I/O clusters constrained into one cluster location share its cell.
//
// Built by: ZIDE_DC_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"
#include "platform/fpp/fpp_symbol.h"

#include <vector>

class HSSI_FPP_RESERVE_PIN : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_RESERVE_PIN();
    ~HSSI_FPP_RESERVE_PIN() override;

    // Always true; nothing here is an error.
    bool create_design() override;

private:
    // Receive channel, transmit channel, duplex channel and reference-clock cluster, in the order a
    // constrained pin's location is matched against them.
    std::vector<FPP_SYMBOL> m_cluster_types;
};
