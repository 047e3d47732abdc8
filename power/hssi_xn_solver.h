// The voltages that transceiver tiles joined by xN clock routes can share. A channel clocked over xN
// lines takes its clock from a source block in one tile through the neighbouring tiles of its strip;
// every tile such a route touches must run the device's xN supplies at one common voltage.
//
// The solver holds, per tile and xN supply, the voltage set the tile's placed cells allow (a mask in
// the encoding of hssi_voltage_set_codec.h; -1 means no constraint), and per xN source a group: the
// span of tile indexes its route covers and the voltages it admits. Solving narrows every tile of a
// group to the intersection over the group, repeatedly, until overlapping groups agree.
//
//   HSSI_XN_SOLVER solver;
//   solver.add_supply(HSSI_SUPPLY_VCCT, {1030, 1120});
//   solver.find_or_add_tile(gid)->m_own_masks[0] = 0b10;
//   HSSI_XN_GROUP* group = solver.add_group(source_atom);  // then set its span and masks
//   solver.solve();  // each tile's m_solved_masks
#pragma once

#include "power/hssi_voltage_set_codec.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CDB_ATOM_NODE;
class HSSI_XN_SOLVER;

// The mask of a supply that constrains nothing.
inline constexpr int32_t HSSI_XN_NO_CONSTRAINT = -1;

struct HSSI_XN_TILE {
    HSSI_XN_SOLVER* m_owner = nullptr;
    uint32_t m_index = 0;
    uint32_t m_gid = 0;
    // Per supply index: what the tile's placed cells allow, and that narrowed over every group.
    std::vector<int32_t> m_own_masks;
    std::vector<int32_t> m_solved_masks;
};

struct HSSI_XN_GROUP {
    HSSI_XN_SOLVER* m_owner = nullptr;
    uint32_t m_index = 0;
    // The inclusive span of tile indexes the route covers.
    uint32_t m_first = 0;
    uint32_t m_last = 0;
    // Per supply index: what the group admits; -1 for a source outside every tile.
    std::vector<int32_t> m_masks;
    CDB_ATOM_NODE* m_source = nullptr;
};

class HSSI_XN_SOLVER {
public:
    HSSI_XN_SOLVER() = default;
    ~HSSI_XN_SOLVER();
    HSSI_XN_SOLVER(const HSSI_XN_SOLVER&) = delete;
    HSSI_XN_SOLVER& operator=(const HSSI_XN_SOLVER&) = delete;

    // The supply's valid voltages (mV), kept sorted ascending; a later list of a supply replaces it.
    void add_supply(int supply, std::vector<int> valid_voltages_mv);
    // The tile of the gid, made on first request with every mask -1.
    HSSI_XN_TILE* find_or_add_tile(uint32_t gid);
    // Null when the gid has no tile.
    HSSI_XN_TILE* find_tile(uint32_t gid) const;
    // A new group of the source with span 0..0 and every mask -1.
    HSSI_XN_GROUP* add_group(CDB_ATOM_NODE* source);

    // Narrows every tile's solved masks to a fixed point over the groups. Always true.
    bool solve();
    // ZC: every tile of a constraining group must already equal the group's intersection. Posts the
    // first disagreement, naming the I/O banks of the group's first and last tiles (tile gid -> name,
    // name -> bank; missing ones read as ""), and returns false then.
    bool check_zc_xn_voltages(const std::map<int, std::string>& tile_names,
                              const std::map<std::string, std::string>& bank_of_tile_name);

    // Position of the supply among the solver's supplies (an internal error for another supply).
    unsigned supply_index(int supply) const;
    int encode(int supply, const std::vector<int>& voltages_mv) const;
    std::vector<int> decode(int supply, int mask) const;

    const HSSI_SUPPLY_VOLTAGES_MAP& supplies() const { return m_power_supply_to_valid_voltages_map; }
    const std::vector<HSSI_XN_TILE*>& tiles() const { return m_tiles; }
    const std::vector<HSSI_XN_GROUP*>& groups() const { return m_groups; }

private:
    // One supply index: solved := own, and the groups' working masks.
    std::vector<int32_t> start_supply(size_t i);
    // Each constraining group's working mask narrowed by the tiles of its span.
    void narrow_groups(size_t i, std::vector<int32_t>& group_masks) const;

    HSSI_SUPPLY_VOLTAGES_MAP m_power_supply_to_valid_voltages_map;
    std::vector<HSSI_XN_TILE*> m_tiles;
    std::map<uint32_t, HSSI_XN_TILE*> m_tile_map;
    std::vector<HSSI_XN_GROUP*> m_groups;
};
