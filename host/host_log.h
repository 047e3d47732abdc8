// The fitter log on standard output: the host's own lines, and the messages and debug text the plug-in
// posts, which the message system prints as they come. The summary counts what the log shows, line by
// line, by severity (a posted message's sub-messages are lines of their own).
//
// Every line the host prints, on the log and on standard error, goes out through here and is made
// printable first: names and values from the user's files can hold any byte, and a line of the log
// must never be able to pass for another (a fake "Result: PASSED", an error split over lines).
#pragma once

#include <string>
#include <string_view>

enum class HOST_SEVERITY { INFO, WARNING, ERROR };

// Prints "Info: <text>", "Warning: <text>" or "Error: <text>" and counts it.
void host_log(HOST_SEVERITY severity, const std::string& text);
void host_info(const std::string& text);
void host_warning(const std::string& text);
void host_error(const std::string& text);

// Prints one line of the log as it is given (made printable), without counting it.
void host_print_line(const std::string& line);
// Prints "gxlink-host: <line>" on standard error (made printable).
void host_print_to_stderr(const std::string& line);
// Shows the message system's lines through host_print_line.
void host_log_take_message_lines();

// The text with every control character, byte that is not UTF-8 and invisible formatting character
// written as an escape ("\n", "\t", "\x01", "\ufeff"; a backslash as "\\"); other text, ASCII or
// UTF-8, unchanged.
std::string host_printable(std::string_view text);

struct HOST_LOG_COUNTS {
    int errors = 0;
    int warnings = 0;
    int info = 0;
    int debug = 0;
};
HOST_LOG_COUNTS host_log_counts();
