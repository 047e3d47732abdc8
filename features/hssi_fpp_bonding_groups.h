// The bond groups the bonding feature forms when it builds the design model: chains of PCS-bonded
// channels, PMA groups (channels whose TX CGBs one clock-generation cell drives) and bonding-pulse
// chains, each with its channels in chain order (a bonding-pulse chain has none).
// The table owns its groups; cells are ordered by their id in the design, a null cell first.
// Built by: ZIDE_DB_FPP_MODULE, ZIDE_DC_FPP_MODULE, through the bonding feature (HSSI_FPP_BONDING).
#pragma once

#include <map>
#include <memory>
#include <vector>

class FPP_CELL;
class HSSI_FPP_BONDING_GROUPS;

struct HSSI_FPP_BONDING_CELL_LESS {
    bool operator()(const FPP_CELL* a, const FPP_CELL* b) const;
};

template <typename VALUE> using HSSI_FPP_BONDING_CELL_MAP = std::map<FPP_CELL*, VALUE, HSSI_FPP_BONDING_CELL_LESS>;

// What a PMA group was formed around: the cell driving its TX CGBs and the one PLL feeding that cell
// (null unless exactly one). Bond ids count across the process and never restart.
struct HSSI_FPP_PMA_BONDING_RECORD {
    HSSI_FPP_PMA_BONDING_RECORD();

    FPP_CELL* m_master_cgb_cell = nullptr;
    FPP_CELL* m_pll_cell = nullptr;
    int m_size = 0;
    int m_bond_id;
};

struct HSSI_FPP_BONDING_GROUP_TEST_ACCESS;

// One bond group. The bonding feature forms it through the writers below; the post-placement check
// reads its channels.
class HSSI_FPP_BONDING_GROUP {
public:
    explicit HSSI_FPP_BONDING_GROUP(HSSI_FPP_BONDING_GROUPS* owner);

    // --- forming the group
    // Takes the chain's channel cells, once per group; a chain has more than one channel.
    void set_channels(const std::vector<FPP_CELL*>& channel_cells);
    // Keeps the span and duplex flag of a PMA group; "hssi_advanced_bonding_assert_zero_span" demands
    // a span of 0 (a master CGB that feeds its own PLL back).
    void assert_zero_span(int span, bool is_duplex);
    // Appends top cells to the group's, in order.
    void add_top_cells(const std::vector<FPP_CELL*>& top_cells);
    // A PMA group: not PCS-bonded, formed around the returned record (owned by the group).
    HSSI_FPP_PMA_BONDING_RECORD& make_pma_group();

    // --- readers
    const std::vector<FPP_CELL*>& ordered_top_cells() const { return m_ordered_top_cells; }
    const std::vector<FPP_CELL*>& channel_cells() const { return m_channel_cells; }
    int num_of_channels() const { return m_num_of_channels; }
    const std::vector<std::unique_ptr<HSSI_FPP_PMA_BONDING_RECORD>>& pma_bonding_records() const {
        return m_pma_bonding_records;
    }
    int num_of_span() const { return m_num_of_span; }
    bool duplex() const { return m_duplex; }
    int group_number() const { return m_group_number; }
    bool pcs_bonded() const { return m_pcs_bonded; }
    HSSI_FPP_BONDING_GROUPS* owner() const { return m_owner; }

private:
    friend struct HSSI_FPP_BONDING_GROUP_TEST_ACCESS;

    std::vector<FPP_CELL*> m_ordered_top_cells;
    HSSI_FPP_BONDING_CELL_MAP<FPP_CELL*> m_previous_channel;
    HSSI_FPP_BONDING_CELL_MAP<FPP_CELL*> m_next_channel;
    std::vector<FPP_CELL*> m_channel_cells;
    HSSI_FPP_BONDING_CELL_MAP<int> m_tx_channel_cell_index_map;
    int m_num_of_channels = 0;
    std::vector<std::unique_ptr<HSSI_FPP_PMA_BONDING_RECORD>> m_pma_bonding_records;
    int m_num_of_span = 100;
    bool m_duplex = false;
    int m_group_number;
    bool m_pcs_bonded = true;
    HSSI_FPP_BONDING_GROUPS* m_owner;
};

class HSSI_FPP_BONDING_GROUPS {
public:
    HSSI_FPP_BONDING_GROUPS() = default;
    HSSI_FPP_BONDING_GROUPS(const HSSI_FPP_BONDING_GROUPS&) = delete;
    HSSI_FPP_BONDING_GROUPS& operator=(const HSSI_FPP_BONDING_GROUPS&) = delete;

    // A new group, numbered by the process-wide group counter, which never restarts.
    HSSI_FPP_BONDING_GROUP* get_new_hssi_fpp_bonding_group();
    // Puts the cell in the group (an entry of the cell is overwritten).
    void set_group(FPP_CELL* cell, HSSI_FPP_BONDING_GROUP* group) { m_group_of_cell[cell] = group; }
    HSSI_FPP_BONDING_GROUP* group_of(FPP_CELL* cell) const;
    const std::vector<std::unique_ptr<HSSI_FPP_BONDING_GROUP>>& groups() const { return m_groups; }

private:
    HSSI_FPP_BONDING_CELL_MAP<HSSI_FPP_BONDING_GROUP*> m_group_of_cell;
    std::vector<std::unique_ptr<HSSI_FPP_BONDING_GROUP>> m_groups;
};
