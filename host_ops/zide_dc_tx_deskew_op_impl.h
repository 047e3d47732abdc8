// The ZC TX deskew: for every channel of a bonded interface the signed number of clock-line
// segments between its MCGB and its clock input, counted along the clock path back through the BLC
// and FCD routing-element networks, and per channel the setting the MCGB position's table gives for
// its distance within the interface's range of distances.
#pragma once

#include "host_ops/hssi_tx_deskew_op_impl.h"

#include <utility>
#include <vector>

class CDB_CHIP_DB_ENTRY;
class CDB_ATOM_OTERM;
class CDB_RE_NETWORK;
class DYGR_ROUTE_INFO;

// Routing-element gid -> node index of one network, searched by gid once sorted.
struct HSSI_RE_NODE_MAP {
    std::vector<std::pair<int, int>> m_nodes;
    bool m_needs_sorting = true;
};

class ZIDE_DC_TX_DESKEW_OP_IMPL : public HSSI_TX_DESKEW_OP_IMPL {
public:
    ZIDE_DC_TX_DESKEW_OP_IMPL(CDB_CHIP_DB_ENTRY* chip_db, CDB_ATOM_NETLIST* netlist)
        : HSSI_TX_DESKEW_OP_IMPL(netlist), m_chip_db(chip_db) {}

    void work();

    // Builds both node maps from the chip's networks (work does it; so may a caller of the queries).
    void build_node_maps();
    void clear_node_maps();
    static void build_node_map(HSSI_RE_NODE_MAP* gid_to_node_id_map, const DYGR_ROUTE_INFO* route_info,
                               const CDB_RE_NETWORK* network);
    // The node index of the gid; -1 when none.
    static int find_node(const HSSI_RE_NODE_MAP& map, int gid);
    // The REs from the clock source towards the iterm, through both networks.
    void route_path_to_iterm(std::vector<int>* path, const CDB_ATOM_ITERM* iterm) const;
    int channel_distance(const CDB_ATOM_OTERM* source, const CDB_ATOM_ITERM* iterm) const;
    // The MCGB number and the tile number (with the tile's gid) of the blocks above a gid.
    bool mcgb_position_and_tile(int gid, int* mcgb_id, int* tile_id, int* tile_gid) const;
    void deskew_bonded_group(const HSSI_BONDED_INTERFACE& channels);
    void set_channel_deskew(CUT_HSSI_CLUSTER* channel, int distance, int min_distance, int max_distance);

private:
    // The channel's selected clock input and what drives it; false when either is missing.
    bool clock_input(const CUT_HSSI_CLUSTER* channel, CDB_ATOM_ITERM** iterm, CDB_ATOM_OTERM** source) const;

    CDB_CHIP_DB_ENTRY* m_chip_db;
    HSSI_RE_NODE_MAP m_blc_nodes;
    HSSI_RE_NODE_MAP m_fcd_nodes;
};
