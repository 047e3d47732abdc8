// The strips' auxiliary blocks after placement: calibration engines of idle strips powered down,
// auxiliary blocks kept up where transceivers or a neighbouring memory interface need them. Writes
// the model's power-up records of strips and blocks; nothing else does.
#pragma once

#include "power/hssi_power_model.h"
#include "power/hssi_power_modes.h"

class CDB_ATOM_NODE;
class HSSI_FPP_POWER_SUPPLY;

class HSSI_POWER_AUX_POWER {
public:
    explicit HSSI_POWER_AUX_POWER(HSSI_FPP_POWER_SUPPLY& power);

    // Calibration engines of strips without transceivers down (1), the others up (0).
    void power_down_unused_pm_uc();
    // Auxiliary blocks up where transceivers or the memory interface of the neighbouring I/O column
    // need them, down elsewhere; rebuilds the power-up records.
    void set_pma_aux_power_modes();
    // Sets the atom's power-down parameter unless it holds the value already or may not change.
    static void set_atom_enum_if_changed(CDB_ATOM_NODE* atom, unsigned key, int current_value,
                                         HSSI_PM_UC_POWER_DOWN_MODE mode);
    static void set_atom_enum_if_changed(CDB_ATOM_NODE* atom, unsigned key, int current_value,
                                         HSSI_PMA_AUX_POWER_DOWN_MODE mode);

private:
    HSSI_FPP_POWER_SUPPLY& m_power;
    HSSI_POWER_MODEL& m_model;
};
