// A file path: a directory and a base name with an optional extension.
#pragma once

#include <string>
#include <utility>

class FIO_PATH {
public:
    FIO_PATH(std::string directory, std::string base_name)
        : m_directory(std::move(directory)), m_base_name(std::move(base_name)) {}
    // A path given as one text (a parameter, an assignment); fullpath() gives the text back.
    explicit FIO_PATH(std::string path) : m_base_name(std::move(path)) {}

    // Gives the path the extension; a non-empty `suffix` is added to the base name before it.
    void extension(const std::string& extension, const std::string& suffix);
    // Directory, "/", base name and ".extension" when there is one.
    std::string fullpath() const;
    // The last component of the path, extension included ("a.json" of "profiles/a.json").
    std::string get_file_name() const;
    // The same path written plainly: "." components, repeated separators and "folder/.." pairs
    // removed; nothing on disk is looked at.
    FIO_PATH flatten() const;
    // The path as seen from the directory, both taken against the working directory when relative;
    // the path made absolute when there is no way from one to the other.
    FIO_PATH get_relative_to(const FIO_PATH& directory) const;

    // Paths compare by their text (fullpath).
    friend bool operator==(const FIO_PATH& a, const FIO_PATH& b) { return a.fullpath() == b.fullpath(); }
    friend bool operator!=(const FIO_PATH& a, const FIO_PATH& b) { return !(a == b); }

private:
    std::string m_directory;
    std::string m_base_name;
    std::string m_extension;
};
