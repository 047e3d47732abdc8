// After placement, tells the LVPECL-capable clock blocks whether their core-clock output leaves the
// transceivers: the LVPECL core-clock parameter becomes 1 when some load of that output is not a
// transceiver input the device routes it to, and 0 otherwise.
#pragma once

#include "modules/hssi_fpp_feature.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_enums.h"

class CDB_ATOM_NODE;
class CDB_ATOM_OTERM;

class ZIDE_DB_FPP_CORE_CLOCK : public HSSI_FPP_FEATURE {
public:
    ZIDE_DB_FPP_CORE_CLOCK();
    ~ZIDE_DB_FPP_CORE_CLOCK() override;

    // Sets the parameter of every clock block's atom; true.
    bool post_process_legal_placement() override;

    // The parameter's id on an element, which differs between tile generations.
    static CGA_PARAM_ID lvpecl_parameter_id(DEV_ELEMENT_ENUM element);
    // 1 when a load of the clock output is not a transceiver input reachable from it; 0 otherwise.
    int lvpecl_value(const CDB_ATOM_NODE* atom, const CDB_ATOM_OTERM* clock_output) const;
};
