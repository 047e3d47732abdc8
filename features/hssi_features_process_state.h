// The features layer's process-wide state, all in one place: what the bonding feature shares between
// its instances and numbers over the process, the input-port rotations' adapter-case latches, and the
// switches read at their first use. None of it is reset while the process runs; the tests alone can
// start it over (HSSI_FEATURES_PROCESS_STATE_TEST_ACCESS).
#pragma once

#include "platform/fpp/fpp_symbol.h"

#include <cstdint>

struct HSSI_FEATURES_PROCESS_STATE_TEST_ACCESS;

class HSSI_FEATURES_PROCESS_STATE {
public:
    HSSI_FEATURES_PROCESS_STATE() = delete;

    // --- the bonding feature: one copy for all instances, rewritten by every instance
    struct BONDING_SWITCHES {
        bool enable = true;
        bool detail_debug = false;
        bool debug = false;
    };
    // Reads "hssi_advanced_bonding" (on by default), "hssi_advanced_bonding_detail_debug" and, only
    // while that is off, "hssi_advanced_bonding_debug": at every construction of the feature.
    static void read_bonding_switches();
    static const BONDING_SWITCHES& bonding_switches();
    // The cluster and block types the bonding chains follow, looked up by every device build.
    struct BONDING_SYMBOLS {
        FPP_SYMBOL duplex_cluster;
        FPP_SYMBOL tx_cluster;
        FPP_SYMBOL rx_cluster;
        FPP_SYMBOL bonding_pulse;  // null: the family has no bonding-pulse block
    };
    static void set_bonding_symbols(const BONDING_SYMBOLS& symbols);
    static const BONDING_SYMBOLS& bonding_symbols();
    // The number of a new bond group: 1 for the first group of the process, never reused.
    static int32_t next_bonding_group_number();
    // The id of a new PMA bonding record: 0 for the first record of the process, never reused.
    static int32_t next_bond_id();

    // --- the input-port rotations: each feature class's adapter-case latch, set once and never
    // cleared by the flow.
    static bool& iport_rotation_latch();
    static bool& symbol_based_iport_rotation_latch();

    // --- switches, each read at its first use and kept for the process
    // "cxl_location_dump" (off by default).
    static bool cxl_location_dump();
    // "zide_db_fpp_module_enable_a2c" (on by default).
    static bool merge_pma_aux_enabled();
    // "hssi_disable_oport_rotation" and "hssi_force_oport_rotation" (both off by default) as the
    // rotation's checks read them, and "hssi_disable_oport_rotation" once more, read apart, as the
    // output-clock port restriction reads it.
    static bool oport_rotation_disabled();
    static bool oport_rotation_forced();
    static bool output_clock_port_restriction_disabled();

private:
    friend struct HSSI_FEATURES_PROCESS_STATE_TEST_ACCESS;
    // Back to the state of a new process.
    static void reset();
};
