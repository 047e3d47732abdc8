// Safe printf-style formatting and debug printing shared by every part of the plug-in.
#pragma once

#include <fmt/format.h>
#include <fmt/printf.h>

#include <cstddef>
#include <string>

// The Boost assertion hook: a failed Boost assertion is an internal error of "HSSI".
[[noreturn]] void hssi_boost_assertion_failed(const char* expression, const char* function, const char* file,
                                              long line);

// printf-style formatting that never throws: false and "(unprintable)" when the arguments
// do not fit the format.
bool hssi_safe_sprintf(std::string& out, fmt::string_view format, fmt::printf_args args);

// Brace-style formatting that never throws: false and "(unprintable)" when the arguments do not fit
// the format.
bool hssi_safe_vformat(std::string& out, fmt::string_view format, fmt::format_args args);

// Replaces `out` by a report of a format that its `count` arguments do not fit.
void hssi_format_mismatch_report(std::string& out, fmt::string_view format, std::size_t count, fmt::format_args args);

// The one routine through which debug text leaves the plug-in (tag "HSSI").
bool hssi_debug_printf(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Whether debug text of `level` would be shown; guards costly traces.
bool hssi_debug_level_enabled(int level);

// Formats printf-style; a format that does not fit its arguments yields the mismatch report.
template <typename... ARGS> std::string hssi_format_to_string(const char* format, const ARGS&... args) {
    std::string result;
    if (!hssi_safe_sprintf(result, format, fmt::make_printf_args(args...)))
        hssi_format_mismatch_report(result, format, sizeof...(ARGS), fmt::make_format_args(args...));
    return result;
}

// A debug trace line: formatted safely, printed at level 2 through "%s".
template <typename... ARGS> bool hssi_debug_trace(const char* format, const ARGS&... args) {
    return hssi_debug_printf(2, "%s", hssi_format_to_string(format, args...).c_str());
}

// The same for callers that have already asked hssi_debug_level_enabled(2).
bool hssi_debug_print_unchecked(const std::string& text);
template <typename... ARGS> bool hssi_debug_trace_unchecked(const char* format, const ARGS&... args) {
    return hssi_debug_print_unchecked(hssi_format_to_string(format, args...));
}
