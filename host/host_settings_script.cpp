/*
 * Blanks the comments of a settings script, including those that follow a command on its line, and
 * refuses text nested too deeply, all before Tcl evaluates it. One pass walks the characters with
 * a stack of contexts that mirrors Tcl's quoting, because a '#' or a bracket means something
 * different in quotes, braces and scripts. Comments become spaces and newlines stay, so positions
 * and line numbers are those of the original text.
 */
#include "host/host_settings_script.h"

#include "host/host_error.h"

#include <cctype>
#include <vector>

namespace {

// What the scanner is inside of: a script (the file, or a command substitution), a quoted word, a
// braced word or an array index.
enum class CONTEXT { SCRIPT, QUOTE, BRACE, INDEX };

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The colon belongs here for namespace-qualified names such as ::a::b.
bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == ':'; }

class SCANNER {
public:
    SCANNER(std::string text, const std::string& origin) : m_text(std::move(text)), m_origin(origin) {}

    std::string run() {
        // The bottom entry stands for the file itself. It is never popped, so step can always read
        // the top.
        m_stack.push_back(CONTEXT::SCRIPT);
        while (m_at < m_text.size()) step();
        return std::move(m_text);
    }

private:
    void step() {
        const char c = m_text[m_at];
        switch (m_stack.back()) {
        case CONTEXT::SCRIPT:
            script_char(c);
            break;
        case CONTEXT::QUOTE:
            if (c == '"') {
                pop();
                m_word_start = false;
                ++m_at;
            } else {
                substitution_char(c);
            }
            break;
        case CONTEXT::BRACE:
            // An escaped brace neither opens nor closes a level, so both characters are skipped;
            // an escaped newline still counts as a line.
            if (c == '\\') {
                if (m_at + 1 < m_text.size()) count_line(m_text[m_at + 1]);
                m_at += 2;
            } else {
                if (c == '{') push(CONTEXT::BRACE);
                if (c == '}') {
                    pop();
                    m_word_start = false;
                }
                count_line(c);
                ++m_at;
            }
            break;
        case CONTEXT::INDEX:
            if (c == ')') {
                pop();
                ++m_at;
            } else {
                substitution_char(c);
            }
            break;
        }
    }

    void script_char(char c) {
        if (c == '\n' || c == ';') {
            m_command_start = true;
            m_word_start = true;
            count_line(c);
            ++m_at;
            return;
        }
        if (is_blank(c)) {
            m_word_start = true;
            ++m_at;
            return;
        }
        if (c == '\\' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n') {
            m_word_start = true;  // a continued line separates words like a blank
            count_line('\n');
            m_at += 2;
            return;
        }
        // At the start of a command '#' opens a comment at any script level, as in Tcl. After a
        // blank it does so only in the file's own commands: "-to rx_pad0 # note" loses the note,
        // "a#b" keeps its '#'.
        if (c == '#' && (m_command_start || (m_word_start && m_stack.size() == 1))) {
            blank_comment();
            return;
        }
        if (c == ']' && m_stack.size() > 1) {
            pop();
            m_command_start = false;
            m_word_start = false;
            ++m_at;
            return;
        }
        // Saved before the flag is cleared: a brace or quote opens a group only as the first
        // character of a word, so in "a{b" it is plain text.
        const bool word_start = m_word_start;
        m_command_start = false;
        m_word_start = false;
        if (word_start && c == '{') {
            push(CONTEXT::BRACE);
            ++m_at;
            return;
        }
        if (word_start && c == '"') {
            push(CONTEXT::QUOTE);
            ++m_at;
            return;
        }
        substitution_char(c);
    }

    // A character of a word where substitutions happen.
    void substitution_char(char c) {
        if (c == '\\') {
            if (m_at + 1 < m_text.size()) count_line(m_text[m_at + 1]);
            // May step one past the end when the backslash is the last character, which is why the
            // loops test with '<'.
            m_at += 2;
            return;
        }
        count_line(c);
        ++m_at;
        if (c == '[') {
            push(CONTEXT::SCRIPT);
            m_command_start = true;
            m_word_start = true;
        } else if (c == '$') {
            variable();
        }
    }

    // After '$': "${name}" is taken whole; "name(" opens an index.
    void variable() {
        if (m_at < m_text.size() && m_text[m_at] == '{') {
            while (m_at < m_text.size() && m_text[m_at] != '}') count_line(m_text[m_at++]);
            if (m_at < m_text.size()) ++m_at;
            return;
        }
        while (m_at < m_text.size() && is_name_char(m_text[m_at])) ++m_at;
        // An index ends at its ')' and may itself hold substitutions, so it takes a level of its
        // own.
        if (m_at < m_text.size() && m_text[m_at] == '(') {
            push(CONTEXT::INDEX);
            ++m_at;
        }
    }

    // Stops at the newline, which still has to end the command. A backslash before it is blanked
    // too, so a comment does not continue on the next line.
    void blank_comment() {
        while (m_at < m_text.size() && m_text[m_at] != '\n') m_text[m_at++] = ' ';
    }

    void push(CONTEXT context) {
        m_stack.push_back(context);
        // The file's own entry does not count: exactly HOST_SETTINGS_MAX_NESTING open levels pass,
        // and one more throws.
        if (static_cast<int>(m_stack.size()) - 1 > HOST_SETTINGS_MAX_NESTING) {
            throw HOST_INPUT_ERROR(m_origin + ", line " + std::to_string(m_line) + ": nested more than " +
                                   std::to_string(HOST_SETTINGS_MAX_NESTING) +
                                   " levels deep (brackets, braces, quotes or array indexes)");
        }
    }

    void pop() {
        if (m_stack.size() > 1) m_stack.pop_back();
    }

    void count_line(char c) {
        if (c == '\n') ++m_line;
    }

    std::string m_text;
    const std::string& m_origin;
    std::vector<CONTEXT> m_stack;
    size_t m_at = 0;
    int m_line = 1;
    // True until the current command's first word begins; blanks and continued lines leave it set.
    bool m_command_start = true;
    bool m_word_start = true;
};

}  // namespace

std::string host_prepare_settings_script(const std::string& text, const std::string& origin) {
    return SCANNER(text, origin).run();
}
