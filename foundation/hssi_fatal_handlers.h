// The library's fatal-error guard. When the suite's exception handling is enabled, a
// terminate call or a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) ends the
// process with exit code 2 after one line on standard error, unless the suite installed a
// callback that takes over. Terminate handlers and signal dispositions are process-wide,
// so the guard is installed once per process and the host's earlier handlers are kept:
// a signal that arrives while a termination is already under way goes to them, and
// uninstalling restores them.
#pragma once

#include <csignal>

inline constexpr const char* HSSI_FATAL_RECURSION_TEXT = "\n*** Internal Error: Recursive termination requested.\n";
inline constexpr const char* HSSI_FATAL_FAILED_TEXT = "\n*** Fatal Error: Failed to complete termination procedures\n";
inline constexpr const char* HSSI_FATAL_TERMINATION_TEXT =
    "Fatal error: Program termination requested. The Vorlane Zenit software will now exit.\n";
// The signal number stands for the %d.
inline constexpr const char* HSSI_FATAL_SIGNAL_TEXT =
    "Fatal error: SE %d thrown. The Vorlane Zenit software will now exit.\n";

// Installs the terminate handler and the fatal-signal handlers when exception handling is
// enabled (main_eh_enabled); does nothing when it is not, or when they are installed.
void hssi_install_fatal_handlers();
// Gives the host back the handlers it had before, where ours are still in place.
void hssi_uninstall_fatal_handlers();
bool hssi_fatal_handlers_installed();

// The terminate handler: does not return.
void hssi_fatal_termination();
// The fatal-signal handler: leaves the signal to the host's earlier handler when a
// termination is already under way, otherwise runs hssi_fatal_structured_exception.
void hssi_fatal_signal_handler(int signal_number, siginfo_t* info, void* context);
// Ends the process for a fatal signal, or returns the result of the suite's callback.
int hssi_fatal_structured_exception(int signal_number, siginfo_t* info, void* context);
