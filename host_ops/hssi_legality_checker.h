// The process-wide legality checker of the current device: the core-clock connection check of the PCS
// blocks after placement, and the numeric rules of placed PLLs that the checker model asks through the
// interface it declares (data rate against channel, LC PLL maximum frequency, ATX PLL spacing).
// Created on first use; the ZB and ZC modules release it.
#pragma once

#include "checker/hssi_legality_checker_if.h"
#include "foundation/hssi_export.h"
#include "platform/dev/dev_enums.h"

#include <map>
#include <string>

class BIG_TIME;
class DEV_DEVICE;
class DEV_DIE_INFO;
class DYGR_BLOCK_HIERARCHY_INFO;
class DYGR_DIE_INFO;
class DYGR_PLACE_INFO;

class HSSI_LEGALITY_CHECKER final : public HSSI_LEGALITY_CHECKER_IF {
public:
    // The checker, created on first use from the current device and the flow's base family. A device
    // without die, device-graph, placement or block-hierarchy information is an internal error.
    static HSSI_LEGALITY_CHECKER* get_instance();
    // Deletes the checker when there is one.
    static void release_instance();
    static bool exists() { return s_checker != nullptr; }
    virtual ~HSSI_LEGALITY_CHECKER();

    // The core-clock connection check of the PCS blocks (the ZB and the ZC or ZE base families). Another
    // base family is the internal error "Unknown base_family enum". Always true: no sub-check finds a
    // connection illegal.
    bool check_coreclk_connections();
    int base_family() const { return m_base_family; }
    // The first 10G TX PCS atom the core-clock check met under each parent block (0: unplaced).
    const std::map<int, CDB_ATOM_NODE*>& tx_pcs_by_parent_gid() const { return m_tx_pcs_by_parent_gid; }

    bool hssi_lc_pll_exceeds_max_frequency_at_location(CDB_ATOM_NODE* pll_atom, const FPP_DESIGN_ELEMENT* pll_cell,
                                                       CUT_MSGR* messenger, int32_t bottom, int32_t left,
                                                       int32_t gt) override;
    bool hssi_check_pll_data_rate_matches_channel(const CDB_ATOM_NODE* pll_atom, const std::string& channel_name,
                                                  const CDB_ATOM_NODE* tx_cgb_atom,
                                                  const CDB_ATOM_NODE* master_cgb_atom, bool bonded) override;
    bool hssi_are_atx_plls_too_close(const CDB_ATOM_NODE* a, const CDB_ATOM_NODE* b, int32_t between, int32_t& required,
                                     bool cascade, bool gt) override;
    bool hssi_warn_atx_plls_too_close(const CDB_ATOM_NODE* a, const CDB_ATOM_NODE* b, int32_t between, bool both_gt,
                                      bool both_plain) override;
    bool hssi_check_atx_pll_pair_modes(const CDB_ATOM_NODE* atx_a, const CDB_ATOM_NODE* atx_b,
                                       const CDB_ATOM_NODE* fpll_a, const CDB_ATOM_NODE* fpll_b, bool& is_otu,
                                       bool& is_ban01) override;
    bool hssi_pll_feeds_channel_within_50mhz(const CDB_ATOM_NODE* atx, const CDB_ATOM_NODE* fpll) override;

    // The highest LC PLL frequency the device's timing model allows at the location, in `unit`; false
    // when it knows none (the ATX-range switches then change nothing).
    bool lc_pll_max_frequency(BIG_TIME& maximum, int unit, int32_t bottom, int32_t left, int32_t gt) const;
    // Adds the excess error of the placed PLL to the collector.
    void report_lc_pll_exceeds_max_frequency(const FPP_DESIGN_ELEMENT* pll_cell, const BIG_TIME& frequency,
                                             const BIG_TIME& maximum, CUT_MSGR* messenger, int32_t bottom, int32_t left,
                                             int32_t gt) const;
    // The atom that clocks the PCS input: its driver, or what drives a clock buffer in between (the
    // buffer itself when nothing does); null for an input that is absent or not driven.
    CDB_ATOM_NODE* find_core_clock_source(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE port_type) const;

private:
    HSSI_LEGALITY_CHECKER();

    // The sub-checks of the core-clock check; each fills the reason of an illegal connection.
    bool check_8g_rx_pcs(const CDB_ATOM_NODE* pcs, std::string& reason);
    bool check_8g_tx_pcs(const CDB_ATOM_NODE* pcs, std::string& reason);
    bool check_10g_tx_pcs(const CDB_ATOM_NODE* pcs, std::string& reason);
    bool check_10g_rx_pcs(const CDB_ATOM_NODE* pcs, std::string& reason);
    // The atom of the PCS's sibling PLD-PCS interface cell of the element; null without a placer design.
    CDB_ATOM_NODE* pld_pcs_interface_atom(const CDB_ATOM_NODE* pcs, DEV_ELEMENT_ENUM element) const;
    void trace_core_clock_source(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE port_type) const;
    void map_tx_pcs_atom(CDB_ATOM_NODE* pcs);

    std::map<int, CDB_ATOM_NODE*> m_tx_pcs_by_parent_gid;
    DEV_DEVICE* m_dev_device;
    DEV_DIE_INFO* m_dev_die_info;
    DYGR_DIE_INFO* m_die_info;
    DYGR_PLACE_INFO* m_place_info;
    const DYGR_BLOCK_HIERARCHY_INFO* m_block_hierarchy_info;
    int m_base_family;

    static HSSI_LEGALITY_CHECKER* s_checker;
};

// Tells the checker model where the legality checker is (the placement modules do so when made).
void hssi_register_legality_checker();

namespace HSSI {

// The fitter's own run of the core-clock check. It acts on base family 8 only, which the check does not
// know: there it neither creates the checker nor checks anything.
GXLINK_EXPORT void hssi_legality_checker_are_coreclk_connections_valid();

}  // namespace HSSI
