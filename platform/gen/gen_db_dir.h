// The compilation's database directory, where dump and report files go.
#pragma once

#include <string>

// The directory the host named (gen_db_dir_testing.h); else the one the environment variable
// GXLINK_DB_DIR names; else "db" under the working directory. It is created when missing.
std::string gen_get_db_dir_path();
