// Profiling bins: named scopes under a tag, counting calls and time.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

class GEN_PROFILE_BINS {
public:
    // Opens the bin "name" under "tag"; bins nest. `limit` and `extra` are accepted as the suite's
    // interface has them and not used.
    static void open_with_tag(const char* tag, const char* name, int limit = 0x7fffffff, void* extra = nullptr);
    // Closes the most recently opened bin.
    static void close();

    static long call_count(const std::string& tag, const std::string& name);
    static double seconds(const std::string& tag, const std::string& name);
    // One line per bin: "tag name calls seconds".
    static void print(std::ostream& out);
};

// Opens a bin for the lifetime of the object.
class GEN_PROFILER {
public:
    GEN_PROFILER(const char* tag, const char* name) { GEN_PROFILE_BINS::open_with_tag(tag, name); }
    ~GEN_PROFILER() { GEN_PROFILE_BINS::close(); }
    GEN_PROFILER(const GEN_PROFILER&) = delete;
    GEN_PROFILER& operator=(const GEN_PROFILER&) = delete;
};
