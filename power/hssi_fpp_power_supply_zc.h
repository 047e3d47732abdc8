// The power-supply features of the ZC, ZD and ZE families. The ZC module builds the ZC variant when
// the flow's family is 52 and the ZD variant otherwise; the ZE module builds the ZE variant. The ZD
// and ZE variants add no fields: they are the ZC feature with their own device modelling.
//
// Their device modelling (create_device) is not built yet: the ZC hook lets the phase go on without
// a model, and the ZD and ZE ones inherit it.
#pragma once

#include "power/hssi_fpp_power_supply.h"

#include <set>
#include <vector>

class HSSI_FPP_POWER_SUPPLY_ZC : public HSSI_FPP_POWER_SUPPLY {
public:
    HSSI_FPP_POWER_SUPPLY_ZC();
    ~HSSI_FPP_POWER_SUPPLY_ZC() override;

    bool create_device() override;
    // As the ZB hook, without the allow-all switch; a device without power nets needs nothing, and
    // cells without an atom or of fitter-inserted atoms get no requirement.
    bool create_design() override;
    // The ZC voltage choice after placement is not built yet: the phase goes on, nothing committed.
    bool post_process_legal_placement() override;
    // 2290 when the part's tile name (from the device data) contains "mk1", else 2547.
    DEV_ELEMENT_ENUM tile_element_type() const override;

    // Whether the settings ask for six-pack-level power: the global assignment of variable 829 is
    // "ON" in any letter case (and the variable applies to the flow's family).
    static bool read_six_pack_level_power();

    // --- the ZC model (constructor)
    bool m_six_pack_level_power = false;
    // "HSSI_XCVR", then the placer symbols of the transceiver element types of the current part's
    // device data.
    std::vector<FPP_SYMBOL> m_xcvr_type_symbols;
    // The supplies whose nets are modelled and whose pins get voltages.
    std::set<int> m_pin_voltage_supplies;
};

class HSSI_FPP_POWER_SUPPLY_ZD : public HSSI_FPP_POWER_SUPPLY_ZC {};

class HSSI_FPP_POWER_SUPPLY_ZE : public HSSI_FPP_POWER_SUPPLY_ZD {};
