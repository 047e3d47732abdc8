#include "platform/gen/gen_db_dir.h"

static std::string& db_dir() {
    static std::string path = ".";
    return path;
}

std::string gen_get_db_dir_path() { return db_dir(); }
void gen_set_db_dir_path(const std::string& path) { db_dir() = path; }
