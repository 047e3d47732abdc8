// The power-supply feature's side of the xN voltage solver (hssi_xn_solver.h): what the placed cells
// allow per tile, the groups of tiles each xN source reaches, the voltages written for ZB, the
// failure report, and the ZC agreement check. Reads the model only.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>
#include <map>
#include <string>

enum HINF_CLUSTER_TYPE_ENUM : int32_t;
class CDB_ATOM_NODE;
class CUT_MSGR;
class FPP_LOCATION;
class HSSI_FPP_POWER_SUPPLY;
class HSSI_XN_SOLVER;
struct HSSI_XN_GROUP;

class HSSI_POWER_XN_VOLTAGES {
public:
    explicit HSSI_POWER_XN_VOLTAGES(HSSI_FPP_POWER_SUPPLY& power) : m_power(power) {}

    // The post-placement hooks call
    // solve_zb_xn_voltages (ZB) or, with six-pack-level power, check_zc_xn_voltage_agreement (ZC);
    // both read the model's strip tiles.
    // ZB: every tile an xN route crosses gets the lowest voltage common to the route's tiles, written
    // to its power region; false (after the failure report) when some tile is left without one.
    bool solve_zb_xn_voltages();
    // ZC: false (after posting the first disagreement) when the tiles of an xN route disagree.
    bool check_zc_xn_voltage_agreement();
    // The xN supplies and, per tile of the model's strip tiles, what its placed cells allow.
    void fill_xn_solver(HSSI_XN_SOLVER* xn_solver);
    // A group per xN source that a placed destination cell's xN inputs reach.
    void link_xn_groups(HSSI_XN_SOLVER* xn_solver);
    void link_xn_source(HSSI_XN_SOLVER* xn_solver, FPP_LOCATION* dst_location, CDB_ATOM_NODE* dst_atom,
                        DB_INPUT_PORT_TYPE port_type, std::map<uint32_t, HSSI_XN_GROUP*>* atom_id_to_xn_group_map);
    // ZB: the lowest solved voltage of each tile and xN supply to the chip database; with any empty
    // set the failure report of every xN supply follows and the result is false.
    bool write_xn_voltages(HSSI_XN_SOLVER* xn_solver);
    // One error per run of tiles left without a voltage of the supply, with the tiles, their channels
    // and the xN routes beneath it.
    void report_xn_no_common_voltage(HSSI_XN_SOLVER* xn_solver, int supply);
    void add_xn_channel_lines(HSSI_XN_SOLVER* xn_solver, uint32_t tile_index, HINF_CLUSTER_TYPE_ENUM cluster_type,
                              int supply, CUT_MSGR* msgr);
    void add_xn_route_lines(HSSI_XN_SOLVER* xn_solver, int supply, uint32_t first_tile, uint32_t last_tile,
                            CUT_MSGR* msgr);
    // ZC: tile name -> I/O bank (characters 5 and 6 of the location name) of every power net that
    // feeds exactly one tile.
    std::map<std::string, std::string> xn_bank_of_tile_name() const;

private:
    // The solver's tile index of the tile above the location's block.
    int xn_tile_index_of_location(HSSI_XN_SOLVER* xn_solver, const FPP_LOCATION* location) const;

    HSSI_FPP_POWER_SUPPLY& m_power;
};
