// The power-supply feature: turns the transceiver power rails of the device into placement
// resources (multi-valued voltage resources on "HSSI_POWER_REGION" locations that the blocks they
// feed share), and answers which voltage a supply has at a block. This class is the ZB feature and
// the base of the ZC, ZD and ZE ones (hssi_fpp_power_supply_zc.h); the ZB hooks run the ZB steps'
// classes, as the family subclasses run theirs.
//
// The feature owns the model its hooks share (HSSI_POWER_MODEL, hssi_power_model.h); anyone reads it,
// and each field is written only by the hook class that fills it: the families' device models
// (hssi_power_device_models.h), the power-region resources (hssi_power_region_resources.h), the
// supply users (hssi_power_supply_users.h), the auxiliary power (hssi_power_aux_power.h), the region
// commit (hssi_power_region_commit.h), the strip-wide and tile-group rules
// (hssi_power_voltage_rules.h) and the pin voltages (hssi_power_pin_voltages.h). This class keeps the
// hooks' order and the queries over the model.
//
// Every object publishes itself when constructed as the current power supply of the process, and
// any object's destruction clears that pointer (hssi_current_power_supply): the rule checks read
// the voltage chosen for a block through it.
//
// Member definitions by group: the tile queries here, the voltage queries in
// hssi_fpp_power_supply_voltages.cpp, the region queries and strip spreading in
// hssi_fpp_power_supply_region_queries.cpp, the cells' voltage requirements in
// hssi_fpp_power_supply_requirements.cpp; the xN voltages are HSSI_POWER_XN_VOLTAGES'
// (hssi_power_xn_voltages.h).
#pragma once

#include "modules/hssi_fpp_feature.h"
#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_symbol.h"
#include "power/hssi_power_model.h"
#include "power/hssi_power_modes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum HINF_CLUSTER_TYPE_ENUM : int32_t;
class CDB_ATOM_NODE;
class CUT_HSSI_PMA_UTIL;
class CUT_MSGR;
class FPP_CELL;
class FPP_LOCATION;
class FPP_RESOURCE;
class HSSI_POWER_SUPPLY_USERS;
struct HSSI_VOLTAGE_REQUIREMENT_PASS;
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
    // The block type that stands for one transceiver tile (ZB: DEV_ELEMENT_ZB_TILE).
    virtual DEV_ELEMENT_ENUM tile_element_type() const;

    // --- model
    const HSSI_POWER_MODEL& model() const { return m_model; }
    // Its writers take their hook's key: holding the model lets one read it, not write it.
    HSSI_POWER_MODEL& model() { return m_model; }
    // The placer symbol named like the supply (below DEV_POWER_SUPPLY_COUNT) or the voltage code (below
    // DEV_VOLTAGE_COUNT); the null symbol outside.
    static FPP_SYMBOL supply_symbol(int supply);
    static FPP_SYMBOL voltage_symbol(int voltage);

    // --- tiles
    // The gid itself or its nearest enclosing block that is a named tile of the model; -1 when none.
    int tile_of_gid(int gid) const;
    // The strip coordinate of the gid's device location.
    int strip_of_gid(int gid) const;

    // --- voltages
    // The voltages (mV) still available to the supply at the tile: those of the voltage resource of
    // the tile's last region location carrying the supply, else every valid voltage of the supply;
    // empty when no region location of the tile carries the supply.
    void allowed_voltages_at_tile(std::vector<int>& out_mv, int supply, int tile_gid) const;
    // The voltage (DEV_VOLTAGE_ENUM) of the supply at the block; 0 when none is known.
    int get_supply_voltage_at_gid(int supply, int gid) const;
    // The voltage a resource of the supply settles on: its lowest available value (HSSI_SUPPLY_VCCEHT
    // with two candidates: the higher when the first fan-out tile of some power net is not a "y4440"
    // tile).
    int voltage_of_resource(int supply, const FPP_RESOURCE* resource) const;

    // --- region queries and strip spreading (after placement)
    // (supply, region) pairs of the block's tile; a region location whose power net has no pin
    // region gives no pair.
    void block_supply_regions(std::vector<std::vector<int>>* out, int block_gid) const;
    // The region of the block's tile: the one named like the tile, or (BY_SUPPLY_NET) the first
    // pin region of the tile's first region location carrying the supply (DEV_POWER_REGION_MAX when it has none).
    int region_of_tile(int gid, int supply, HSSI_TILE_REGION how) const;
    // A supply enabled in a region of a tile of the strip becomes enabled in every region that feeds
    // it to a tile of the strip. Virtual so that which strips a caller spreads can be observed.
    virtual void spread_strip_supplies(HSSI_REGION_SUPPLY_SET& enabled, int strip) const;
    // spread_strip_supplies, once for each strip that holds a placed transceiver cell of a powered
    // block.
    void spread_placed_strip_supplies(HSSI_REGION_SUPPLY_SET& enabled) const;

    // --- the chip database's region voltages
    // The chip database's voltage (mV; -1 unset, 0 off); writes outside the regions are dropped.
    int region_voltage(int supply, int region) const;
    void set_region_voltage(int supply, int region, int mv);
    // The steps of the ZB hook after the region rules; the PMA utility writes the atoms' power
    // parameters.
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

    // --- helpers the hooks share
    // The resources of the supply on the location.
    static std::vector<FPP_RESOURCE*> supply_resources(const FPP_LOCATION* location, int supply);
    // The region or supply value of a name; -1 when the translator does not know the name.
    static int region_of_name(const std::string& name);
    static int supply_of_name(const std::string& name);
    // The bank a power-region location's name carries: its two characters from index 5; "" when the
    // name is too short to hold one.
    static std::string bank_of_location_name(const std::string& name);
    // The supply's valid voltages (mV) in the device database's order.
    std::vector<int> valid_voltages_mv(int supply) const;
    // The voltages (mV) of the resource's values that are still available.
    static std::vector<int> available_voltages_mv(const FPP_RESOURCE* resource);

protected:
    // Every family's post-placement hook starts here: the supply users, the user-instantiated PM_UC
    // check (its answer), the unused PM_UC and PMA-aux power-down, and the strip tiles.
    bool fill_usage_maps(HSSI_POWER_SUPPLY_USERS& users, bool power_down_pm_uc, bool power_down_pm_aux);
    // Asks the parameter helper what the supply allows the cell's atom and requires it of the cell,
    // or counts and reports the failure.
    void require_supply_voltages(HSSI_VOLTAGE_REQUIREMENT_PASS& pass, FPP_CELL* cell, CDB_ATOM_NODE* atom, int supply);

private:
    HSSI_POWER_MODEL m_model;
};

// The voltages of the tile's own mask as user strings joined by blanks.
void hssi_xn_tile_voltage_text(std::string* result, const HSSI_XN_TILE* tile, int supply);
// The values of the cell's first requirement on the supply as user strings joined by blanks;
// "unknown" without one.
void hssi_cell_voltage_requirement_text(std::string* result, const FPP_CELL* cell, int supply);

// Sets a regression-test value of the "General Section".
void hssi_set_test_value(const std::string& key, const std::string& value);

// The partition power option (HSSI_VARIABLE_PARTITION_POWER_OPTION): the last partition setting of more than one
// character, else the project's global one; "" when there is none.
std::string hssi_get_partition_power_option_text();
// The HPS core voltages the power option asks for: "pwr vccl_hps <mV>" triples set "VCCL_HPS".
void hssi_get_hps_vccl_voltages(std::map<std::string, int>& voltages);

// The power-supply feature constructed last, while no such object has been destroyed since; null
// otherwise.
HSSI_FPP_POWER_SUPPLY* hssi_current_power_supply();
