// The input-port rotation of the ZE module: as the rotation by device-data numbers, over the rotation
// groups that name their selecting parameters and values as text, read and written by interned name.
//
// Built by: ZIDE_DE_FPP_MODULE.
#pragma once

#include "features/hssi_iport_rotation_engine.h"
#include "modules/hssi_fpp_feature.h"

struct HINF_SYMBOLIC_IPORT_ROTATION_INFO;

class HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION();
    ~HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION() override;

    bool post_process_legal_placement() override;

    bool rotate_input_ports(FPP_CELL* cell, const HINF_SYMBOLIC_IPORT_ROTATION_INFO& group);
    // Points each named parameter at the value of the port its selected port's connection moved to.
    static void update_rotated_enum_parameters(CDB_ATOM_NODE* atom, const HINF_SYMBOLIC_IPORT_ROTATION_INFO& group,
                                               const HSSI_IPORT_ROTATION_MAP& map);

    // This class's own process-wide adapter-case latch.
    static bool& latch();
};
