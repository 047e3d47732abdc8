#include "platform/gen/gen_db_dir.h"
#include "platform/gen/gen_db_dir_testing.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string& host_db_dir() {
    static std::string path;
    return path;
}

}  // namespace

std::string gen_get_db_dir_path() {
    std::string path = host_db_dir();
    if (path.empty()) {
        const char* from_environment = std::getenv("GXLINK_DB_DIR");
        path = from_environment != nullptr && *from_environment != '\0' ? from_environment : "db";
    }
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}

void gen_set_db_dir_path(const std::string& path) { host_db_dir() = path; }
