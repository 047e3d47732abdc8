// The compilation's database directory, where dump and report files go.
#pragma once

#include <string>

// "." until the host names another directory.
std::string gen_get_db_dir_path();
void gen_set_db_dir_path(const std::string& path);
