// After a legal placement, the input ports of a block behind a crossbar are where the router brought each
// connection, which may differ from the ports the netlist names: the atom's connections move to the
// routed ports and the enum parameters that select the ports are rewritten to match.
//
// Built by: ZIDE_DB_FPP_MODULE, ZIDE_DC_FPP_MODULE.
#pragma once

#include "features/hssi_iport_rotation_engine.h"
#include "modules/hssi_fpp_feature.h"

struct HINF_IPORT_ROTATION_INFO;

class HSSI_FPP_IPORT_ROTATION : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_IPORT_ROTATION();
    ~HSSI_FPP_IPORT_ROTATION() override;

    bool post_process_legal_placement() override;

    bool rotate_input_ports(FPP_CELL* cell, const HINF_IPORT_ROTATION_INFO& group);
    // Points each selecting parameter at the port its selected port's connection moved to.
    static void update_rotated_enum_parameters(CDB_ATOM_NODE* atom, const HINF_IPORT_ROTATION_INFO& group,
                                               const HSSI_IPORT_ROTATION_MAP& map);

    // The process-wide adapter-case latch of this class (set once, never cleared by the flow).
    static bool& latch();
};
