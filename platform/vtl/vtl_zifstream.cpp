#include "platform/vtl/vtl_zifstream.h"

VTL_ZIFSTREAM::VTL_ZIFSTREAM(const char* path, int, void*, int) : std::istream(nullptr) {
    rdbuf(&m_buffer);
    if (path == nullptr || m_buffer.open(path, std::ios::in | std::ios::binary) == nullptr) setstate(std::ios::failbit);
}

void VTL_ZIFSTREAM::close() {
    if (m_buffer.close() == nullptr) setstate(std::ios::failbit);
}
