// The families' power device models (create_device): which tiles there are and what they are
// called, which power nets feed them and, on ZB and ZC, the power-region locations with their voltage
// resources. Each writes the model's tile, region and power-net containers; nothing else does.
#pragma once

#include "platform/dev/dev_enums.h"
#include "power/hssi_power_model.h"

#include <set>
#include <string>
#include <vector>

class DEV_PKG_INFO;
class HSSI_FPP_POWER_SUPPLY;
class HSSI_FPP_POWER_SUPPLY_ZC;

// ZB: the transceiver tiles with their design-intent names, the two strip regions, and one
// power-region location with its voltage resource per (package net, supply), with the power-net
// records, the tiles' region locations and the region-by-supply bits; then the supply resources of
// the transceiver blocks.
class HSSI_POWER_ZB_DEVICE_MODEL {
public:
    explicit HSSI_POWER_ZB_DEVICE_MODEL(HSSI_FPP_POWER_SUPPLY& power);

    // The whole model, after emptying what it rebuilds. Always true.
    bool build();

    // The tiles with their design-intent names; the strips they lie on.
    std::set<int> name_zb_tiles();
    // The lower strip is HSSI_POWER_REGION_LEFT_STRIP, the higher one HSSI_POWER_REGION_RIGHT_STRIP.
    void name_zb_strip_regions(const std::set<int>& strips);
    // The power-region locations and records of one package net.
    void model_zb_package_net(const DEV_PKG_INFO& pkg, const std::string& net);

private:
    HSSI_FPP_POWER_SUPPLY& m_power;
    HSSI_POWER_MODEL& m_model;
};

// ZC: the tile blocks and their tile and auxiliary sub-blocks by design-intent name, one
// power-region location with its voltage resource per (package net, supply) of the rails the pins
// get voltages for, with the power-net records and the tiles' region locations; then the supply
// resources of the transceiver blocks.
class HSSI_POWER_ZC_DEVICE_MODEL {
public:
    explicit HSSI_POWER_ZC_DEVICE_MODEL(HSSI_FPP_POWER_SUPPLY_ZC& power);

    // The whole model, after emptying what it rebuilds. A net whose transceiver rows lack a tile
    // leaves the model without power nets. Always true.
    bool build();
    // The tile names and gids: every enabled block of the tile types that has a design-intent
    // instance, by the instance name N, and its tile and auxiliary sub-blocks by N + "/" + the
    // intent's child names.
    void name_tile_blocks(const std::vector<DEV_ELEMENT_ENUM>& tile_types);

private:
    HSSI_FPP_POWER_SUPPLY_ZC& m_power;
    HSSI_POWER_MODEL& m_model;
};

// ZD and ZE: no power-region locations, only a record per package power rail that the pin voltages
// are chosen for after placement.
class HSSI_POWER_RAILS {
public:
    explicit HSSI_POWER_RAILS(HSSI_FPP_POWER_SUPPLY_ZC& power);

    // ZD: the tile maps, and one record per package-ball rail whose rows lead to an I/O bank (or the
    // HPS). No locations, no resources, no reset of the model. Always true.
    bool build_zd();
    // The tile walk over DEV_ELEMENT_ZD_TILE and then the device data's tile types.
    void build_uuid_to_gid_map();
    // ZE: one record per transceiver or HPS rail, chosen by name, that has the HPS as its bank or
    // feeds the monolithic transceiver die. No tile maps, locations or resources. Always true.
    bool build_ze();

private:
    HSSI_FPP_POWER_SUPPLY_ZC& m_power;
    HSSI_POWER_MODEL& m_model;
};
