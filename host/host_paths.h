// Where the stand-in fitter finds what it ships with, relative to its own executable so that the
// build tree and any copy of it work alike: with the executable in <root>/bin, the plug-in is
// <root>/lib/libgxlink.so (or libgxlink.so beside the executable) and the examples are
// <root>/share/gxlink/examples (or examples/ beside the executable). Options name others.
#pragma once

#include <string>
#include <vector>

// The folder of the running executable.
std::string host_executable_dir();
// The places looked at, in order.
std::vector<std::string> host_plugin_candidates();
std::vector<std::string> host_examples_candidates();
// The first candidate that exists, or the first candidate when none does.
std::string host_first_existing(const std::vector<std::string>& candidates);
// A file a project's input names: a relative `name` is taken from `folder`, the folder of the file that names
// it (the project's folder, where the fitter runs); an absolute one, or any name when `folder` is empty, stays.
std::string host_project_file(const std::string& folder, const std::string& name);
