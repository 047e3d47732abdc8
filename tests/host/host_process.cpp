/*
 * Runs the host on given arguments and collects its exit code, standard output and standard error
 * for tests to check. One path builds a shell command and starts the program; the other forks the
 * test process and calls the host's entry point directly. Both send the output to files in a
 * temporary folder, wait for the run to end and read the files back before that folder is removed.
 * Setup problems are recorded as test failures, and the result then keeps exit code -1.
 */
#include "tests/host/host_process.h"

#include "host/host_command.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <tcl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Inside single quotes the shell expands nothing, so only the quote itself needs care: it closes
// the string, adds an escaped quote and reopens it. For example, it's becomes 'it'\''s'.
std::string quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

HOST_SCRATCH::HOST_SCRATCH() {
    std::string pattern = (fs::temp_directory_path() / "gxlink-host-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the folder's real name is known only after this
    // call.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch folder";
    m_dir = pattern;
}

HOST_SCRATCH::~HOST_SCRATCH() {
    // The error_code overload reports a failed removal here instead of throwing from the
    // destructor.
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
}

std::string HOST_SCRATCH::write(const std::string& name, const std::string& text) const {
    std::ofstream(m_dir / name, std::ios::binary) << text;
    return name;
}

// From the environment: the build names source files from the clone's root, so __FILE__ cannot tell
// where the clone is.
fs::path host_source_dir() {
    const char* source_dir = std::getenv("GXLINK_TEST_SOURCE_DIR");
    if (source_dir == nullptr) {
        ADD_FAILURE() << "GXLINK_TEST_SOURCE_DIR is not set";
        return {};
    }
    return fs::path(source_dir).lexically_normal();
}

std::string read_text(const fs::path& path) {
    // A file that cannot be opened reads as "", the same as an empty one.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path host_program() {
    const char* bin_dir = std::getenv("GXLINK_TEST_BIN_DIR");
    if (bin_dir == nullptr) {
        ADD_FAILURE() << "GXLINK_TEST_BIN_DIR is not set";
        return {};
    }
    return fs::path(bin_dir) / "bin" / "gxlink-host";
}

HOST_OUTPUT run_host(const std::vector<std::string>& args, const fs::path& cwd,
                     const std::map<std::string, std::string>& env, const fs::path& program) {
    HOST_OUTPUT output;
    const fs::path binary = program.empty() ? host_program() : program;
    if (binary.empty()) return output;
    HOST_SCRATCH capture;
    // An empty ini file: /dev/null is no regular file, which the host refuses as an ini file.
    std::map<std::string, std::string> environment = {
        {"GXLINK_INI", (capture.dir() / capture.write("empty.ini", "")).string()}};
    // Applied after the default, so a caller's GXLINK_INI replaces the empty file.
    for (const auto& [name, value] : env) environment[name] = value;
    std::string command = "cd " + quote(cwd.string()) + " &&";
    // The unsets are commands of their own and must come first, because the NAME=value words have
    // to stand directly before the program.
    for (const auto& [name, value] : environment) {
        if (value.empty()) command += " unset " + name + " &&";
    }
    for (const auto& [name, value] : environment) {
        if (!value.empty()) command += " " + name + "=" + quote(value);
    }
    command += " " + quote(binary.string());
    for (const std::string& arg : args) command += " " + quote(arg);
    // The redirections bind to the program alone, not to the cd before it.
    command += " >" + quote((capture.dir() / "out").string()) + " 2>" + quote((capture.dir() / "err").string());
    const int status = std::system(command.c_str());
    output.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    output.out = read_text(capture.dir() / "out");
    output.err = read_text(capture.dir() / "err");
    return output;
}

HOST_OUTPUT run_host_in_child(const std::vector<std::string>& args, const fs::path& cwd) {
    HOST_OUTPUT output;
    HOST_SCRATCH capture;
    const fs::path ini = capture.dir() / capture.write("empty.ini", "");
    std::vector<std::string> all_args = {"--examples-dir", (host_source_dir() / "examples").string()};
    all_args.insert(all_args.end(), args.begin(), args.end());
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "no child process";
        return output;
    }
    if (child == 0) {
        // The run's own: the files it writes, the switches it reads and what it prints.
        if (chdir(cwd.c_str()) != 0 || setenv("GXLINK_INI", ini.c_str(), 1) != 0) _exit(125);
        // The child inherits the test program's environment, so these are cleared to keep the
        // caller's settings out of the run.
        for (const char* variable : {"GXLINK_DEBUG_LEVEL", "GXLINK_DB_DIR", "GXLINK_PROJECT_DIR"}) unsetenv(variable);
        if (std::freopen((capture.dir() / "out").c_str(), "w", stdout) == nullptr ||
            std::freopen((capture.dir() / "err").c_str(), "w", stderr) == nullptr)
            _exit(125);
        // As in gxlink-host: the messages printed, an internal error the suite's own.
        MSG_SINK::get().set_echo(true);
        msg_internal_error_set_handler(nullptr);
        Tcl_FindExecutable("/proc/self/exe");
        const int code = host_run_command(all_args, HOST_PLUGIN_SOURCE::LINKED);
        std::fflush(nullptr);
        // Skips the exit handlers and static destructors inherited from the test program; stdio is
        // not flushed either, hence the flush above.
        _exit(code);
    }
    int status = 0;
    // Waits again when a signal interrupts the call.
    while (waitpid(child, &status, 0) < 0) {
    }
    output.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    output.out = read_text(capture.dir() / "out");
    output.err = read_text(capture.dir() / "err");
    return output;
}

HOST_OUTPUT run_example_with_more_settings(const std::string& example, const std::string& more_settings,
                                           const HOST_SCRATCH& scratch, const std::vector<std::string>& more_args) {
    const fs::path settings = host_source_dir() / "examples" / example / "settings.vsf";
    // The added text follows the file's last character directly, so the example's settings must
    // end with a newline. The returned name is relative and resolves because the host runs in the
    // scratch folder.
    std::vector<std::string> args = {"--example", example, "--settings",
                                     scratch.write("settings.vsf", read_text(settings) + more_settings)};
    args.insert(args.end(), more_args.begin(), more_args.end());
    return run_host(args, scratch.dir());
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b".
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool has_line(const std::string& out, const std::string& line) {
    // The second test covers the first line, which has no newline before it. A last line without a
    // newline does not match.
    return out.find("\n" + line + "\n") != std::string::npos || out.rfind(line + "\n", 0) == 0;
}
