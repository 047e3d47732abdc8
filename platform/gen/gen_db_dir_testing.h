// The host's and the tests' choice of the database directory (gen_db_dir.h).
#pragma once

#include "platform/gen/gen_db_dir.h"

#include <iosfwd>
#include <string>
#include <vector>

void gen_set_db_dir_path(const std::string& path);

// A file the suite's dump writers could not write (a dump an ini switch asked for: the atom netlist,
// the placer's design and placement), with the reason; the host warns of each.
struct GEN_UNWRITTEN_FILE {
    std::string path;
    std::string reason;
};
// Notes one; `error_number` is the errno of the failure (0: none known).
void gen_note_unwritten_file(const std::string& path, int error_number);
// The files noted since the last call, in order.
std::vector<GEN_UNWRITTEN_FILE> gen_take_unwritten_files();

// The writers' side: opens a dump file for writing, noting it when it cannot be opened; closes it,
// noting it when a write failed. Each is true when all went well.
bool gen_open_dump(std::ofstream& out, const std::string& path);
bool gen_close_dump(std::ofstream& out, const std::string& path);
