// The host's and the tests' choice of the database directory (gen_db_dir.h).
#pragma once

#include "platform/gen/gen_db_dir.h"

#include <string>

void gen_set_db_dir_path(const std::string& path);
