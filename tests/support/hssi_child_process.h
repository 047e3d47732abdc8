// Runs code or a program in a child process and collects its exit and its output, for
// tests of behaviour that ends the process or needs a fresh load of the library.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

struct CHILD_RESULT {
    bool exited = false;  // false: killed by a signal
    int exit_code = -1;
    int signal_number = 0;
    std::string out;
    std::string err;
};

// Forks; the child runs `body` with standard output and error captured, then exits 0.
CHILD_RESULT run_in_child(const std::function<void()>& body);

// Runs `program` with `args`, the environment plus `env`, and `input` on standard input.
CHILD_RESULT run_program(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, const std::string& input);

// The first of `names` found on PATH; empty when none is.
std::string find_on_path(const std::vector<std::string>& names);

// The environment a non-instrumented program needs to load this build's instrumented
// library (the sanitizer runtime preloaded); empty for an uninstrumented build.
std::map<std::string, std::string> sanitizer_preload_env();
