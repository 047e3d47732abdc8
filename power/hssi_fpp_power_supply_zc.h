// The power-supply features of the ZC, ZD and ZE families. The ZC module builds the ZC variant when
// the flow's family is HSSI_FAMILY_ZC_OR_ZE_52 and the ZD variant otherwise; the ZE module builds the
// ZE variant. The ZD and ZE variants add no fields: they are the ZC feature with their own device
// modelling.
//
// Each family class carries only its own steps and runs them through the hook classes: the ZC tile
// power nets (HSSI_POWER_ZC_DEVICE_MODEL), the ZD package-ball and ZE die-bump rails
// (HSSI_POWER_RAILS), the pin voltages of every variant (HSSI_POWER_PIN_VOLTAGES). The ZC, ZD and ZE
// post-placement hook is in hssi_fpp_power_supply_zc_post_placement.cpp.
#pragma once

#include "power/hssi_fpp_power_supply.h"

#include <set>
#include <vector>

struct HSSI_FPP_POWER_SUPPLY_TEST_ACCESS;

class HSSI_FPP_POWER_SUPPLY_ZC : public HSSI_FPP_POWER_SUPPLY {
public:
    HSSI_FPP_POWER_SUPPLY_ZC();
    ~HSSI_FPP_POWER_SUPPLY_ZC() override;

    // The tiles and their sub-blocks by design-intent name, and one power-region location with its
    // voltage resource per (package net, supply) of the modelled rails, with the power-net records;
    // then the resources of the transceiver blocks. A net whose transceiver rows lack a tile leaves
    // the model without power nets. Always true.
    bool create_device() override;
    // As the ZB hook, without the allow-all switch; a device without power nets needs nothing, and
    // cells without an atom or of fitter-inserted atoms get no requirement.
    bool create_design() override;
    // After placement: the power nets' voltages from the placed cells' resources, unified per tile
    // group (or, with six-pack-level power, checked along the xN routes: false at once on a
    // disagreement), chosen by use and written to the package pins. False on an error.
    bool post_process_legal_placement() override;
    // The voltage of every power net that feeds a tile: the first positive valid voltage when a tile
    // of it holds a transceiver cell, off when an I/O bank net is idle. Always true.
    virtual bool setup_mykon_voltage();
    // CLEAR_NET_VOLTAGES clears the voltage of the nets whose supplies get pin voltages; WRITE_PINS
    // writes the voltage of those nets to their package pins.
    virtual void set_power_net_pin_voltages(HSSI_PIN_VOLTAGE_STEP step);
    // The power nets' voltages to the atoms on the tiles they feed, then the power modes shared inside
    // the RX and TX channel clusters (the hook does not call it).
    void update_atom_power_parameters(CUT_HSSI_PMA_UTIL* pma_util) override;
    // DEV_ELEMENT_MK1_TILE when the part's tile name (from the device data) contains "mk1", else
    // DEV_ELEMENT_ZC_TILE.
    DEV_ELEMENT_ENUM tile_element_type() const override;

    // Whether the settings ask for six-pack-level power: the global assignment of
    // HSSI_VARIABLE_SIX_PACK_LEVEL_POWER is "ON" in any letter case (and the variable applies to the
    // flow's family).
    static bool read_six_pack_level_power();

    // --- the ZC model (constructor; the device model adds the MK2 rails' pin supplies)
    bool six_pack_level_power() const { return m_six_pack_level_power; }
    // "HSSI_XCVR", then the placer symbols of the transceiver element types of the current part's
    // device data.
    const std::vector<FPP_SYMBOL>& xcvr_type_symbols() const { return m_xcvr_type_symbols; }
    // The supplies whose nets are modelled and whose pins get voltages.
    const std::set<int>& pin_voltage_supplies() const { return m_pin_voltage_supplies; }
    void add_pin_voltage_supply(HSSI_POWER_MODEL::DEVICE_KEY, int supply) { m_pin_voltage_supplies.insert(supply); }

private:
    friend struct HSSI_FPP_POWER_SUPPLY_TEST_ACCESS;

    bool m_six_pack_level_power = false;
    std::vector<FPP_SYMBOL> m_xcvr_type_symbols;
    std::set<int> m_pin_voltage_supplies;
};

class HSSI_FPP_POWER_SUPPLY_ZD : public HSSI_FPP_POWER_SUPPLY_ZC {
public:
    // The tile maps, and one record per package-ball rail whose rows lead to an I/O bank (or the
    // HPS). No locations, no resources, no reset of the model. Always true.
    bool create_device() override;
    // Every power net by the use of its I/O bank, the pads kept alive and the HPS, with the HPS core
    // voltage of the power option. Always true.
    bool setup_mykon_voltage() override;
    // As the ZC variant, for every net (ZE too).
    void set_power_net_pin_voltages(HSSI_PIN_VOLTAGE_STEP step) override;
};

class HSSI_FPP_POWER_SUPPLY_ZE : public HSSI_FPP_POWER_SUPPLY_ZD {
public:
    // One record per transceiver or HPS rail, chosen by name, that has the HPS as its bank or feeds
    // the monolithic transceiver die. No tile maps, locations or resources. Always true.
    bool create_device() override;
    // Every power net by the HPS use, the transceiver rail names and the quads powered down, with the
    // HPS core voltage of the power option. Always true.
    bool setup_mykon_voltage() override;
};
