// Where posted messages and debug text go: a fitter-style log on standard output,
// and a record that tests and the host read back. The sink is the message system's own
// (msg.cpp posts into it, msg_sink.cpp is part of the suite); only its reading is kept
// from the plug-in.
#pragma once

#include "platform/msg/msg.h"

#include <iosfwd>
#include <string>
#include <vector>

struct MSG_RECORD {
    MSG_POST_TYPE post_type;
    unsigned int id;
    int level;
    std::string text;  // the expanded text as stored, tag included
    std::vector<MSG_RECORD> sub_msgs;
    // What in the suite posted a message of no catalogue id (msg_base_set_source), shown in place of
    // the id; empty for a message of the catalogue.
    std::string source;
};

// Prints one line of the log, given without its newline.
using MSG_SINK_PRINTER = void (*)(const std::string& line);

class MSG_SINK {
public:
    static MSG_SINK& get();

    void record(const MSG_BASE& msg);
    void record_debug(const char* component, const std::string& text);

    const std::vector<MSG_RECORD>& messages() const { return m_messages; }
    const std::vector<std::string>& debug_lines() const { return m_debug_lines; }
    int count(MSG_POST_TYPE type) const;
    void clear();

    // Whether posted messages and debug text are also printed (default: yes).
    void set_echo(bool echo) { m_echo = echo; }
    // Where they are printed, line by line: standard output as they are, unless a printer is given
    // (null: back to standard output).
    void set_printer(MSG_SINK_PRINTER printer) { m_printer = printer; }

    // "Error (24539): text" with sub-messages indented beneath, one line each; the trailing "/TAG" is
    // not shown. A message of no catalogue id shows its source instead: "Error (atom legality): text".
    static std::vector<std::string> lines(const MSG_RECORD& record, int depth = 0);
    // The same lines, each ended by a newline.
    static std::string format(const MSG_RECORD& record, int depth = 0);
    static std::string display_text(const std::string& stored_text);

private:
    std::vector<MSG_RECORD> m_messages;
    std::vector<std::string> m_debug_lines;
    bool m_echo = true;
    MSG_SINK_PRINTER m_printer = nullptr;

    void print(const std::string& line) const;
};
