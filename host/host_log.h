// The fitter log on standard output: the host's own lines, and the messages and debug text the plug-in
// posts, which the message system prints as they come. The summary counts what the log shows, line by
// line, by severity (a posted message's sub-messages are lines of their own).
#pragma once

#include <string>

enum class HOST_SEVERITY { INFO, WARNING, ERROR };

// Prints "Info: <text>", "Warning: <text>" or "Error: <text>" and counts it.
void host_log(HOST_SEVERITY severity, const std::string& text);
void host_info(const std::string& text);
void host_warning(const std::string& text);
void host_error(const std::string& text);

struct HOST_LOG_COUNTS {
    int errors = 0;
    int warnings = 0;
    int info = 0;
    int debug = 0;
};
HOST_LOG_COUNTS host_log_counts();
