/*
 * Formats a four-line work-around banner and sends it line by line to the debug output, then marks
 * it as printed for the caller.
 */
#include "netlist_ops/hssi_hack_warning.h"

#include "foundation/hssi_format.h"

#include <string>

namespace {

void print_line(const std::string& text) {
    if (!hssi_debug_level_enabled(2)) return;
    hssi_debug_print_unchecked(text);
}

// A format that does not fit its arguments is reported and not thrown to the caller; whatever text
// there is gets returned.
template <typename... ARGS> std::string banner_line(const char* format, const ARGS&... args) {
    std::string text;
    if (!hssi_safe_vformat(text, format, fmt::make_format_args(args...)))
        hssi_format_mismatch_report(text, format, sizeof...(ARGS), fmt::make_format_args(args...));
    return text;
}

}  // namespace

void hssi_print_hack_warning(bool& printed, const char* file, int line, const char* author, int case_number,
                             const char* description) {
    // Null texts become empty strings before formatting. They are passed as arguments, so braces
    // in a description are printed as they are.
    const std::string file_text = file != nullptr ? file : "";
    const std::string author_text = author != nullptr ? author : "";
    const std::string description_text = description != nullptr ? description : "";
    print_line(banner_line("****** HACK WARNING ******"));
    print_line(banner_line("\t{}({}) contains a hack by {} and is tracked by case {}", file_text, line, author_text,
                           case_number));
    print_line(banner_line("\tDescription: {}.", description_text));
    print_line(banner_line("**** END HACK WARNING ****"));
    printed = true;
}
