// The suite's fatal-error guard settings: whether exception handling is enabled, the
// process-wide "termination requested" mark, and the callbacks that the host may install
// (main_eh_testing.h) to take over fatal structured exceptions (fatal signals on this system)
// and terminate calls.
#pragma once

#include <csignal>

// True when the suite's exception handling is enabled. Defaults to the environment
// variable GXLINK_EH_ENABLED ("1" enables), read on first use.
bool main_eh_enabled();

// With `request` true, marks termination as requested. Either way answers whether
// termination had been requested before this call. Async-signal-safe.
bool main_terminate_called(bool request);

// Takes over a fatal signal: (signal number, signal information, user context) → result.
using MAIN_SEH_CALLBACK = int (*)(int signal_number, siginfo_t* info, void* context);
// Takes over a terminate call.
using MAIN_TERMINATOR_CALLBACK = void (*)();

MAIN_SEH_CALLBACK main_seh_callback();
MAIN_TERMINATOR_CALLBACK main_terminator_callback();
