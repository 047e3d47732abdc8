// Bad input to the stand-in fitter: one line naming the input and what is wrong. The host prints it
// and ends with exit code 2 before any module phase runs.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class HOST_INPUT_ERROR : public std::runtime_error {
public:
    explicit HOST_INPUT_ERROR(const std::string& what) : std::runtime_error(what) {}
};

inline constexpr int HOST_EXIT_OK = 0;
inline constexpr int HOST_EXIT_FAILED = 1;     // a phase failed, a cell found no place or an error was logged
inline constexpr int HOST_EXIT_BAD_INPUT = 2;  // bad option, input file, ini file or plug-in
inline constexpr int HOST_EXIT_INTERNAL = 3;   // what the plug-in's internal errors end with too

// Every file the host reads (design, settings, ini file, device.options, plug-in) is a regular file:
// a directory would read as empty, a FIFO would block the open and a device such as /dev/zero would
// never end. HOST_INPUT_ERROR "<label>: cannot be read (<reason>)" or "<label>: not a regular file";
// `label` names the file as the error shows it ("ini file 'x.ini' (GXLINK_INI)").
void host_check_regular_file(const std::string& label, const std::string& path);
// The UTF-8 byte-order mark, which editors may put at the start of a text file.
inline constexpr std::string_view HOST_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// A whole text file, checked as above, without the one byte-order mark an editor may have put at its
// start; HOST_INPUT_ERROR "<label>: ..." when it cannot be read.
std::string host_read_text_file(const std::string& label, const std::string& path);
// The same with the label "<what> '<path>'".
std::string host_read_file(const std::string& what, const std::string& path);

// "line L, column C" of the character at `offset` of `text` (both counted from 1).
std::string host_text_position(const std::string& text, size_t offset);
