// The voltage rules after the first choice. ZB (strip-wide): the transceiver rails of a strip run at
// the highest voltage any of its tiles chose, and the strip's VCCEHT rail is switched on with them.
// ZC, ZD, ZE (tile group): the transmitter and receiver rails of one tile run at one voltage; the
// fitter's own atoms of the tile follow the user's.
#pragma once

#include "power/hssi_power_model.h"

#include <string>
#include <utility>
#include <vector>

class CDB_ATOM_NODE;
class FPP_CELL;
class FPP_LOCATION;
class HSSI_FPP_POWER_SUPPLY;

class HSSI_POWER_STRIP_WIDE_RULE {
public:
    explicit HSSI_POWER_STRIP_WIDE_RULE(HSSI_FPP_POWER_SUPPLY& power);

    // VCCR and VCCT of every tile of a strip raised to the strip's highest (pinned nets keep theirs),
    // and the strip's VCCEHT rail on; the strips' auxiliary blocks join the strip tiles. Always true.
    bool apply_strip_wide_voltages();

private:
    HSSI_FPP_POWER_SUPPLY& m_power;
    HSSI_POWER_MODEL& m_model;
};

class HSSI_POWER_TILE_GROUP_RULE {
public:
    using NET_ENTRY = std::pair<const std::string, HSSI_POWER_NET>;
    // What one tile group's user and fitter-inserted atoms are.
    struct TILE_GROUP_ATOMS {
        std::vector<CDB_ATOM_NODE*> inserted_tx;
        std::vector<CDB_ATOM_NODE*> inserted_rx;
        std::vector<CDB_ATOM_NODE*> inserted_cdr;
        CDB_ATOM_NODE* user_tx = nullptr;
        CDB_ATOM_NODE* user_rx = nullptr;
        CDB_ATOM_NODE* user_cdr = nullptr;
    };

    explicit HSSI_POWER_TILE_GROUP_RULE(HSSI_FPP_POWER_SUPPLY& power);

    // The VCCT and VCCR nets of one tile run at the group's highest voltage; a group whose used nets
    // chose different voltages is an error (false); a tile without voltages that hosts 3 V I/O gets
    // 1.8 V on its VCCEHT net; the group's fitter-inserted atoms take the user's power settings.
    bool unify_tile_group_voltages();
    // Whether a 3 V I/O cluster cell sits where its pad's tile text occurs in the tile key.
    bool tile_has_3v_io_cluster(const std::string& tile_key);
    // The transceiver location text (HSSI_PAD_STRING_HSSI_LOCATION) of the pad of the first cell at the
    // location; "hssi" without one.
    std::string pad_string26_of_location(FPP_LOCATION* location);
    // The power settings of the tile group's user atoms onto its fitter-inserted ones, defaults where
    // there is nothing to copy (hssi_power_inserted_atoms.cpp).
    static void copy_tile_group_power_parameters(const std::vector<CDB_ATOM_NODE*>& inserted_tx,
                                                 const std::vector<CDB_ATOM_NODE*>& inserted_rx,
                                                 const std::vector<CDB_ATOM_NODE*>& inserted_cdr,
                                                 CDB_ATOM_NODE* user_tx, CDB_ATOM_NODE* user_rx,
                                                 CDB_ATOM_NODE* user_cdr);

private:
    struct GROUP;

    // One tile group: its nets at the highest voltage (or the 3 V I/O rule), the disagreement
    // error, the inserted atoms' parameters. False on the error.
    bool unify_tile_group(const std::string& tile_key, const std::vector<const NET_ENTRY*>& nets);
    // One net of a group: its bank, its voltage (off when unset) and its users.
    void take_group_net(const NET_ENTRY& entry, GROUP& group);
    // Files a user of the group as inserted or as the user's; true when it decides the voltage.
    static bool take_group_atom(const FPP_CELL* cell, CDB_ATOM_NODE* atom, TILE_GROUP_ATOMS& atoms);
    // Under "hssi_debug_msg": the pins' voltages, and once per process the debug dumps.
    void trace_pin_voltages();

    HSSI_FPP_POWER_SUPPLY& m_power;
    HSSI_POWER_MODEL& m_model;
};
