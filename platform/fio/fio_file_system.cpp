/*
 * Puts questions about a path's full text to the standard filesystem library, using the error_code
 * overloads so that a failed query becomes an ordinary answer instead of an exception.
 */
#include "platform/fio/fio_file_system.h"

#include "platform/fio/fio_path.h"

#include <filesystem>
#include <system_error>

bool FIO_FILE_SYSTEM::exists(const FIO_PATH& path) {
    std::error_code error;
    return std::filesystem::exists(path.fullpath(), error) && !error;
}

bool FIO_FILE_SYSTEM::is_regular_file(const FIO_PATH& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path.fullpath(), error) && !error;
}

FIO_PATH FIO_FILE_SYSTEM::get_current_directory() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    // The whole directory text becomes the base name of the result.
    return FIO_PATH(error ? std::string(".") : current.string());
}
