// The template library's input file stream that reads a file plain or, where the suite supports it,
// compressed. The stand-in reads every file as plain bytes; the mode, the reserved pointer and the
// buffer size in kilobytes are accepted as the suite has them. A path that is not a regular file (a
// directory, a FIFO, a device) does not open, as a missing file does not.
#pragma once

#include <fstream>
#include <istream>

class VTL_ZIFSTREAM : public std::istream {
public:
    VTL_ZIFSTREAM(const char* path, int mode, void* reserved, int buffer_kb);
    VTL_ZIFSTREAM(const VTL_ZIFSTREAM&) = delete;
    VTL_ZIFSTREAM& operator=(const VTL_ZIFSTREAM&) = delete;

    bool is_open() const { return m_buffer.is_open(); }
    void close();

private:
    std::filebuf m_buffer;
};
