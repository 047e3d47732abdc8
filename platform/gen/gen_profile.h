// Profiling bins: named scopes under a tag, counting calls and time (read back through
// gen_profile_testing.h).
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
};

// Opens a bin for the lifetime of the object.
class GEN_PROFILER {
public:
    GEN_PROFILER(const char* tag, const char* name) { GEN_PROFILE_BINS::open_with_tag(tag, name); }
    ~GEN_PROFILER() { GEN_PROFILE_BINS::close(); }
    GEN_PROFILER(const GEN_PROFILER&) = delete;
    GEN_PROFILER& operator=(const GEN_PROFILER&) = delete;
};
