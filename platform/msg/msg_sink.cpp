/*
 * Turns posted messages into plain records, stores them and, while echo is on, prints them.
 * record() copies a message and its sub-messages into a tree of MSG_RECORD, which lines() flattens
 * into indented text for print(). Debug text is kept in a separate list, so the order between the
 * two kinds is not recorded.
 */
#include "platform/msg/msg_sink_testing.h"

#include "platform/msg/msg_testing.h"

#include <cstdio>
#include <utility>

MSG_SINK& MSG_SINK::get() {
    static MSG_SINK sink;
    return sink;
}

namespace {
MSG_RECORD make_record(const MSG_BASE& msg) {
    MSG_RECORD record{msg.post_type(), msg.id(), msg.severity_level(), msg.text(), {}, msg_base_source(msg)};
    for (const auto& sub : msg.sub_msgs()) {
        const auto* sub_msg = dynamic_cast<const MSG_BASE*>(sub.get());
        // Sub-messages that are suppressed or not a MSG_BASE are left out, along with whatever
        // hangs beneath them.
        if (sub_msg != nullptr && !sub_msg->is_null()) record.sub_msgs.push_back(make_record(*sub_msg));
    }
    return record;
}
}  // namespace

void MSG_SINK::print(const std::string& line) const {
    if (m_printer != nullptr) {
        m_printer(line);
        return;
    }
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void MSG_SINK::record(const MSG_BASE& msg) {
    // The record is a full copy, so the caller may destroy the message straight after posting.
    m_messages.push_back(make_record(msg));
    if (m_echo) {
        for (const std::string& line : lines(m_messages.back())) print(line);
    }
}

void MSG_SINK::record_debug(const char* component, const std::string& text) {
    m_debug_lines.push_back(text);
    if (m_echo) {
        // Debug text is printf-style: the newline that ends it ends the line.
        const bool ended = !text.empty() && text.back() == '\n';
        // Only one ending newline is dropped, and only for printing; the stored text keeps it.
        print(std::string("Debug (") + (component != nullptr ? component : "") +
              "): " + text.substr(0, text.size() - (ended ? 1 : 0)));
    }
}

int MSG_SINK::count(MSG_POST_TYPE type) const {
    int n = 0;
    for (const MSG_RECORD& record : m_messages) n += record.post_type == type ? 1 : 0;
    return n;
}

void MSG_SINK::clear() {
    m_messages.clear();
    m_debug_lines.clear();
}

std::string MSG_SINK::display_text(const std::string& stored_text) {
    const size_t slash = stored_text.rfind('/');
    // Without a slash, or with nothing after it, there is no tag to cut.
    if (slash == std::string::npos || slash + 1 == stored_text.size()) return stored_text;
    for (size_t i = slash + 1; i < stored_text.size(); ++i) {
        const char c = stored_text[i];
        // A tag is made of capitals, digits and underscores: "Bad pin/NO_CLOCK" shows as "Bad
        // pin", while "src/top" stays whole.
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return stored_text;
    }
    return stored_text.substr(0, slash);
}

std::vector<std::string> MSG_SINK::lines(const MSG_RECORD& record, int depth) {
    // Indexed by MSG_POST_TYPE, so the order must follow the enum's values 0, 1 and 2.
    static const char* const kinds[] = {"Error", "Info", "Warning"};
    std::string line(static_cast<size_t>(depth) * 4, ' ');
    line += kinds[record.post_type];
    line +=
        " (" + (record.source.empty() ? std::to_string(record.id) : record.source) + "): " + display_text(record.text);
    std::vector<std::string> result = {line};
    for (const MSG_RECORD& sub : record.sub_msgs) {
        for (std::string& sub_line : lines(sub, depth + 1)) result.push_back(std::move(sub_line));
    }
    return result;
}

std::string MSG_SINK::format(const MSG_RECORD& record, int depth) {
    std::string text;
    for (const std::string& line : lines(record, depth)) text += line + "\n";
    return text;
}
