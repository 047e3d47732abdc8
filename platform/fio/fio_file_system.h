// Questions about files on disk. None of them throws: a path that cannot be examined is answered as
// one that does not exist.
#pragma once

#include <cstdint>

class FIO_PATH;

class FIO_FILE_SYSTEM {
public:
    // Whether something (a file, a directory, a device ...) exists at the path.
    static bool exists(const FIO_PATH& path);
    // Whether the path names a regular file, links followed.
    static bool is_regular_file(const FIO_PATH& path);
    // The working directory of the process; "." when it cannot be had.
    static FIO_PATH get_current_directory();
};
