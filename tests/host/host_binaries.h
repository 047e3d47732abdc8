// The programs and shared libraries of a built or installed tree, read as files: what a loader or a user
// finds in them, whatever the tree's folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Every ELF program and shared library below `root` (not object files or archives, not links, nothing
// in CMake's own CMakeFiles/ folders).
std::vector<std::filesystem::path> elf_binaries(const std::filesystem::path& root);

// The programs and shared libraries a build tree's targets make, from the list its configure writes
// (gxlink_binaries.txt), those that are built: a binary an earlier build of a removed target left there
// is none of them.
std::vector<std::filesystem::path> build_binaries(const std::filesystem::path& build);

// The entries of the binary's library search path (DT_RPATH and DT_RUNPATH) that are neither absolute nor
// taken from $ORIGIN, as "RUNPATH '<path>' has the entry '<entry>'": an empty or relative entry is a
// folder of the working folder, which the loader searches before the system's.
std::vector<std::string> loose_search_path_entries(const std::filesystem::path& binary);

// The names of the binary's sections that hold `text`, of those whose name `read` accepts.
std::vector<std::string> sections_holding(const std::filesystem::path& binary, const std::string& text,
                                          const std::function<bool(const std::string&)>& read);
