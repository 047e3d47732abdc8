// The project directory of the compilation: where the user's project files live and where debug
// dumps that a developer asks for by switch are written.
#pragma once

#include <string>

// The directory the host named (gen_project_dir_testing.h); else the one the environment variable
// GXLINK_PROJECT_DIR names; else the working directory (".").
std::string gen_get_project_dir_path();
