#include "host/host_json_reader.h"

#include "host/host_error.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
#include <vector>

namespace {

using json = nlohmann::json;

// Walks the text for the parser and leaves in `cursor` how far the parser has read, so that events
// that come without a position (a key) can still be placed.
class TRACKED_CHAR {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TRACKED_CHAR(const char* at, const char** cursor) : m_at(at), m_cursor(cursor) {}
    reference operator*() const { return *m_at; }
    TRACKED_CHAR& operator++() {
        *m_cursor = ++m_at;
        return *this;
    }
    TRACKED_CHAR operator++(int) {
        TRACKED_CHAR before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const TRACKED_CHAR& a, const TRACKED_CHAR& b) { return a.m_at == b.m_at; }

private:
    const char* m_at;
    const char** m_cursor;
};

// The library's reason without its "[json.exception...] parse error at line L, column C: " prefix.
std::string reason_of(const std::string& what) {
    std::string reason = what;
    const size_t bracket = reason.find("] ");
    if (reason.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos) reason = reason.substr(bracket + 2);
    if (reason.rfind("parse error", 0) == 0) {
        const size_t colon = reason.find(": ");
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
    }
    return reason;
}

// Builds the document as the library's own builder does, refusing what the library lets through.
class STRICT_BUILDER {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    STRICT_BUILDER(json& document, const char* begin, const char** cursor)
        : m_dom(document, false), m_begin(begin), m_cursor(cursor) {}

    bool null() { return m_dom.null(); }
    bool boolean(bool value) { return m_dom.boolean(value); }
    bool number_integer(number_integer_t value) { return m_dom.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return m_dom.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) { return m_dom.number_float(value, text); }
    bool string(string_t& value) { return m_dom.string(value); }
    bool binary(binary_t& value) { return m_dom.binary(value); }

    bool start_object(std::size_t size) {
        if (!enter()) return false;
        m_keys.emplace_back();
        return m_dom.start_object(size);
    }
    bool key(string_t& name) {
        if (!m_keys.back().insert(name).second) {
            return refuse(key_start(), "duplicate key \"" + name + "\" (each key once per object)");
        }
        return m_dom.key(name);
    }
    bool end_object() {
        m_keys.pop_back();
        --m_depth;
        return m_dom.end_object();
    }
    bool start_array(std::size_t size) { return enter() && m_dom.start_array(size); }
    bool end_array() {
        --m_depth;
        return m_dom.end_array();
    }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
        // The library counts the characters read, the one it stopped at included; a number that
        // overflows has been read whole, so its first character is where the token begins.
        if (error.id == 406) {
            return refuse(position >= token.size() ? position - token.size() : 0, "number out of range: " + token);
        }
        return refuse(position == 0 ? 0 : position - 1, "malformed JSON: " + reason_of(error.what()));
    }

    bool failed() const { return m_failed; }
    size_t error_offset() const { return m_error_offset; }
    const std::string& error() const { return m_error; }

private:
    bool enter() {
        if (++m_depth > HOST_JSON_MAX_DEPTH) {
            return refuse(read() - 1, "nested deeper than " + std::to_string(HOST_JSON_MAX_DEPTH) + " levels");
        }
        return true;
    }

    size_t read() const { return static_cast<size_t>(*m_cursor - m_begin); }

    // The opening quote of the key just read (the parser stops right after its closing quote); a quote
    // inside the key is escaped by an odd number of backslashes.
    size_t key_start() const {
        size_t at = read() >= 2 ? read() - 2 : 0;
        while (at > 0) {
            if (m_begin[at] == '"') {
                size_t backslashes = 0;
                while (backslashes < at && m_begin[at - 1 - backslashes] == '\\') ++backslashes;
                if (backslashes % 2 == 0) break;
            }
            --at;
        }
        return at;
    }

    bool refuse(size_t offset, std::string what) {
        if (!m_failed) {
            m_failed = true;
            m_error_offset = offset;
            m_error = std::move(what);
        }
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> m_dom;
    const char* m_begin;
    const char** m_cursor;
    std::vector<std::set<std::string>> m_keys;
    int m_depth = 0;
    bool m_failed = false;
    size_t m_error_offset = 0;
    std::string m_error;
};

}  // namespace

json host_parse_json(const std::string& text, const std::string& origin) {
    // The file's one mark is gone when the text gets here; the library would skip another one silently.
    if (text.starts_with(HOST_BYTE_ORDER_MARK)) {
        throw HOST_INPUT_ERROR(origin + ", line 1, column 1: a second byte-order mark (a file may start with one)");
    }
    json document;
    const char* begin = text.data();
    const char* cursor = begin;
    STRICT_BUILDER builder(document, begin, &cursor);
    const bool parsed =
        json::sax_parse(TRACKED_CHAR(begin, &cursor), TRACKED_CHAR(begin + text.size(), &cursor), &builder);
    if (builder.failed()) {
        throw HOST_INPUT_ERROR(origin + ", " + host_text_position(text, builder.error_offset()) + ": " +
                               builder.error());
    }
    if (!parsed) throw HOST_INPUT_ERROR(origin + ": malformed JSON");
    return document;
}
