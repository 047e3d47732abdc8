// The region voltage commit after placement. ZB: the resource voltages to the chip database's power
// regions, spread to the regions of the tiles each net feeds, idle region supplies off and supplies
// the device does not declare unset. ZC, ZD, ZE: each power net's voltage from its resource and use.
// Writes the power nets' voltages.
#pragma once

#include "power/hssi_power_model.h"

#include <string>

class HSSI_FPP_POWER_SUPPLY;

class HSSI_POWER_REGION_COMMIT {
public:
    explicit HSSI_POWER_REGION_COMMIT(HSSI_FPP_POWER_SUPPLY& power);

    // --- ZB
    // Each power net's resource voltage to its pin regions (the first pin's chip-database voltage
    // where the pin's supply is another).
    void commit_resource_voltages();
    // Each net's voltage to the regions of the tiles it feeds, and to its record.
    void spread_region_voltages();
    // The (region, supply) pairs of nets with placed users in a powered tile.
    void collect_enabled_region_supplies(HSSI_REGION_SUPPLY_SET* enabled_region_supplies) const;
    // 0 mV for every region-supply without users, a powered strip or an enabled pair.
    void power_off_idle_region_supplies(const HSSI_REGION_SUPPLY_SET& enabled_region_supplies);
    int power_net_of_region(int region, int supply, HSSI_POWER_NET* out_net) const;
    bool power_net_has_enabled_user(const HSSI_POWER_NET& net, int supply) const;
    // -1 for a supply set in a region that the device does not declare for it.
    void reset_undeclared_region_supplies();

    // --- ZC, ZD, ZE
    // Each power net with a location and no I/O bank takes its resource's voltage while some tile it
    // feeds has users of its supply, DEV_VOLTAGE_0V otherwise.
    void commit_power_net_voltages();
    bool power_net_in_use(const HSSI_POWER_NET& net, int supply) const;

private:
    // Whether the strip of the region's name keeps its auxiliary block up (true without a record).
    bool strip_powered_up(const std::string& region_name) const;
    void power_off_net_regions(const HSSI_POWER_NET& net, int supply, int region);

    HSSI_FPP_POWER_SUPPLY& m_power;
    HSSI_POWER_MODEL& m_model;
};
