// The power-supply feature's process-wide state, all in one place: the current feature, the marks of
// what happens once per process, and the switches read at their first use. None of it is reset while
// the process runs; the tests alone can start it over (HSSI_POWER_PROCESS_STATE_TEST_ACCESS).
#pragma once

class HSSI_FPP_POWER_SUPPLY;
struct HSSI_POWER_PROCESS_STATE_TEST_ACCESS;

class HSSI_POWER_PROCESS_STATE {
public:
    HSSI_POWER_PROCESS_STATE() = delete;

    // --- the current feature: every construction publishes itself, every destruction clears it
    // (whichever object goes, the rule checks must not read a feature that may be half gone).
    static HSSI_FPP_POWER_SUPPLY* current_power_supply();
    static void publish_power_supply(HSSI_FPP_POWER_SUPPLY* power);
    static void clear_power_supply();

    // --- once per process: true on the first call only.
    // The ZC, ZD and ZE power-net report after placement.
    static bool take_power_net_report();
    // The debug dumps of the tile-group rule.
    static bool take_tile_group_dumps();
    // Whether the regression values were recorded, and the mark that they were.
    static bool regression_voltages_recorded();
    static void mark_regression_voltages_recorded();

    // --- switches, each read at its first use and kept for the process
    // "hssi_fpp_power_supply_pm_uc_power_down" and "..._pm_aux_power_down" (both on by default), read
    // apart for the ZB hook and for the ZC, ZD and ZE hook.
    static bool zb_pm_uc_power_down();
    static bool zb_pm_aux_power_down();
    static bool zc_pm_uc_power_down();
    static bool zc_pm_aux_power_down();
    // "hssi_fpp_power_supply_update_atom_parameters" (on by default).
    static bool update_atom_parameters();
    // "hssi_power_enable_strip_wide_voltage" (on by default).
    static bool strip_wide_voltage();

private:
    friend struct HSSI_POWER_PROCESS_STATE_TEST_ACCESS;
    // Back to the state of a new process.
    static void reset();
};
