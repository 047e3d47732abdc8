// An atom that may not be modified cannot have its input connections moved after placement, so its
// rotatable input ports are kept off the crossbar: the router must use exactly the ports the netlist names.
//
// Built by: ZIDE_DB_FPP_MODULE, ZIDE_DC_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_DISABLE_IPORT_ROTATE : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_DISABLE_IPORT_ROTATE();
    ~HSSI_FPP_DISABLE_IPORT_ROTATE() override;

    bool create_design() override;
};
