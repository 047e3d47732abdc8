// Runs the stand-in fitter as a process, the way a user runs it, and captures what it prints.
#pragma once

#include <filesystem>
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

// The repository's root folder (where examples/ lives).
std::filesystem::path host_source_dir();
// Runs gxlink-host from GXLINK_TEST_BIN_DIR with the arguments in the folder `cwd`.
HOST_OUTPUT run_host(const std::vector<std::string>& args, const std::filesystem::path& cwd);
std::string read_text(const std::filesystem::path& path);
