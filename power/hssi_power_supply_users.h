// Who uses the power after placement: the tiles of every strip, and the placed atoms that draw each
// supply per strip and per tile, with the strips' auxiliary atoms apart. Every family's
// post-placement hook fills these first; this class alone writes them.
#pragma once

#include "power/hssi_power_model.h"
#include "power/hssi_power_modes.h"

#include <vector>

class CDB_ATOM_NODE;
class FPP_LOCATION;
class HSSI_FPP_POWER_SUPPLY;

class HSSI_POWER_SUPPLY_USERS {
public:
    explicit HSSI_POWER_SUPPLY_USERS(HSSI_FPP_POWER_SUPPLY& power);

    // The model's strip tiles: the tiles of every strip, sorted by x, y, z.
    void build_strip_tile_map();
    // The strip, auxiliary and tile users from the cells placed on the blocks each power-region
    // location feeds.
    void collect_supply_users();
    void collect_location_supply_users(const std::vector<FPP_LOCATION*>& fed_locations, int supply,
                                       HSSI_SUPPLY_KIND kind);
    // Whether the atom's element draws the supply, a supply of the model.
    bool atom_uses_supply(const CDB_ATOM_NODE* atom, int supply) const;
    // False, after the error, when a strip's transceivers have no calibration engine of the user's.
    bool check_user_instantiated_pm_uc();
    // The tile users are for one hook call: the hook forgets them when it ends.
    void forget_tile_users();

private:
    HSSI_FPP_POWER_SUPPLY& m_power;
    HSSI_POWER_MODEL& m_model;
};
