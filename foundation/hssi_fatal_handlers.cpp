#include "foundation/hssi_fatal_handlers.h"

#include "platform/main/main_eh.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <unistd.h>

namespace {

constexpr int k_fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int k_fatal_signal_count = sizeof(k_fatal_signals) / sizeof(k_fatal_signals[0]);

std::atomic<bool> g_installed{false};
std::terminate_handler g_previous_terminate = nullptr;
struct sigaction g_previous_actions[k_fatal_signal_count];

// Standard output may hold text the user should see before the fatal line. Flushing it
// from a signal handler must not block on a lock that the interrupted code holds, so the
// flush is skipped when the stream is busy.
void flush_stdout() {
    if (ftrylockfile(stdout) != 0) return;
    fflush_unlocked(stdout);
    funlockfile(stdout);
}

// write(2) only: safe in a signal handler, and standard error needs no flush after it.
void write_stderr(const char* text, size_t length) {
    flush_stdout();
    while (length > 0) {
        const ssize_t written = write(STDERR_FILENO, text, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void write_stderr(const char* text) { write_stderr(text, std::strlen(text)); }

[[noreturn]] void end_process() { _exit(2); }

// HSSI_FATAL_SIGNAL_TEXT with the number in place of its %d, without printf.
void write_signal_text(int signal_number) {
    char buffer[160];
    size_t length = 0;
    const char* const text = HSSI_FATAL_SIGNAL_TEXT;
    const char* const insert = std::strstr(text, "%d");
    for (const char* p = text; p != insert; ++p) buffer[length++] = *p;
    char digits[16];
    int digit_count = 0;
    long value = signal_number;
    const bool negative = value < 0;
    if (negative) value = -value;
    do {
        digits[digit_count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (negative) buffer[length++] = '-';
    while (digit_count > 0) buffer[length++] = digits[--digit_count];
    for (const char* p = insert + 2; *p != '\0'; ++p) buffer[length++] = *p;
    write_stderr(buffer, length);
}

int signal_slot(int signal_number) {
    for (int i = 0; i < k_fatal_signal_count; ++i)
        if (k_fatal_signals[i] == signal_number) return i;
    return -1;
}

bool is_our_action(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == &hssi_fatal_signal_handler;
}

// Hands the signal to the disposition the host had before the guard was installed.
void pass_to_previous_handler(int signal_number, siginfo_t* info, void* context) {
    const int slot = signal_slot(signal_number);
    if (slot < 0) return;
    const struct sigaction& previous = g_previous_actions[slot];
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(signal_number, info, context);
    } else if (previous.sa_handler == SIG_IGN) {
        return;
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != nullptr) {
        previous.sa_handler(signal_number);
    } else {
        // Default action: re-raised, it is delivered once this handler returns (and a
        // fault re-occurs on return anyway), now with the default disposition.
        struct sigaction default_action {};
        default_action.sa_handler = SIG_DFL;
        sigemptyset(&default_action.sa_mask);
        sigaction(signal_number, &default_action, nullptr);
        raise(signal_number);
    }
}

}  // namespace

int hssi_fatal_structured_exception(int signal_number, siginfo_t* info, void* context) {
    try {
        if (main_terminate_called(true)) {
            write_stderr(HSSI_FATAL_RECURSION_TEXT);
            end_process();
        }
        if (MAIN_SEH_CALLBACK callback = main_seh_callback()) return callback(signal_number, info, context);
        write_signal_text(signal_number);
        end_process();
    } catch (...) {
        write_stderr(HSSI_FATAL_FAILED_TEXT);
        end_process();
    }
}

void hssi_fatal_signal_handler(int signal_number, siginfo_t* info, void* context) {
    if (main_terminate_called(false)) {
        pass_to_previous_handler(signal_number, info, context);
        return;
    }
    hssi_fatal_structured_exception(signal_number, info, context);
}

void hssi_fatal_termination() {
    try {
        if (main_terminate_called(true)) {
            write_stderr(HSSI_FATAL_RECURSION_TEXT);
            end_process();
        }
        if (MAIN_TERMINATOR_CALLBACK callback = main_terminator_callback()) {
            callback();
        } else {
            write_stderr(HSSI_FATAL_TERMINATION_TEXT);
            end_process();
        }
    } catch (...) {
        write_stderr(HSSI_FATAL_FAILED_TEXT);
        end_process();
    }
    // A terminate handler must not return; the callback did, so end as the runtime would.
    std::abort();
}

void hssi_install_fatal_handlers() {
    if (!main_eh_enabled() || g_installed.exchange(true)) return;
    g_previous_terminate = std::set_terminate(&hssi_fatal_termination);
    struct sigaction action {};
    action.sa_sigaction = &hssi_fatal_signal_handler;
    sigemptyset(&action.sa_mask);
    // SA_ONSTACK: a stack overflow can still be reported when the host set up an
    // alternate signal stack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (int i = 0; i < k_fatal_signal_count; ++i) sigaction(k_fatal_signals[i], &action, &g_previous_actions[i]);
}

void hssi_uninstall_fatal_handlers() {
    if (!g_installed.exchange(false)) return;
    for (int i = 0; i < k_fatal_signal_count; ++i) {
        struct sigaction current {};
        if (sigaction(k_fatal_signals[i], nullptr, &current) == 0 && is_our_action(current))
            sigaction(k_fatal_signals[i], &g_previous_actions[i], nullptr);
    }
    if (std::get_terminate() == &hssi_fatal_termination) std::set_terminate(g_previous_terminate);
}

bool hssi_fatal_handlers_installed() { return g_installed.load(); }
