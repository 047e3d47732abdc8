// One power rail as the power-supply feature models it: on ZB and ZC a power-region location with
// the supply it carries, on ZD and ZE a package power rail. The feature keeps the records by value in
// its m_power_net_map; later steps hold pointers to them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FPP_LOCATION;

struct HSSI_POWER_NET {
    // The power-region location that carries the rail's voltage resource (ZB, ZC); null in ZD, ZE.
    FPP_LOCATION* m_location = nullptr;
    // The location of the I/O bank the rail belongs to (ZC, ZD, ZE); null in ZB.
    FPP_LOCATION* m_io_bank = nullptr;
    // The supply the rail carries (DEV_POWER_SUPPLY_ENUM); -1 until set.
    int32_t m_power_supply = -1;
    // ZB, ZC: the supply of the net's first package pin for the net's first record, the record's own
    // supply for the others; -1 in ZD and ZE.
    int32_t m_pin_power_supply = -1;
    // The voltage chosen for the rail (DEV_VOLTAGE_ENUM); 0 until the pin-voltage step sets it.
    int32_t m_voltage = 0;
    // The net's package pin names, in the package database's order.
    std::vector<std::string> m_src_pins;
    // ZB: the power region of each pin, in m_src_pins order; the first is the region under which the
    // chip database holds the rail's voltage. Empty in the other families.
    std::vector<int32_t> m_pin_power_regions;
    // The names of the tiles (ZC: die instances) the rail feeds, in row order; empty in ZD and ZE.
    std::vector<std::string> m_fanout_tiles;
};
