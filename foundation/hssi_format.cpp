/*
 * Turns format strings and arguments into text without letting a mismatch escape as an exception,
 * and passes debug text and failed Boost assertions to the platform's message facility. The
 * header's templates call hssi_safe_sprintf first; when it returns false,
 * hssi_format_mismatch_report overwrites the placeholder text, and the finished string goes to one
 * of the print routines.
 */
#include "foundation/hssi_format.h"

#include "foundation/hssi_assert.h"
#include "platform/msg/msg.h"

#include <boost/assert.hpp>

#include <cstdarg>

void hssi_boost_assertion_failed(const char* expression, const char*, const char* file, long line) {
    MSG_INTERNAL_ERROR::report(expression, HSSI_COMPONENT, file, static_cast<int>(line));
}

namespace boost {
// Boost only declares this hook and its _msg sibling when BOOST_ENABLE_ASSERT_HANDLER is defined;
// the program must supply the definitions.
void assertion_failed(char const* expr, char const* function, char const* file, long line) {
    hssi_boost_assertion_failed(expr, function, file, line);
}
void assertion_failed_msg(char const* expr, char const*, char const* function, char const* file, long line) {
    hssi_boost_assertion_failed(expr, function, file, line);
}
}  // namespace boost

bool hssi_safe_sprintf(std::string& out, fmt::string_view format, fmt::printf_args args) {
    try {
        // Formatting into a local buffer leaves `out` untouched until it succeeds, so an argument
        // may refer to the old text of `out`.
        fmt::basic_memory_buffer<char> buffer;
        fmt::detail::vprintf(buffer, format, args);
        out.assign(buffer.data(), buffer.size());
        return true;
    } catch (...) {
        out = "(unprintable)";
        return false;
    }
}

bool hssi_safe_vformat(std::string& out, fmt::string_view format, fmt::format_args args) {
    try {
        std::string text = fmt::vformat(format, args);
        out = std::move(text);
        return true;
    } catch (...) {
        out = "(unprintable)";
        return false;
    }
}

void hssi_format_mismatch_report(std::string& out, fmt::string_view format, std::size_t count, fmt::format_args args) {
    out = fmt::format("ERROR: args not compatible with format string\nformat: {}\n", format);
    for (std::size_t i = 0; i < count; ++i) {
        out += fmt::format("arg[{}]: ", i);
        try {
            // The selector picks one argument by position: i = 1 gives "{1}\n". Formatting them
            // one at a time confines a failure to its own line.
            const std::string selector = fmt::sprintf("{%d}\n", static_cast<int>(i));
            out += fmt::vformat(selector, args);
        } catch (...) {
            out += "(unprintable)\n";
        }
    }
}

bool hssi_debug_printf(int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const bool result = msg_local_vdebug(HSSI_COMPONENT, level, format, args);
    va_end(args);
    return result;
}

bool hssi_debug_level_enabled(int level) {
    // The order matters: the short circuit keeps MSG_D from being used before the message facility
    // is initialised.
    if (!msg_initialized || !MSG_D::debug_messages_enabled(nullptr)) return false;
    const MSG_D debug(nullptr);
    return debug.is_level_enabled(HSSI_COMPONENT, level);
}

bool hssi_debug_print_unchecked(const std::string& text) {
    return msg_local_vdebug_no_checking_impl(HSSI_COMPONENT, "%s", text.c_str());
}
