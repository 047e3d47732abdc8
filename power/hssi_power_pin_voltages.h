// ZC, ZD and ZE: every power net gets one voltage from how the tiles and I/O banks behind it are
// used, and that voltage goes to each of its package pins; the HPS core rail may take the voltage
// the partition power option asks for. The families' setup_mykon_voltage and
// set_power_net_pin_voltages run these steps. Writes the power nets' voltages.
#pragma once

#include "power/hssi_power_model.h"
#include "power/hssi_power_modes.h"

#include <set>

class HSSI_FPP_POWER_SUPPLY_ZC;

class HSSI_POWER_PIN_VOLTAGES {
public:
    explicit HSSI_POWER_PIN_VOLTAGES(HSSI_FPP_POWER_SUPPLY_ZC& power);

    // CLEAR_NET_VOLTAGES clears the voltage of the nets whose supplies get pin voltages; WRITE_PINS
    // writes the voltage of those nets to their package pins.
    void set_power_net_pin_voltages_zc(HSSI_PIN_VOLTAGE_STEP step);
    // As the ZC step, for every net (ZE too).
    void set_power_net_pin_voltages_zd(HSSI_PIN_VOLTAGE_STEP step);
    // The voltage of every power net that feeds a tile: the first positive valid voltage when a tile
    // of it holds a transceiver cell, off when an I/O bank net is idle. Always true.
    bool setup_mykon_voltage_zc();
    // Every power net by the use of its I/O bank, the pads kept alive and the HPS, with the HPS core
    // voltage of the power option. Always true.
    bool setup_mykon_voltage_zd();
    // The tiles of the GDR and VQT banks whose pads the user keeps alive (or, without such a pad and
    // with BTI mitigation on, of every such bank).
    void collect_pad_bank_tiles(std::set<int>& used_tiles);
    // Every power net by the HPS use, the transceiver rail names and the quads powered down, with the
    // HPS core voltage of the power option. Always true.
    bool setup_mykon_voltage_ze();

private:
    HSSI_FPP_POWER_SUPPLY_ZC& m_power;
    HSSI_POWER_MODEL& m_model;
};
