// The checker's process-wide state, all in one place: the current checker, the strip geometry of the
// last model built, the check runs of the process, the location-constraint flag, the channel records
// made, and the switches read at their first use. Only the current checker follows
// a model's life; nothing else is reset while the process runs, whatever models come and go (the checks
// that act on the first run act on the first run of the process). The tests alone can start it over
// (HSSI_CHECKER_PROCESS_STATE_TEST_ACCESS).
#pragma once

#include <cstdint>
#include <optional>

class HSSI_ERROR_MESSAGE_CHECKER;
struct HSSI_CHECKER_PROCESS_STATE_TEST_ACCESS;

class HSSI_CHECKER_PROCESS_STATE {
public:
    HSSI_CHECKER_PROCESS_STATE() = delete;

    // --- the current checker: the checker of the last model a holder built; null before the first and
    // once that checker is gone. A standalone checker never publishes itself.
    static HSSI_ERROR_MESSAGE_CHECKER* hssi_current_error_message_checker();
    static void publish_error_message_checker(HSSI_ERROR_MESSAGE_CHECKER* checker);
    // Clears the current checker only when it is the one going: an older model's end leaves a newer
    // model's checker current.
    static void withdraw_error_message_checker(const HSSI_ERROR_MESSAGE_CHECKER* checker);

    // --- the strip geometry: 1 (two strips, split by x) when the flow's family is 54, else 2 (six
    // strips, by side and band). 1 at load; every model build sets it.
    static int32_t hssi_error_message_family_mode();
    static void set_error_message_family_mode(int32_t mode);

    // --- check runs of the process, pre-placement and optional-constraints alike.
    static int32_t hssi_error_message_run_count();
    static void count_error_message_run();

    // --- set once some channel, PLL, master CGB or reference-clock pin carries a user location
    // constraint; never cleared. The detail floorplan holds back while it is set (unless allowed by an
    // option).
    static bool hssi_location_constraint_found();
    static void mark_location_constraint_found();

    // --- channel records: the serial of the next record made, counted over the process so that records
    // of different models never share one.
    static uint64_t next_channel_serial();

    // --- switches, each read at its first use and kept for the process
    // Whether the placer model is still to be dumped ("hssi_error_dump_device"): once per process
    // however many models are built.
    static bool placer_model_dump_pending();
    static void mark_placer_model_dumped();
    // Whether the xN rule also judges a master CGB's distance to its channels ("zb_hssi_check_span").
    static bool xn_span_check_on();
    // Whether the data-rate report lists the KSMM interfaces ("debug_print_ksmm_instances").
    static bool ksmm_instances_listed();

private:
    friend struct HSSI_CHECKER_PROCESS_STATE_TEST_ACCESS;

    struct STATE {
        HSSI_ERROR_MESSAGE_CHECKER* current_checker = nullptr;
        int32_t family_mode = 1;
        int32_t run_count = 0;
        bool location_constraint_found = false;
        uint64_t channels_made = 0;
        std::optional<bool> dump_placer_model;
        std::optional<bool> check_xn_span;
        std::optional<bool> list_ksmm_instances;
    };
    static STATE s_state;
    // Back to the state of a new process.
    static void reset() { s_state = STATE(); }
};
