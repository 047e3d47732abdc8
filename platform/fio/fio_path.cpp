#include "platform/fio/fio_path.h"

void FIO_PATH::extension(const std::string& extension, const std::string& suffix) {
    m_base_name += suffix;
    m_extension = extension;
}

std::string FIO_PATH::fullpath() const {
    std::string path = m_directory.empty() ? m_base_name : m_directory + "/" + m_base_name;
    if (!m_extension.empty()) path += "." + m_extension;
    return path;
}
