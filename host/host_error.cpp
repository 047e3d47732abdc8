#include "host/host_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

struct stat regular_file_info(const std::string& label, const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        throw HOST_INPUT_ERROR(label + ": cannot be read (" + std::strerror(errno) + ")");
    }
    if (!S_ISREG(info.st_mode)) throw HOST_INPUT_ERROR(label + ": not a regular file");
    return info;
}

}  // namespace

void host_check_regular_file(const std::string& label, const std::string& path) { regular_file_info(label, path); }

std::string host_read_text_file(const std::string& label, const std::string& path) {
    // Inputs are text files of modest size; anything larger is a mistake, not a design.
    constexpr off_t MAX_SIZE = 64 * 1024 * 1024;
    if (regular_file_info(label, path).st_size > MAX_SIZE) throw HOST_INPUT_ERROR(label + ": larger than 64 MiB");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw HOST_INPUT_ERROR(label + ": cannot be read (" + std::strerror(errno) + ")");
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    // The mark is no character of the text: read with it, the first name of the file would carry
    // invisible bytes and match nothing.
    if (content.starts_with(HOST_BYTE_ORDER_MARK)) content.erase(0, HOST_BYTE_ORDER_MARK.size());
    return content;
}

std::string host_read_file(const std::string& what, const std::string& path) {
    return host_read_text_file(what + " '" + path + "'", path);
}

std::string host_text_position(const std::string& text, size_t offset) {
    const size_t position = std::min(offset, text.size());
    size_t line = 1;
    size_t line_start = 0;
    for (size_t i = 0; i < position; ++i) {
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(position - line_start + 1);
}
