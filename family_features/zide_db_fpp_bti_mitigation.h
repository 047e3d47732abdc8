// Protects transceiver channels against bias-temperature-instability (BTI) ageing. After placement it
// checks, once per process, that every strip preserving PAM4 slave or unused channels has one stable
// reference clock of a legal frequency (zide_db_fpp_bti_strip_refclk_check.cpp), and then keeps the
// analog circuits of unused channel locations toggling: empty CDR PLL and TX buffer sub-locations get
// fitter-inserted atoms clocked by the CLKUSR pin or the SDM oscillator
// (zide_db_fpp_bti_unused_clock_workaround.cpp). What runs is fixed by the project's requests (global,
// or per pin through PRESERVE_UNUSED_XCVR_CHANNEL and ENABLE_UNUSED_RX_CLOCK_WORKAROUND) and the device.
#pragma once

#include "family_features/hssi_family_features_process_state.h"
#include "modules/hssi_fpp_feature.h"

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CDB_ATOM_NODE;
class DEV_PAD;
class FPP_LOCATION;

class ZIDE_DB_FPP_BTI_MITIGATION : public HSSI_FPP_FEATURE {
public:
    // One duplex channel's (CDR PLL location, TX buffer location).
    using CHANNEL_SUB_LOCATIONS = std::pair<FPP_LOCATION*, FPP_LOCATION*>;
    using CHANNEL_LIST = std::vector<CHANNEL_SUB_LOCATIONS>;
    // The unused channel locations, by which of their two sub-locations the design leaves empty.
    struct UNUSED_CHANNELS {
        CHANNEL_LIST both_empty;
        CHANNEL_LIST tx_only_empty;   // the CDR PLL is used
        CHANNEL_LIST cdr_only_empty;  // the TX buffer is used
        size_t rx_count() const { return both_empty.size() + cdr_only_empty.size(); }
        size_t tx_count() const { return both_empty.size() + tx_only_empty.size(); }
    };
    // Left strip (channel locations at x 0) and right strip.
    using STRIP_ON = std::array<bool, 2>;

    ZIDE_DB_FPP_BTI_MITIGATION();
    ~ZIDE_DB_FPP_BTI_MITIGATION() override;

    bool pre_placement_legality_checks() override;
    bool post_process_legal_placement() override;

    // Pads whose pin instance carries a per-pin request; true when there is one.
    bool collect_channel_specific_pins();
    void mark_chip_unused_clock_mitigation(bool rx);

    // The strip reference-clock check; its first run's result is the process's answer.
    bool check_bti_errors();

    // The unused-channel work-around.
    void find_channel_specific_locations(const STRIP_ON& strip_on, UNUSED_CHANNELS& lists);
    void find_global_locations(const STRIP_ON& strip_on, UNUSED_CHANNELS& lists);
    void classify_channel_location(bool channel_specific, FPP_LOCATION* channel, const std::string& pin_name,
                                   UNUSED_CHANNELS& lists);
    bool is_rx_channel_incomplete(const FPP_LOCATION* channel) const;
    int insert_unused_rx_clock_atoms(bool rxtx, HSSI_INSERTED_ATOM_KIND numbering, const CHANNEL_LIST& list);
    int insert_unused_tx_clock_atoms(bool constrain, HSSI_INSERTED_ATOM_KIND numbering, const CHANNEL_LIST& list);
    bool apply_unused_rx_clock_workaround(const UNUSED_CHANNELS& lists);
    bool apply_unused_rxtx_clock_workaround(const UNUSED_CHANNELS& lists);

    bool global_rx() const { return m_global_rx; }
    bool global_tx() const { return m_global_tx; }
    bool channel_rx() const { return m_channel_rx; }
    bool channel_tx() const { return m_channel_tx; }
    bool bti_check_result() const { return m_bti_check_result; }
    const std::set<std::string>& preserved_pin_names() const { return m_preserved_pin_names; }
    const std::set<const DEV_PAD*>& channel_specific_pads() const { return m_channel_specific_pads; }

private:
    void clear_requests();
    bool any_request() const { return m_global_rx || m_global_tx || m_channel_rx || m_channel_tx; }
    bool run_workaround(bool result);

    CDB_ATOM_NODE* m_clkusr_atom = nullptr;
    CDB_ATOM_NODE* m_sdm_osc_atom = nullptr;
    bool m_global_rx = false;
    bool m_global_tx = false;
    bool m_channel_rx = false;
    bool m_channel_tx = false;
    bool m_enabled = false;
    bool m_listed_zb_device = false;
    bool m_use_clkusr = false;
    bool m_mykon1_device = false;
    bool m_debug = false;
    bool m_bti_check_result = true;
    std::set<std::string> m_preserved_pin_names;
    std::set<const DEV_PAD*> m_channel_specific_pads;
};

// The name cut before its first "~DIFF", else before its first "~CLUSTER".
std::string strip_location_name_suffix(const std::string& name);
