// The fatal-error guard, each case in a forked child with exception handling enabled.
#include "foundation/hssi_fatal_handlers.h"

#include "platform/main/main_eh.h"
#include "platform/main/main_eh_testing.h"
#include "tests/support/hssi_child_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Writes straight to the descriptor, because signal handlers call it and write is allowed there
// while stdio is not. A failed write ends the child with 99, a code that no test here expects.
void say(const char* text) {
    if (write(STDERR_FILENO, text, std::strlen(text)) < 0) _exit(99);
}

// The flag has to be set first: with exception handling disabled the install call does nothing, as
// the first test shows.
void enable_guard() {
    main_set_eh_enabled(true);
    hssi_install_fatal_handlers();
}

// Builds the expected message by putting the number in place of the two characters %d, so signal
// 11 puts 11 there. The text must contain %d, or replace throws std::out_of_range.
std::string signal_text(int signal_number) {
    std::string text = HSSI_FATAL_SIGNAL_TEXT;
    return text.replace(text.find("%d"), 2, std::to_string(signal_number));
}

// Exits with 7, apart from the guard's 2, so that the exit code tells whose handler ran. It leaves
// through _exit because a terminate handler must not return.
void host_terminate() {
    say("host terminate\n");
    _exit(7);
}

void host_fpe_handler(int) {
    say("host handler\n");
    _exit(7);
}

}  // namespace

// This test process runs with exception handling disabled: the load installed nothing.
TEST(HssiFatalHandlers, DisabledInstallsNothing) {
    ASSERT_FALSE(main_eh_enabled());
    EXPECT_FALSE(hssi_fatal_handlers_installed());
    EXPECT_NE(std::get_terminate(), &hssi_fatal_termination);
    hssi_install_fatal_handlers();
    EXPECT_FALSE(hssi_fatal_handlers_installed());
    struct sigaction current {};
    // A null new action makes the call a pure read of the current one.
    sigaction(SIGFPE, nullptr, &current);
    // The two handler members may share storage, so sa_sigaction means something only when
    // SA_SIGINFO is set.
    EXPECT_FALSE((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == &hssi_fatal_signal_handler);
}

TEST(HssiFatalHandlers, TerminateEndsWithCode2AfterFlushingOutput) {
    const CHILD_RESULT result = run_in_child([] {
        enable_guard();
        // Nothing in the child flushes this text, so it reaches the parent only if the guard's way
        // of ending does.
        std::fputs("pending output", stdout);  // buffered: standard output is a pipe
        std::terminate();
    });
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.err, HSSI_FATAL_TERMINATION_TEXT);
    EXPECT_EQ(result.out, "pending output");
}

TEST(HssiFatalHandlers, ExceptionEscapingNoexceptEndsTheSameWay) {
    const CHILD_RESULT result = run_in_child([] {
        enable_guard();
        void (*const thrower)() = [] { throw std::runtime_error("escaped"); };
        // An exception that leaves a noexcept function makes the runtime call std::terminate, so
        // it arrives at the same handler as a direct call.
        [thrower]() noexcept { thrower(); }();
    });
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.err, HSSI_FATAL_TERMINATION_TEXT);
}

TEST(HssiFatalHandlers, FatalSignalsEndWithCode2AndTheirNumber) {
    for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        SCOPED_TRACE(signal_number);
        const CHILD_RESULT result = run_in_child([signal_number] {
            enable_guard();
            // raise returns once a handler returns. The next line would then add to the error
            // output and break the exact comparison, so this also checks that the handler does not
            // return.
            raise(signal_number);
            say("survived\n");
        });
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_EQ(result.err, signal_text(signal_number));
    }
}

// A real fault, not a raised signal: a write to a page without access.
TEST(HssiFatalHandlers, AccessViolationIsReported) {
    const CHILD_RESULT result = run_in_child([] {
        // Mapped before the guard goes in; a failure to map gives 98 and cannot be mistaken for
        // the guard's code 2.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED) _exit(98);
        enable_guard();
        *static_cast<volatile int*>(page) = 1;
    });
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.err, signal_text(SIGSEGV));
}

// The terminate handler entered while a termination is already running: the recursion
// text, exit code 2, and the platform's callback is not called.
TEST(HssiFatalHandlers, RecursiveTermination) {
    const CHILD_RESULT result = run_in_child([] {
        enable_guard();
        main_set_terminator_callback(&host_terminate);
        // Marks a termination as running before the real one starts, which sends the handler down
        // its recursion path. host_terminate would have exited with 7.
        main_terminate_called(true);
        std::terminate();
    });
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.err, HSSI_FATAL_RECURSION_TEXT);
}

TEST(HssiFatalHandlers, PlatformCallbacksTakePrecedence) {
    const CHILD_RESULT terminated = run_in_child([] {
        enable_guard();
        // With a callback set, the guard hands the termination over and writes nothing of its own,
        // as the exact error text shows.
        main_set_terminator_callback(&host_terminate);
        std::terminate();
    });
    EXPECT_EQ(terminated.exit_code, 7);
    EXPECT_EQ(terminated.err, "host terminate\n");

    const CHILD_RESULT signalled = run_in_child([] {
        enable_guard();
        main_set_seh_callback([](int signal_number, siginfo_t* info, void*) -> int {
            // The callback must receive the signal information too, carrying the same number as
            // its first argument.
            say(info != nullptr && info->si_signo == signal_number ? "seh callback\n" : "bad info\n");
            // Leaves from inside the callback, so this test says nothing about the effect of the
            // returned int.
            _exit(9);
        });
        raise(SIGFPE);
    });
    EXPECT_EQ(signalled.exit_code, 9);
    EXPECT_EQ(signalled.err, "seh callback\n");
}

// The host's earlier handlers are kept: a signal during a termination already under way
// goes to them, and uninstalling gives them back.
TEST(HssiFatalHandlers, HostHandlersAreKept) {
    const CHILD_RESULT chained = run_in_child([] {
        // Set before the guard so that the guard finds it as the earlier handler; set afterwards
        // it would simply replace the guard's.
        signal(SIGFPE, &host_fpe_handler);
        enable_guard();
        main_terminate_called(true);
        raise(SIGFPE);
    });
    EXPECT_EQ(chained.exit_code, 7);
    EXPECT_EQ(chained.err, "host handler\n");

    const CHILD_RESULT restored = run_in_child([] {
        std::set_terminate(&host_terminate);
        signal(SIGFPE, &host_fpe_handler);
        enable_guard();
        // Saving the handlers a second time would record the guard's own as the earlier ones, and
        // uninstalling would then put the guard back.
        hssi_install_fatal_handlers();  // once only: a second call changes nothing
        if (std::get_terminate() != &hssi_fatal_termination) say("not installed\n");
        hssi_uninstall_fatal_handlers();
        struct sigaction current {};
        sigaction(SIGFPE, nullptr, &current);
        // Like the check after the install, this writes only on failure, and the extra line breaks
        // the comparison of the error text in the parent.
        if (current.sa_handler != &host_fpe_handler) say("signal handler lost\n");
        std::terminate();
    });
    EXPECT_EQ(restored.exit_code, 7);
    EXPECT_EQ(restored.err, "host terminate\n");
}
