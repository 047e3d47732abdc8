/*
 * Starts a child with fork, redirects its standard streams into pipes and turns what comes back
 * into a CHILD_RESULT. Both runners follow the same order: the parent closes the ends it does not
 * use, drains output and error to their end, then waits for the exit status. One runs a function
 * in the forked copy, the other replaces the child with a program. The last two functions help to
 * find such a program and prepare its environment.
 */
#include "tests/support/hssi_child_process.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Waits on both pipes together. Reading one to its end first could hang, with the child blocked on
// the other pipe once that is full.
void read_both(int out_fd, int err_fd, CHILD_RESULT& result) {
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* targets[2] = {&result.out, &result.err};
    int open_count = 2;
    char buffer[4096];
    while (open_count > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            // A closed entry has descriptor -1, which poll ignores. A hang-up counts as ready so
            // that the final read can report end of file.
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof(buffer));
            if (n > 0) {
                targets[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
}

// An exit with code 3 gives exited true, exit_code 3 and signal_number 0; a death by signal 9
// gives false, -1 and 9.
void finish(pid_t pid, CHILD_RESULT& result) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    result.exited = WIFEXITED(status);
    result.exit_code = result.exited ? WEXITSTATUS(status) : -1;
    result.signal_number = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace

CHILD_RESULT run_in_child(const std::function<void()>& body) {
    int out_pipe[2];
    int err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) std::abort();
    // Text still buffered here would be copied into the child by fork and could show up in its
    // captured output.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(err_pipe[1], STDERR_FILENO);
        close(out_pipe[0]);
        close(err_pipe[0]);
        close(out_pipe[1]);
        close(err_pipe[1]);
        body();
        // _exit skips the flushing of stdio buffers, along with exit handlers and static
        // destructors, so output still buffered must be written first.
        std::fflush(stdout);
        _exit(0);
    }
    // While the parent keeps a write end open, the pipe never reports end of file and read_both
    // would not return.
    close(out_pipe[1]);
    close(err_pipe[1]);
    CHILD_RESULT result;
    read_both(out_pipe[0], err_pipe[0], result);
    finish(pid, result);
    return result;
}

CHILD_RESULT run_program(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, const std::string& input) {
    int in_pipe[2];
    int out_pipe[2];
    int err_pipe[2];
    if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) std::abort();

    std::vector<std::string> env_text;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // An inherited entry is dropped when env names the same variable: A=1 inherited and A=2 in
        // env leaves A=2 alone.
        if (env.count(entry.substr(0, entry.find('='))) == 0) env_text.push_back(entry);
    }
    for (const auto& [name, value] : env) env_text.push_back(name + "=" + value);
    // Pointers are taken once env_text is complete, since growing the vector could move the
    // strings they point into. The argument list below follows the same rule.
    std::vector<char*> envp;
    for (std::string& entry : env_text) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_text{program};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argv_text) argv.push_back(arg.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in_pipe[0], STDIN_FILENO);
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(err_pipe[1], STDERR_FILENO);
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
        execve(program.c_str(), argv.data(), envp.data());
        // Reached when execve fails, as it does not return on success; 127 is the code shells use
        // for a command not found.
        _exit(127);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    // The scripts are small: they fit the pipe whole.
    if (!input.empty() && write(in_pipe[1], input.data(), input.size()) < 0) std::abort();
    // Gives the child end of file on its standard input; a program that reads to the end would
    // otherwise keep waiting.
    close(in_pipe[1]);
    CHILD_RESULT result;
    read_both(out_pipe[0], err_pipe[0], result);
    finish(pid, result);
    return result;
}

std::string find_on_path(const std::vector<std::string>& names) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::string();
    // The order of names outranks the order of directories: the whole PATH is tried for the first
    // name before the second is considered.
    for (const std::string& name : names) {
        std::string dirs = path;
        size_t start = 0;
        while (start <= dirs.size()) {
            // The last directory has no colon after it, so the search result is capped at the
            // length. For "/a:/b" the pieces are 0 to 2 and 3 to 5, and start then becomes 6,
            // which ends the loop.
            const size_t end = std::min(dirs.find(':', start), dirs.size());
            const std::string candidate = dirs.substr(start, end - start) + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
            start = end + 1;
        }
    }
    return std::string();
}

std::map<std::string, std::string> sanitizer_preload_env() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t slash = line.find('/');
        // Matches a mapped file whose name begins with libasan.so, including one with a version
        // suffix. The path is the rest of the line from its first slash.
        if (slash == std::string::npos || line.find("/libasan.so") == std::string::npos) continue;
        // A shell's own leaks at exit are not this library's.
        return {{"LD_PRELOAD", line.substr(slash)}, {"ASAN_OPTIONS", "detect_leaks=0"}};
    }
    return {};
}
