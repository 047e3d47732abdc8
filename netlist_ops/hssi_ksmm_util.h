// The process-wide utility of the memory-mapped interface atoms; holds nothing yet and is created and
// released as its users need.
#pragma once

class HSSI_KSMM_UTIL {
public:
    // The utility, created on first use.
    static HSSI_KSMM_UTIL* get_instance();
    // Deletes the utility when there is one.
    static void release_instance();
    static bool exists() { return s_instance != nullptr; }

private:
    HSSI_KSMM_UTIL() = default;
    static HSSI_KSMM_UTIL* s_instance;
};
