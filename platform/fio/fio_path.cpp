/*
 * Joins the parts of a path into one text and derives new paths from it. The queries start from
 * fullpath(), and a derived path normally holds its whole text in the base name.
 */
#include "platform/fio/fio_path.h"

#include <filesystem>
#include <system_error>

void FIO_PATH::extension(const std::string& extension, const std::string& suffix) {
    // The suffix accumulates while the extension is replaced: "a" given ("json", "_x") twice
    // becomes "a_x_x.json".
    m_base_name += suffix;
    m_extension = extension;
}

std::string FIO_PATH::fullpath() const {
    std::string path = m_directory.empty() ? m_base_name : m_directory + "/" + m_base_name;
    if (!m_extension.empty()) path += "." + m_extension;
    return path;
}

std::string FIO_PATH::get_file_name() const { return std::filesystem::path(fullpath()).filename().string(); }

FIO_PATH FIO_PATH::flatten() const {
    const std::string text = fullpath();
    if (text.empty()) return *this;
    // The split into parts is lost here: flattening "a.json" and then giving it the extension
    // "txt" yields "a.json.txt".
    return FIO_PATH(std::filesystem::path(text).lexically_normal().string());
}

FIO_PATH FIO_PATH::get_relative_to(const FIO_PATH& directory) const {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(fullpath(), error);
    if (error) return *this;
    const std::filesystem::path base = std::filesystem::absolute(directory.fullpath(), error);
    if (error) return FIO_PATH(absolute.lexically_normal().string());
    // Both sides are normalized first because the comparison goes component by component:
    // "/w/p/a.json" seen from "/w/q" is "../p/a.json".
    const std::filesystem::path relative = absolute.lexically_normal().lexically_relative(base.lexically_normal());
    return FIO_PATH(relative.empty() ? absolute.lexically_normal().string() : relative.string());
}
