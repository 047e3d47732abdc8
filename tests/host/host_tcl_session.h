// The scripting package in a Tcl shell as examples/README.md shows it, run in a real tclsh, so that the
// document and what a shell prints cannot drift apart.
#pragma once

#include <filesystem>
#include <string>

// Runs in `tclsh`, against the library in `lib_dir` (for the README's build/release/lib), the README's
// session and its load without the index, and expects each command to print what the README shows. The
// session's shell searches `package_dir` for the package (TCLLIBPATH); by default the library's folder,
// as in the build tree.
void expect_the_readme_tcl_sessions(const std::string& tclsh, const std::filesystem::path& lib_dir,
                                    const std::filesystem::path& package_dir = {});
