// The power-supply feature: turns the transceiver power rails of the device into placement
// resources (multi-valued voltage resources on "HSSI_POWER_REGION" locations that the blocks they
// feed share), and answers which voltage a supply has at a block. This class is the ZB feature and
// the base of the ZC, ZD and ZE ones (hssi_fpp_power_supply_zc.h).
//
// The model below is shared by every hook; each field names who fills it. Containers are ordered.
// Look-ups never insert: a tile, location or record that is absent reads as -1, an empty list or an
// empty record.
//
// Every object publishes itself when constructed as the current power supply of the process, and
// any object's destruction clears that pointer (hssi_current_power_supply): the rule checks read
// the voltage chosen for a block through it.
//
// Member definitions by group: the model and tile queries here, the voltage queries in
// hssi_fpp_power_supply_voltages.cpp, the region locations and resources in
// hssi_fpp_power_supply_regions.cpp, the region queries and strip spreading in
// hssi_fpp_power_supply_region_queries.cpp, the ZB device model in
// hssi_fpp_power_supply_zb_device.cpp, the cells' voltage requirements in
// hssi_fpp_power_supply_requirements.cpp, and the xN voltages in hssi_fpp_power_supply_xn.cpp.
#pragma once

#include "modules/hssi_fpp_feature.h"
#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_symbol.h"
#include "power/hssi_power_net.h"
#include "power/hssi_power_sets.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

enum HINF_CLUSTER_TYPE_ENUM : int32_t;
class CDB_ATOM_NODE;
class CUT_HSSI_PMA_UTIL;
class CUT_MSGR;
class DEV_ELEMENT_DESC;
class DEV_PKG_INFO;
class FPP_CELL;
class FPP_LOCATION;
class FPP_RESOURCE;
class HSSI_XN_SOLVER;
struct HSSI_VOLTAGE_REQUIREMENT_PASS;
struct HSSI_XN_GROUP;
struct HSSI_XN_TILE;

class HSSI_FPP_POWER_SUPPLY : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_POWER_SUPPLY();
    ~HSSI_FPP_POWER_SUPPLY() override;

    // ZB: the tiles, strip regions, package power nets with their region locations and resources,
    // and the resources of the transceiver blocks. Always true.
    bool create_device() override;
    // ZB: every transceiver cell requires, of each supply with a choice of voltages, the voltages its
    // data rate and the user's settings allow ("zide_db_allow_all_power" on: none); cells that allow
    // none fail, with messages. Cluster cells then take their children's requirements. True when no
    // cell failed.
    bool create_design() override;
    // ZB: after placement, one voltage per power region and supply from the placed cells' resources,
    // the xN routes and the supplies' users, committed to the chip database; idle calibration and
    // auxiliary blocks are powered down. False when a calibration engine is missing, an xN route has
    // no common voltage or the I/O periphery cannot follow; every step runs all the same.
    bool post_process_legal_placement() override;
    // A cluster cell requires, per used supply, what its first child with such a requirement does.
    void propagate_cluster_requirements();
    // The block type that stands for one transceiver tile (ZB: 1332).
    virtual DEV_ELEMENT_ENUM tile_element_type() const;

    // --- model
    // Empties what create_device rebuilds (tile, region and location containers, supply sets) and
    // clears the region-supply bits; the other containers keep their content.
    void reset_model();
    // The placer symbol named like the supply (0 .. 772) or the voltage code (0 .. 156); the null
    // symbol outside.
    static FPP_SYMBOL supply_symbol(int supply);
    static FPP_SYMBOL voltage_symbol(int voltage);

    // --- tiles
    // The gid itself or its nearest enclosing block that is a tile of m_tile_names; -1 when none.
    int tile_of_gid(int gid) const;
    // Coordinate 13 of the gid's device location.
    int strip_of_gid(int gid) const;

    // --- voltages
    // The voltages (mV) still available to the supply at the tile: those of the voltage resource of
    // the tile's last region location carrying the supply, else every valid voltage of the supply;
    // empty when no region location of the tile carries the supply.
    void allowed_voltages_at_tile(std::vector<int>& out_mv, int supply, int tile_gid) const;
    // The voltage (DEV_VOLTAGE_ENUM) of the supply at the block; 0 when none is known.
    int get_supply_voltage_at_gid(int supply, int gid) const;
    // The voltage a resource of the supply settles on: its lowest available value (supply 34 with
    // two candidates: the higher, unless the first fan-out tile of the first power net that has
    // one names a "y4440" tile).
    int voltage_of_resource(int supply, const FPP_RESOURCE* resource) const;

    // --- power-region locations and voltage resources (create_device)
    // The "HSSI_POWER_REGION" location of that name, found or created at (0, 0, 0).
    FPP_LOCATION* power_region_location(const std::string& name);
    // The location's voltage resource of the supply, created (values: the supply's valid voltages)
    // on first call.
    FPP_RESOURCE* region_supply_resource(int supply, FPP_LOCATION* location);
    // Gives a transceiver block the voltage resources of the region locations that feed its tile.
    void add_block_supply_resources(int block_gid, const DEV_ELEMENT_DESC* element);
    // Cluster locations take the resources of their children.
    void propagate_cluster_resources();
    // Every enabled transceiver block gets the resources of the regions that feed its tile, then the
    // clusters take their children's.
    void share_region_resources_with_blocks();

    // --- region queries and strip spreading (after placement)
    // (supply, region) pairs of the block's tile; a region location whose power net has no pin
    // region gives no pair.
    void block_supply_regions(std::vector<std::vector<int>>* out, int block_gid) const;
    // The region of the block's tile: the one named like the tile, or (by_tile_name false) the first
    // pin region of the tile's first region location carrying the supply (159 when it has none).
    int region_of_tile(int gid, int supply, bool by_tile_name) const;
    // A supply enabled in a region of a tile of the strip becomes enabled in every region that feeds
    // it to a tile of the strip. Virtual so that which strips a caller spreads can be observed.
    virtual void spread_strip_supplies(HSSI_REGION_SUPPLY_SET& enabled, int strip) const;
    // spread_strip_supplies, once for each strip that holds a placed transceiver cell of a powered
    // block.
    void spread_placed_strip_supplies(HSSI_REGION_SUPPLY_SET& enabled) const;

    // --- xN voltages (after placement; hssi_fpp_power_supply_xn.cpp). The post-placement hooks call
    // solve_zb_xn_voltages (ZB) or, with six-pack-level power, check_zc_xn_voltage_agreement (ZC);
    // both read m_strip_tiles.
    // ZB: every tile an xN route crosses gets the lowest voltage common to the route's tiles, written
    // to its power region; false (after the failure report) when some tile is left without one.
    bool solve_zb_xn_voltages();
    // ZC: false (after posting the first disagreement) when the tiles of an xN route disagree.
    bool check_zc_xn_voltage_agreement();
    // The xN supplies and, per tile of m_strip_tiles, what its placed cells allow.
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

    // --- usage after placement (hssi_fpp_power_supply_post_placement.cpp)
    // m_strip_tiles: the tiles of every strip, sorted by x, y, z.
    void build_strip_tile_map();
    // m_strip_supply_atoms, m_strip_aux_atoms and m_tile_supply_atoms from the cells placed on the
    // blocks each power-region location feeds.
    void collect_supply_users();
    void collect_location_supply_users(const std::vector<FPP_LOCATION*>& fed_locations, int supply, bool strip_mode);
    // Whether the atom's element draws the supply, a supply of the model.
    bool atom_uses_supply(const CDB_ATOM_NODE* atom, int supply) const;
    // False, after the error, when a strip's transceivers have no calibration engine of the user's.
    bool check_user_instantiated_pm_uc();

    // --- auxiliary blocks after placement (hssi_fpp_power_supply_power_down.cpp)
    // Calibration engines of strips without transceivers down (1), the others up (0).
    void power_down_unused_pm_uc();
    // Auxiliary blocks up where transceivers or the memory interface of the neighbouring I/O column
    // need them, down elsewhere; rebuilds m_strip_power_up and m_tile_power_up.
    void set_pma_aux_power_modes();
    // Sets the atom's enum parameter unless it holds the value already or may not change.
    static void set_atom_enum_if_changed(CDB_ATOM_NODE* atom, unsigned key, int current_value, int newValue);
    // A strip whose strip-supply users are its auxiliary atoms alone.
    bool strip_is_unused(int strip) const;

    // --- region voltage commit, ZB (hssi_fpp_power_supply_commit.cpp)
    // The chip database's voltage (mV; -1 unset, 0 off); writes outside the regions are dropped.
    int region_voltage(int supply, int region) const;
    void set_region_voltage(int supply, int region, int mv);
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
    const HSSI_POWER_NET* find_power_net_by_first_pin_region(int region) const;
    // -1 for a supply set in a region that the device does not declare for it.
    void reset_undeclared_region_supplies();
    // ZC, ZD, ZE: each power net with a location and no I/O bank takes its resource's voltage while
    // some tile it feeds has users of its supply, DEV_VOLTAGE_0V otherwise.
    void commit_power_net_voltages();
    bool power_net_in_use(const HSSI_POWER_NET& net, int supply) const;
    // The steps of the hook after the region rules; the PMA utility writes the atoms' power parameters.
    void commit_after_region_rules(CUT_HSSI_PMA_UTIL* pma_util);

    // --- report and regression values (hssi_fpp_power_supply_report.cpp)
    // Under "hssi_debug_msg": each power net's supply, voltage, pins, root region and fan-out.
    void report_power_nets();
    // In regression-test mode, once per process: a "General Section" value per region and supply
    // with a voltage, once the harness asked for them ("HSSI_PRINT_VOLTAGE").
    void record_regression_voltages();

    // RREF pins: off (DEV_VOLTAGE_0V) where the VCCEHT net of their bank or side is off, else unset
    // (hssi_fpp_power_supply_rref.cpp).
    void set_rref_pin_voltages();

    // --- atom power parameters, ZB (hssi_fpp_power_supply_atom_parameters.cpp)
    // The users of each power net's supply on the tiles it feeds get the voltage the chip database
    // holds for the net's first pin region, when it is on (above 0 mV).
    virtual void update_atom_power_parameters(CUT_HSSI_PMA_UTIL* pma_util);
    // The supply's users on the tiles, in order, get the voltage as their power parameters (none
    // written while "hssi_fpp_power_supply_update_atom_parameters" is off); returns how many there are.
    unsigned update_tile_atoms(const std::vector<unsigned>* block_gids, int supply, unsigned voltage_mv,
                               CUT_HSSI_PMA_UTIL* pma_util);

    // --- strip-wide rule, ZB (hssi_fpp_power_supply_strip_wide.cpp)
    // VCCR and VCCT of every tile of a strip raised to the strip's highest (pinned nets keep theirs),
    // and the strip's VCCEHT rail on. Always true.
    bool apply_strip_wide_voltages();
    // The first net of the supply that feeds the tile name; null when none.
    const HSSI_POWER_NET* find_power_net_feeding(int supply, const std::string& name) const;

    // --- tile-group rule, ZC, ZD, ZE (hssi_fpp_power_supply_tile_groups.cpp)
    // The VCCT and VCCR nets of one tile run at the group's highest voltage; a group whose used nets
    // chose different voltages is an error (false); a tile without voltages that hosts 3 V I/O gets
    // 1.8 V on its VCCEHT net; the group's fitter-inserted atoms take the user's power settings.
    bool unify_tile_group_voltages();
    // Whether a 3 V I/O cluster cell sits where its pad's tile text occurs in the tile key.
    bool tile_has_3v_io_cluster(const std::string& tile_key);
    // The tile text (pad string 26) of the pad of the first cell at the location; "hssi" without one.
    std::string pad_string26_of_location(FPP_LOCATION* location);
    // The power settings of the tile group's user atoms onto its fitter-inserted ones, defaults where
    // there is nothing to copy (hssi_fpp_power_supply_inserted_atoms.cpp).
    void copy_tile_group_power_parameters(const std::vector<CDB_ATOM_NODE*>& inserted_tx,
                                          const std::vector<CDB_ATOM_NODE*>& inserted_rx,
                                          const std::vector<CDB_ATOM_NODE*>& inserted_cdr, CDB_ATOM_NODE* user_tx,
                                          CDB_ATOM_NODE* user_rx, CDB_ATOM_NODE* user_cdr);

    // --- the model, after the feature-base context (filled by: the hook or Part named)
    FPP_SYMBOL m_power_region_symbol;                                                // constructor
    std::map<uint16_t, HSSI_SUPPLY_SET> m_element_supplies;                          // block resources
    HSSI_SUPPLY_SET m_used_supplies;                                                 // block resources
    std::map<int, std::vector<int>> m_strip_tiles;                                   // post-placement
    std::map<int, std::vector<CDB_ATOM_NODE*>> m_strip_supply_atoms;                 // post-placement
    std::map<int, std::vector<CDB_ATOM_NODE*>> m_strip_aux_atoms;                    // post-placement
    std::map<int, bool> m_tile_power_up;                                             // post-placement; absent: up
    std::map<int, bool> m_strip_power_up;                                            // post-placement
    HSSI_REGION_SUPPLY_SET m_enabled_region_supplies;                                // create_device
    std::map<int, std::string> m_tile_names;                                         // create_device
    std::map<std::string, int> m_tile_gids;                                          // create_device
    std::map<std::string, int> m_region_strips;                                      // create_device (ZB)
    std::map<std::string, std::vector<FPP_LOCATION*>> m_tile_region_locations;       // create_device
    std::map<FPP_LOCATION*, std::vector<FPP_LOCATION*>> m_region_location_blocks;    // block resources
    std::map<std::string, HSSI_POWER_NET> m_power_net_map;                           // create_device
    std::map<int, std::string> m_region_names;                                       // create_device (ZB)
    std::set<int> m_modelled_supplies;                                               // create_device
    std::map<std::pair<int, int>, std::vector<CDB_ATOM_NODE*>> m_tile_supply_atoms;  // post-placement
    std::map<FPP_RESOURCE*, std::vector<FPP_LOCATION*>> m_resource_locations;        // region resources
    std::map<int, bool> m_reported_tiles;                                            // block resources (traces)
    std::set<FPP_LOCATION*> m_reported_overlaps;                                     // block resources (traces)

protected:
    // Asks the parameter helper what the supply allows the cell's atom and requires it of the cell,
    // or counts and reports the failure.
    void require_supply_voltages(HSSI_VOLTAGE_REQUIREMENT_PASS& pass, FPP_CELL* cell, CDB_ATOM_NODE* atom, int supply);
    // The solver's tile index of the tile above the location's block.
    int xn_tile_index_of_location(HSSI_XN_SOLVER* xn_solver, const FPP_LOCATION* location) const;
    // The ZB device model's steps: the tiles with their design-intent names (the strips they lie on
    // returned), the strip regions, and the power-region locations and records of one package net.
    std::set<int> name_zb_tiles();
    void name_zb_strip_regions(const std::set<int>& strips);
    void model_zb_package_net(const DEV_PKG_INFO& pkg, const std::string& net);

    // Whether the strip of the region's name keeps its auxiliary block up (true without a record).
    bool strip_powered_up(const std::string& region_name) const;
    void power_off_net_regions(const HSSI_POWER_NET& net, int supply, int region);
    // The resources of the supply on the location.
    static std::vector<FPP_RESOURCE*> supply_resources(const FPP_LOCATION* location, int supply);
    // The region or supply value of a name; -1 when the translator does not know the name.
    static int region_of_name(const std::string& name);
    static int supply_of_name(const std::string& name);
    // The supply's valid voltages (mV) in the device database's order.
    std::vector<int> valid_voltages_mv(int supply) const;
    // The power net record of that name; null when there is none.
    const HSSI_POWER_NET* find_power_net(const std::string& name) const;
    // The voltages (mV) of the resource's values that are still available.
    static std::vector<int> available_voltages_mv(const FPP_RESOURCE* resource);
};

// The voltages of the tile's own mask as user strings joined by blanks.
void hssi_xn_tile_voltage_text(std::string* result, const HSSI_XN_TILE* tile, int supply);
// The values of the cell's first requirement on the supply as user strings joined by blanks;
// "unknown" without one.
void hssi_cell_voltage_requirement_text(std::string* result, const FPP_CELL* cell, int supply);

// Sets a regression-test value of the "General Section".
void hssi_set_test_value(const std::string& key, const std::string& value);

// The partition power option (assignment variable 182): the last partition setting of more than one
// character, else the project's global one; "" when there is none.
std::string hssi_get_partition_power_option_text();
// The HPS core voltages the power option asks for: "pwr vccl_hps <mV>" triples set "VCCL_HPS".
void hssi_get_hps_vccl_voltages(std::map<std::string, int>& voltages);

// The power-supply feature constructed last, while no such object has been destroyed since; null
// otherwise.
HSSI_FPP_POWER_SUPPLY* hssi_current_power_supply();
