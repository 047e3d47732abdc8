// Why a cell cannot stand where a power rail it would share with placed cells runs at a voltage the
// cell does not take. The plug-in's power-supply feature gives every rail a location of its own (type
// "HSSI_POWER_REGION") with one voltage resource, and the blocks the rail feeds share that resource
// object: the first cell placed under it narrows the rail to the voltages it allows, and a cell that
// needs another finds none of the rail's blocks legal (fpp_resource.h). The placer only knows that a
// requirement is not met; these say which rail, which placed cells hold it at which voltage, and the
// rule, in the user's words.
#pragma once

#include <functional>
#include <string>

class DEV_DEVICE;
class FPP_CELL;
class FPP_DEVICE;
class FPP_DESIGN;
class FPP_LOCATION;

struct HOST_RAIL_VIEW {
    const FPP_DEVICE* device = nullptr;
    const FPP_DESIGN* design = nullptr;
    const DEV_DEVICE* die = nullptr;  // its package names the tiles a rail feeds; may be null
    // How a placed cell came to stand where it stands ("pin rx_serial_ch0, assigned").
    std::function<std::string(const FPP_CELL*)> describe;
};

// "it needs VCCR_GXB at 1120 mV, and rail VCCR_GXB_L, which feeds tiles y4430c_L0 and y4430c_L1, runs
// at 1030 mV for cell rx_buf_a at E3374_73 (pin rx_serial_ch0, assigned); one rail runs every block it
// feeds at one voltage (...)" when a rail the location shares keeps the cell off it; "" otherwise.
std::string host_rail_conflict_at(const HOST_RAIL_VIEW& view, const FPP_CELL& cell, const FPP_LOCATION& location);

// For a cell the placer left unplaced: "no rail of VCCR_GXB takes the 1120 mV that cell rx_buf_b (in
// cluster HSSI_RX_CHANNEL_CLUSTER_1) needs: rail VCCR_GXB_L, ... runs at 1030 mV for ...; one rail
// ..." when every rail of a supply it needs runs at other voltages for cells placed already; "" when
// some rail could still take it.
std::string host_rail_conflict_of(const HOST_RAIL_VIEW& view, const FPP_CELL& cell);
