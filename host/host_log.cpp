/*
 * Prints the host's log lines in escaped form and counts them by severity together with the
 * messages in MSG_SINK. host_log tallies its own line and passes it to host_print_line, which
 * makes the text printable and writes it to stdout; once host_log_take_message_lines has run, the
 * sink's lines take the same path. The two tallies stay apart until host_log_counts adds them, so
 * a message printed for the sink is not counted twice.
 */
#include "host/host_log.h"

#include "platform/msg/msg_sink_testing.h"

#include <cstdio>

namespace {

// Built on first use and shared by host_log, which raises the counts, and host_log_counts, which
// copies them.
HOST_LOG_COUNTS& own_lines() {
    static HOST_LOG_COUNTS counts;
    return counts;
}

void count_posted(const MSG_RECORD& record, HOST_LOG_COUNTS& counts) {
    switch (record.post_type) {
    case MSG_POST_ERROR:
        ++counts.errors;
        break;
    case MSG_POST_WARNING:
        ++counts.warnings;
        break;
    case MSG_POST_INFO:
        ++counts.info;
        break;
    }
    // Sub-messages count by their own type, at any depth, whatever the parent's type is.
    for (const MSG_RECORD& sub : record.sub_msgs) count_posted(sub, counts);
}

void append_hex(std::string& out, const char* prefix, unsigned value, int digits) {
    static const char* const hex = "0123456789abcdef";
    out += prefix;
    // Writes the highest digit first at a fixed width: 0xad with 4 digits shifts by 12, 8, 4 and 0
    // and gives "00ad". Bits above that width are dropped.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += hex[(value >> shift) & 0xf];
}

// The length of the well-formed UTF-8 sequence at `at` (2 to 4 bytes) and its code point; 0 when the
// bytes there are no such sequence (a stray continuation byte, a truncated or overlong sequence, a
// surrogate, a code point beyond U+10FFFF).
size_t utf8_sequence(std::string_view text, size_t at, unsigned& code_point) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative.
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    size_t length = 0;
    unsigned low = 0x80;  // the bounds of the second byte, which rule out overlong forms and surrogates
    unsigned high = 0xbf;
    // Leads 0xc0 and 0xc1 could only start overlong forms. For c3 a9 the lead leaves 0x03, and the
    // loop makes (0x03 << 6) | 0x29 = 0xe9.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code_point = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code_point = lead & 0x0f;
        // After e0, a second byte under a0 would encode a value below 0x800, which fits in two
        // bytes; after ed, one above 9f would land in the surrogates.
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code_point = lead & 0x07;
        // After f0, a second byte under 90 would encode a value below 0x10000; after f4, one above
        // 8f would pass U+10FFFF.
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // Has to come before the loop, which reads length - 1 bytes past the lead. On a 0 return
    // code_point may hold a partial value, so callers test the length first.
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned next = byte(at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xbf)) return 0;
        code_point = (code_point << 6) | (next & 0x3f);
    }
    return length;
}

// Characters that print as nothing or reorder what follows them: the C1 controls, the soft hyphen,
// zero-width and bidirectional marks, separators of lines and paragraphs, the byte-order mark.
bool invisible(unsigned code_point) {
    return (code_point >= 0x80 && code_point <= 0x9f) || code_point == 0xad || code_point == 0x061c ||
           (code_point >= 0x200b && code_point <= 0x200f) || (code_point >= 0x2028 && code_point <= 0x202e) ||
           (code_point >= 0x2060 && code_point <= 0x206f) || code_point == 0xfeff;
}

void print_message_line(const std::string& line) { host_print_line(line); }

}  // namespace

std::string host_printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            unsigned code_point = 0;
            const size_t length = utf8_sequence(text, i, code_point);
            // Just one byte is consumed, so decoding resumes at the next one: e2 28 prints as
            // "\xe2(".
            if (length == 0) {
                append_hex(out, "\\x", c, 2);
                ++i;
            } else {
                // Four digits are enough, since every range in invisible() ends at or below
                // 0xfeff.
                if (invisible(code_point))
                    append_hex(out, "\\u", code_point, 4);
                else
                    out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        ++i;
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        // Doubling the backslash keeps the output unambiguous: a typed backslash and n show as
        // "\\n", a real line break as "\n".
        case '\\':
            out += "\\\\";
            break;
        default:
            if (c < 0x20 || c == 0x7f)
                append_hex(out, "\\x", c, 2);
            else
                out += static_cast<char>(c);
        }
    }
    return out;
}

void host_print_line(const std::string& line) {
    // The line end is added after escaping, or it would itself be printed as "\n". A break inside
    // the text therefore cannot start a new log line.
    const std::string shown = host_printable(line) + "\n";
    std::fputs(shown.c_str(), stdout);
    // Flushed per line, so what was logged is already out if the process ends abruptly.
    std::fflush(stdout);
}

void host_print_to_stderr(const std::string& line) {
    // What the log printed so far comes first.
    std::fflush(stdout);
    const std::string shown = "gxlink-host: " + host_printable(line) + "\n";
    std::fputs(shown.c_str(), stderr);
    std::fflush(stderr);
}

void host_log_take_message_lines() { MSG_SINK::get().set_printer(print_message_line); }

void host_log(HOST_SEVERITY severity, const std::string& text) {
    const char* label = "Info";
    switch (severity) {
    case HOST_SEVERITY::INFO:
        ++own_lines().info;
        break;
    case HOST_SEVERITY::WARNING:
        label = "Warning";
        ++own_lines().warnings;
        break;
    case HOST_SEVERITY::ERROR:
        label = "Error";
        ++own_lines().errors;
        break;
    }
    host_print_line(std::string(label) + ": " + text);
}

void host_info(const std::string& text) { host_log(HOST_SEVERITY::INFO, text); }
void host_warning(const std::string& text) { host_log(HOST_SEVERITY::WARNING, text); }
void host_error(const std::string& text) { host_log(HOST_SEVERITY::ERROR, text); }

HOST_LOG_COUNTS host_log_counts() {
    // A copy, so adding the sink's records on each call does not pile up in the host's own tally.
    HOST_LOG_COUNTS counts = own_lines();
    const MSG_SINK& sink = MSG_SINK::get();
    for (const MSG_RECORD& record : sink.messages()) count_posted(record, counts);
    // Assigned rather than added, because host_log raises no debug count.
    counts.debug = static_cast<int>(sink.debug_lines().size());
    return counts;
}
