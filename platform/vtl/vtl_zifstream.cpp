#include "platform/vtl/vtl_zifstream.h"

#include <sys/stat.h>

namespace {

// Only a regular file opens: a FIFO would block the open and a device such as /dev/zero would never
// end, and a directory would read as an empty file.
bool is_regular_file(const char* path) {
    struct stat info {};
    return path != nullptr && ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

VTL_ZIFSTREAM::VTL_ZIFSTREAM(const char* path, int, void*, int) : std::istream(nullptr) {
    rdbuf(&m_buffer);
    if (!is_regular_file(path) || m_buffer.open(path, std::ios::in | std::ios::binary) == nullptr)
        setstate(std::ios::failbit);
}

void VTL_ZIFSTREAM::close() {
    if (m_buffer.close() == nullptr) setstate(std::ios::failbit);
}
