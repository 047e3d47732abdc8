// The clock inputs of ZE channel blocks are reached from a PLL by a delayed and a non-delayed path.
// Every listed PLL-path port is kept on the delayed path ("DELAYED_PLL_PATH"); in a TX bond group of
// six or eight channels that spans two adjacent quads of one shoreline, the channels of the quad nearer
// the PLL take the non-delayed path instead, so that both halves see the clock at the same time. Bond
// groups whose channels disagree, or lie too far from their PLL, are refused.
#pragma once

#include "device_model/hssi_device_data_checker.h"
#include "modules/hssi_fpp_feature.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

// One bonded TX channel; 999 stands for a value that was not found.
struct HSSI_TX_BOND_CHANNEL {
    int32_t bond_size = 999;
    int32_t pll_gid = -1;
    int32_t pll_shoreline = 999;
    int32_t pll_quad = 999;
    int32_t shoreline = 999;
    int32_t quad = 999;
    int32_t channel = 999;
    int32_t quad_distance = 999;
};

class ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE : public HSSI_FPP_FEATURE {
public:
    ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE();
    ~ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE() override;

    bool alter_design() override;
    bool alter_device() override;
    bool post_process_legal_placement() override;

    bool bonded_cells_located() const { return m_bonded_cells_located; }
    const std::vector<HSSI_TX_BOND_CHANNEL>& tx_bond_channels() const { return m_tx_bond_channels; }

private:
    // Maps the gid of every listed cell's placed-or-constrained location to the cell; false when a
    // listed cell has neither.
    bool collect_located_cells();
    void add_default_restrictions();
    void build_grid_indices();
    void collect_tx_bond_channels();
    // Checks the sorted records group by group and switches the nearer quad of each split group.
    bool balance_bond_groups();
    void switch_to_non_delayed(const HSSI_TX_BOND_CHANNEL& record);

    bool m_bonded_cells_located = true;
    std::map<uint32_t, FPP_CELL*> m_cell_at_gid;
    std::unordered_map<DEV_ELEMENT_ENUM, HSSI_GID_TO_BLOCK_GRID_KEY_MAP> m_gid_to_grid;
    std::unordered_map<DEV_ELEMENT_ENUM, HSSI_BLOCK_GRID_KEY_TO_GID_MAP> m_grid_to_gid;
    std::vector<HSSI_TX_BOND_CHANNEL> m_tx_bond_channels;
};
