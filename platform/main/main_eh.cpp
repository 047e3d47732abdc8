/*
 * Holds the fatal-error guard's process-wide state in atomics, so setters, getters and signal
 * handlers can meet without a lock. The callbacks are only stored and handed back here; whoever
 * fetches one has to check it for null before calling it.
 */
#include "platform/main/main_eh.h"
#include "platform/main/main_eh_testing.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<bool>& eh_enabled() {
    static std::atomic<bool> enabled = [] {
        // Just the exact text "1" enables; unset, empty or "true" leaves it off. A later
        // main_set_eh_enabled overrides this.
        const char* env = std::getenv("GXLINK_EH_ENABLED");
        return env != nullptr && std::strcmp(env, "1") == 0;
    }();
    return enabled;
}

// Plain atomics with static storage: usable from a signal handler.
std::atomic<bool> terminate_requested{false};
std::atomic<MAIN_SEH_CALLBACK> seh_callback{nullptr};
std::atomic<MAIN_TERMINATOR_CALLBACK> terminator_callback{nullptr};

}  // namespace

bool main_eh_enabled() { return eh_enabled().load(); }

void main_set_eh_enabled(bool enabled) { eh_enabled().store(enabled); }

bool main_terminate_called(bool request) {
    // The exchange is atomic, so of several threads requesting at once exactly one gets false.
    return request ? terminate_requested.exchange(true) : terminate_requested.load();
}

MAIN_SEH_CALLBACK main_seh_callback() { return seh_callback.load(); }

void main_set_seh_callback(MAIN_SEH_CALLBACK callback) { seh_callback.store(callback); }

MAIN_TERMINATOR_CALLBACK main_terminator_callback() { return terminator_callback.load(); }

void main_set_terminator_callback(MAIN_TERMINATOR_CALLBACK callback) { terminator_callback.store(callback); }
