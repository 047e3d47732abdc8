// The host's side of the project directory (gen_project_dir.h). The directory is process-wide, so
// this is defined beside it in the suite.
#pragma once

#include "platform/gen/gen_project_dir.h"

#include <string>

// "" gives the choice back to the environment variable and the working directory.
void gen_set_project_dir_path(const std::string& path);
