// The process-wide legality checker of the current device. The PLL rules the checker model asks
// (through the interface it declares) read the atoms' parameters; the core-clock check finds nothing
// and the LC PLL frequency check knows no maximum until the device's timing data answers node delays.
#pragma once

#include "checker/hssi_legality_checker_if.h"
#include "platform/dev/dev_enums.h"

#include <string>

class BIG_TIME;
class DEV_DEVICE;

class HSSI_LEGALITY_CHECKER final : public HSSI_LEGALITY_CHECKER_IF {
public:
    // The checker, created on first use from the current device.
    static HSSI_LEGALITY_CHECKER* get_instance();
    // Deletes the checker when there is one.
    static void release_instance();
    static bool exists() { return s_instance != nullptr; }

    // The core-clock connection check of the base families 29, 52 and 54; its messages are posted.
    bool check_coreclk_connections();
    DEV_FAMILY_ENUM base_family() const { return m_base_family; }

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
    // The highest LC PLL frequency the device's timing data allows at the location; false when it
    // knows none.
    bool lc_pll_max_frequency(BIG_TIME& maximum, int32_t bottom, int32_t left, int32_t gt) const;

private:
    explicit HSSI_LEGALITY_CHECKER(DEV_DEVICE* device);

    DEV_DEVICE* m_dev_device;
    DEV_FAMILY_ENUM m_base_family{};
    static HSSI_LEGALITY_CHECKER* s_instance;
};

// Tells the checker model where the legality checker is (the placement modules do so when made).
void hssi_register_legality_checker();
