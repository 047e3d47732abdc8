// Placement of bonded transceiver channels. Bonded channels share clocking: their PCS blocks pass
// synchronisation from channel to channel, or one master CGB drives the TX CGBs of several channels.
// On the device side the feature chains the channel clusters that follow each other and marks the
// routing nodes that may carry bonding clocks; on the design side it restricts the inputs that take
// those clocks, registers each PCS-bonded chain of channels and each bonding-pulse chain with the
// module as one cell group, and records PMA groups; after placement it has the checker model check
// xN bonding and warns about bonded channels clocked through the large-skew clock network.
//
// Built by: ZIDE_DB_FPP_MODULE, ZIDE_DC_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"
#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_symbol.h"

#include <vector>

class FPP_CELL;
class FPP_LOCATION;
class HSSI_FPP_BONDING_GROUPS;

class HSSI_FPP_BONDING : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_BONDING();
    ~HSSI_FPP_BONDING() override;

    bool create_device() override;
    bool create_design() override;
    bool post_process_legal_placement() override;

    // --- device side
    void init_cluster_symbols();
    void add_bonding_rr_node_attributes();
    void find_pcs_neighbour_locations(const FPP_LOCATION* location, FPP_LOCATION*& up, FPP_LOCATION*& down) const;
    bool chain_bonding_pulse_location(FPP_LOCATION* location);

    // --- design side
    void add_lvpecl_restrictions();
    void add_master_cgb_port_restrictions();
    void find_pcs_neighbours(const FPP_CELL* cell, FPP_CELL*& up, FPP_CELL*& down) const;
    // The first CGB driving the TX CGB of the PCS cell's channel (null when none); `count` (may be
    // null) receives the number of CGB drivers, `found` whether any clock driver, CGB or PLL, was found.
    FPP_CELL* find_cgb_and_pll_cells(const FPP_CELL* tx_pcs_cell, int* count, bool& found) const;
    bool is_in_duplex_channel(const FPP_CELL* cell) const;
    // The PLL cells linked into the master CGB at one of its listed inputs; a cell may come twice.
    std::vector<FPP_CELL*> find_master_cgb_plls(const FPP_CELL* master_cgb) const;
    // 0 when a PLL of the master CGB takes its feedback from it, else (also for no cell) 209.
    int compute_num_of_span(const FPP_CELL* master_cgb);
    bool create_bonding_pulse_chains();
    void add_bonding_pulse_chain(FPP_CELL* start);

    // --- after placement
    bool check_lpclk_usage_for_pcs_bonding();

    // The bond groups of the last design built with groups; null before.
    const HSSI_FPP_BONDING_GROUPS* groups() const { return m_groups; }
    FPP_SYMBOL bonding_attribute() const { return m_bonding_attribute; }

private:
    void create_pcs_tx_chains();
    void create_pcs_rx_chains();
    void add_pma_groups();
    // The PCS cells of one chain, from the cell without a down neighbour along the up neighbours; a
    // cell met again ends the chain.
    std::vector<FPP_CELL*> pcs_chain_from(FPP_CELL* start) const;

    HSSI_FPP_BONDING_GROUPS* m_groups = nullptr;
    std::vector<FPP_SYMBOL> m_pll_symbols;
    FPP_SYMBOL m_tx_pcs_symbol;
    FPP_SYMBOL m_rx_pcs_symbol;
    // Never assigned: the framework's default symbol, used alike as attribute and as restriction.
    FPP_SYMBOL m_bonding_attribute;
    DB_OUTPUT_PORT_TYPE m_bonding_oport_type;
};
