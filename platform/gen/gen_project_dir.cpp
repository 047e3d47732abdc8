/*
 * Keeps the host's choice of project directory and works out the fallback afresh on each request.
 */
#include "platform/gen/gen_project_dir.h"

#include "platform/gen/gen_project_dir_testing.h"

#include <cstdlib>

namespace {

std::string& host_project_dir() {
    static std::string path;
    return path;
}

}  // namespace

std::string gen_get_project_dir_path() {
    if (!host_project_dir().empty()) return host_project_dir();
    const char* from_environment = std::getenv("GXLINK_PROJECT_DIR");
    // A variable set to the empty text counts as unset. The directory is not created here.
    return from_environment != nullptr && *from_environment != '\0' ? from_environment : ".";
}

void gen_set_project_dir_path(const std::string& path) { host_project_dir() = path; }
