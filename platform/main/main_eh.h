// The suite's fatal-error guard settings: whether exception handling is enabled, the
// process-wide "termination requested" mark, and the callbacks that the host may install
// to take over fatal structured exceptions (fatal signals on this system) and terminate
// calls.
#pragma once

#include <csignal>

// True when the suite's exception handling is enabled. Defaults to the environment
// variable GXLINK_EH_ENABLED ("1" enables), read on first use.
bool main_eh_enabled();
void main_set_eh_enabled(bool enabled);

// With `request` true, marks termination as requested. Either way answers whether
// termination had been requested before this call. Async-signal-safe.
bool main_terminate_called(bool request);

// Takes over a fatal signal: (signal number, signal information, user context) → result.
using MAIN_SEH_CALLBACK = int (*)(int signal_number, siginfo_t* info, void* context);
// Takes over a terminate call.
using MAIN_TERMINATOR_CALLBACK = void (*)();

MAIN_SEH_CALLBACK main_seh_callback();
void main_set_seh_callback(MAIN_SEH_CALLBACK callback);
MAIN_TERMINATOR_CALLBACK main_terminator_callback();
void main_set_terminator_callback(MAIN_TERMINATOR_CALLBACK callback);
