/*
 * Finds the plug-in and the examples from the folder of the running executable: the candidate
 * functions build their paths on it, and host_first_existing settles on one.
 */
#include "host/host_paths.h"

#include <linux/limits.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

std::string host_executable_dir() {
    char buffer[PATH_MAX + 1] = {};
    // readlink adds no terminating null, so its return value sets the length; on failure "." makes
    // the candidates relative to the working directory.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (length <= 0) return ".";
    return std::filesystem::path(std::string(buffer, static_cast<size_t>(length))).parent_path().string();
}

std::vector<std::string> host_plugin_candidates() {
    const std::string bin = host_executable_dir();
    return {bin + "/../lib/libgxlink.so", bin + "/libgxlink.so"};
}

std::vector<std::string> host_examples_candidates() {
    const std::string bin = host_executable_dir();
    return {bin + "/../share/gxlink/examples", bin + "/examples"};
}

std::string host_first_existing(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        std::error_code ignored;
        if (std::filesystem::exists(candidate, ignored)) {
            // Resolves the "/../" in a candidate; on an error the result is empty and the
            // candidate is returned as written.
            const std::filesystem::path canonical = std::filesystem::weakly_canonical(candidate, ignored);
            return canonical.empty() ? candidate : canonical.string();
        }
    }
    return candidates.empty() ? std::string() : candidates.front();
}

std::string host_project_file(const std::string& folder, const std::string& name) {
    const std::filesystem::path file(name);
    if (folder.empty() || name.empty() || file.is_absolute()) return name;
    return (std::filesystem::path(folder) / file).lexically_normal().string();
}
