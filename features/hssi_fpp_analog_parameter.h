// The user's analog settings of transceiver pins (instance assignments HSSI_PARAMETER
// "NAME=VALUE" on a pin) become parameters of the KORA blocks behind the pin before placement:
// each name is looked up in the device data's table of analog parameters, its value checked
// against the parameter's type, and written on the channel wrap or on the ingress block that drives
// it. A setting the table does not know or a value it does not allow is an error; the others are
// still written.
//
// Built by: ZIDE_DE_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

#include <string>

class HSSI_FPP_ANALOG_PARAMETER : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_ANALOG_PARAMETER();
    ~HSSI_FPP_ANALOG_PARAMETER() override;

    // False when at least one setting was rejected; every pin and setting is visited either way.
    bool netlist_legalize_without_design() override;

    // Applies one setting of `pin` to the wrap or to its driver; false (after the error) when rejected.
    bool apply_assignment(CDB_ATOM_NODE* wrap, CDB_ATOM_NODE* driver, const CDB_ATOM_NODE* pin, const std::string& name,
                          const std::string& value) const;
};
