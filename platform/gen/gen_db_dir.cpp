/*
 * Chooses the directory for dump and report files and keeps a process-wide list of files that
 * could not be written. A writer opens with gen_open_dump and finishes with gen_close_dump; either
 * one notes a failure, and the host drains the notes with gen_take_unwritten_files.
 */
#include "platform/gen/gen_db_dir.h"
#include "platform/gen/gen_db_dir_testing.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

std::string& host_db_dir() {
    static std::string path;
    return path;
}

std::vector<GEN_UNWRITTEN_FILE>& unwritten_files() {
    static std::vector<GEN_UNWRITTEN_FILE> files;
    return files;
}

}  // namespace

std::string gen_get_db_dir_path() {
    std::string path = host_db_dir();
    if (path.empty()) {
        const char* from_environment = std::getenv("GXLINK_DB_DIR");
        path = from_environment != nullptr && *from_environment != '\0' ? from_environment : "db";
    }
    // A failure to create the directory is dropped and the path returned anyway; opening a file
    // there then fails.
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}

void gen_set_db_dir_path(const std::string& path) { host_db_dir() = path; }

// Beside the directory's state: the suite's writers note their failures here, and the suite calls
// nothing of the fixtures.
void gen_note_unwritten_file(const std::string& path, int error_number) {
    unwritten_files().push_back({path, error_number != 0 ? std::strerror(error_number) : "the write failed"});
}

std::vector<GEN_UNWRITTEN_FILE> gen_take_unwritten_files() {
    std::vector<GEN_UNWRITTEN_FILE> files;
    // The swap empties the shared list, so each note is handed out once.
    files.swap(unwritten_files());
    return files;
}

bool gen_open_dump(std::ofstream& out, const std::string& path) {
    // Cleared first so that an errno left by an earlier call is not given as the reason.
    errno = 0;
    out.open(path, std::ios::out | std::ios::trunc);
    if (out.is_open()) return true;
    gen_note_unwritten_file(path, errno);
    return false;
}

bool gen_close_dump(std::ofstream& out, const std::string& path) {
    errno = 0;
    out.close();
    // Buffered data may be written only at close, so the stream is tested after it; an earlier
    // failed write shows here too.
    if (out) return true;
    gen_note_unwritten_file(path, errno);
    return false;
}
