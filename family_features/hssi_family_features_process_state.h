// The family features' process-wide state, all in one place: the BTI checks and work-around, decided
// once per compilation process whichever module instance runs; the numbering of the atoms the
// work-arounds insert; the ZC interface check a design can turn off; and the switches read at their
// first use. None of it is reset while the process runs; the tests alone can start it over
// (HSSI_FAMILY_FEATURES_PROCESS_STATE_TEST_ACCESS).
#pragma once

#include <cstdint>

struct HSSI_FAMILY_FEATURES_PROCESS_STATE_TEST_ACCESS;

// The atoms a work-around inserts, each kind numbered in its own sequence from 0 over the process.
enum class HSSI_INSERTED_ATOM_KIND : int32_t {
    RARP_CDR_PLL,
    RARP_TX_BUF,
    UNUSED_RX_ONLY_CDR_PLL,
    UNUSED_RXTX_CDR_PLL,
    UNUSED_RXTX_TX_BUF,
};

class HSSI_FAMILY_FEATURES_PROCESS_STATE {
public:
    HSSI_FAMILY_FEATURES_PROCESS_STATE() = delete;

    // --- the BTI strip reference-clock check runs once: its first answer stands for every later call,
    // a new module's feature included, so that a later compilation in the process cannot pass a failed
    // check. True on the first call only; the check counts as done from then on, passed until its end
    // records otherwise.
    static bool take_bti_check();
    static bool bti_check_result();
    static void record_bti_check_result(bool result);

    // --- the BTI work-around: one decision per process.
    static bool bti_workaround_settled();
    static void settle_bti_workaround();
    static bool clkusr_misused();
    static void set_clkusr_misused(bool misused);
    // The warnings that the work-around is not enabled, and that RX alone is deprecated: once each.
    static bool not_enabled_warnings_pending();
    static void mark_not_enabled_warnings_posted();
    static bool deprecation_warning_pending();
    static void mark_deprecation_warning_posted();

    // --- the number of the next inserted atom of the kind.
    static int next_inserted_atom_number(HSSI_INSERTED_ATOM_KIND kind);

    // --- the ZC KSMM interface check: "hssi_enable_connectivity_check_zc" (on by default), read at
    // its first use; a design with HSSI_Y4460C cells turns it off for good.
    static bool ksmm_connectivity_check_enabled();
    static void turn_off_ksmm_connectivity_check();

    // --- switches, each read at its first use and kept for the process
    // "hssi_check_y4410c_connection" (off by default).
    static bool y4410c_connection_check();
    // "zide_dc_w_tile_all_gt" (off by default).
    static bool all_w_tile_pins_gt();
    // "hssi_debug_msg" (off by default), as the BTI strip reference-clock check reads it.
    static bool bti_check_debug();
    // "20bit_double_rate_tx_pld_clk" (on by default).
    static bool double_rate_tx_pld_clk_check();
    // "hssi_enable_BTI_mitigation" (on by default).
    static bool bti_mitigation_enabled();

private:
    friend struct HSSI_FAMILY_FEATURES_PROCESS_STATE_TEST_ACCESS;
    // Back to the state of a new process.
    static void reset();
};
