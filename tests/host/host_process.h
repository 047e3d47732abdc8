// Runs the stand-in fitter as a process, the way a user runs it, and captures what it prints.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct HOST_OUTPUT {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// A fresh scratch folder for one test's input files, removed at the end of the test.
class HOST_SCRATCH {
public:
    HOST_SCRATCH();
    ~HOST_SCRATCH();
    HOST_SCRATCH(const HOST_SCRATCH&) = delete;
    HOST_SCRATCH& operator=(const HOST_SCRATCH&) = delete;

    const std::filesystem::path& dir() const { return m_dir; }
    // Writes a file in the folder and returns its name (relative to the folder).
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path m_dir;
};

// The repository's root folder (where examples/ lives), from GXLINK_TEST_SOURCE_DIR.
std::filesystem::path host_source_dir();
// The build's gxlink-host (in GXLINK_TEST_BIN_DIR).
std::filesystem::path host_program();
// Runs `program` (the build's gxlink-host by default) with the arguments in the folder `cwd`. The
// environment gets GXLINK_INI naming an empty file (no ini switches) and then `env`; a value of "" unsets.
HOST_OUTPUT run_host(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                     const std::map<std::string, std::string>& env = {}, const std::filesystem::path& program = {});
// The same run as run_host, with the program's own copy of the host and the plug-in (this test program
// links both), in a child process of its own: without starting a program and loading the libraries, which
// under the sanitizers takes as long as a small run. The examples come from the clone.
HOST_OUTPUT run_host_in_child(const std::vector<std::string>& args, const std::filesystem::path& cwd);
std::string read_text(const std::filesystem::path& path);
// Runs the example NAME with its settings file and `more_settings` after it (written into `scratch`,
// where the host runs), and `more_args` after the example's.
HOST_OUTPUT run_example_with_more_settings(const std::string& example, const std::string& more_settings,
                                           const HOST_SCRATCH& scratch, const std::vector<std::string>& more_args = {});
// The text's lines, without their ends.
std::vector<std::string> lines_of(const std::string& text);
// Whether `out` holds `line` as a whole line.
bool has_line(const std::string& out, const std::string& line);
