/*
 * Builds messages and hands them to the sink, and keeps the process-wide state around them:
 * suppression index, identifier registrations, debug level and internal-error handler. A message's
 * text is expanded by fill_args before post() passes it to MSG_SINK, which copies what it needs.
 * Debug text skips the message objects and reaches the sink as one formatted string. Internal
 * errors bypass the sink and go straight to standard error, since the process ends there.
 */
#include "platform/msg/msg.h"

#include "platform/cfg/cfg.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

// --- MSG_POST / MSG_BASE -----------------------------------------------------------
MSG_POST::~MSG_POST() = default;

// Does nothing by itself; MSG_BASE overrides it to reach the sink.
void MSG_POST::post() {}

void MSG_POST::add_msg(MSG_POST* sub_msg) {
    // The raw pointer goes into a unique_ptr, so it must come from new and be attached only once.
    // Null is ignored.
    if (sub_msg != nullptr) m_sub_msgs.emplace_back(sub_msg);
}

MSG_BASE::~MSG_BASE() = default;
MSG_E::MSG_E(MSG_REPORT*) {}
MSG_W::MSG_W(MSG_REPORT*) {}
MSG_I::MSG_I(MSG_REPORT*) {}

namespace {

// The half-open range [begin, end) of one insert in the stored text, with its argument number and
// conversion letter.
struct INSERT {
    size_t begin;
    size_t end;
    int number;
    char conversion;
};

// Finds the inserts "%N!s!" / "%N!d!" of a stored text.
std::vector<INSERT> find_inserts(std::string_view text) {
    std::vector<INSERT> inserts;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t j = i + 1;
        int number = 0;
        // Insert numbers have at most three digits; anything longer is plain text.
        while (j < text.size() && j < i + 4 && text[j] >= '0' && text[j] <= '9')
            number = number * 10 + (text[j++] - '0');
        // Here j stands just past the digits. For "%1!s!" it is 2, and the closing mark at j + 2 =
        // 4 is still within the five characters. No digits, number 0 or a missing mark leaves the
        // text as it is.
        if (j == i + 1 || number == 0 || j + 2 >= text.size() || text[j] != '!' || text[j + 2] != '!') continue;
        const char conversion = text[j + 1];
        if (conversion != 's' && conversion != 'd') continue;
        inserts.push_back({i, j + 3, number, conversion});
        // Stops on the closing mark; the loop's own increment then moves past it.
        i = j + 2;
    }
    return inserts;
}

}  // namespace

void MSG_BASE::fill_args(const char* text, ...) {
    va_list args;
    va_start(args, text);
    vfill_args(text, args);
    va_end(args);
}

void MSG_BASE::vfill_args(const char* text, va_list args) {
    const std::string_view stored = text != nullptr ? text : "";
    const std::vector<INSERT> inserts = find_inserts(stored);
    // Sorted by number, and emplace keeps the first conversion seen, so an argument used twice is
    // still read from the list only once.
    std::map<int, char> conversions;
    for (const INSERT& insert : inserts) conversions.emplace(insert.number, insert.conversion);
    // The highest insert number, not how many inserts there are.
    const int count = conversions.empty() ? 0 : conversions.rbegin()->first;

    m_args.assign(count, std::string());
    for (int n = 1; n <= count; ++n) {
        const auto it = conversions.find(n);
        // A number missing from the text still consumes one argument, read as a string pointer:
        // "%1!s! %3!d!" reads a string, a string and an int. Without that step the later arguments
        // would be read out of place.
        const char conversion = it == conversions.end() ? 's' : it->second;
        if (conversion == 'd') {
            m_args[n - 1] = std::to_string(va_arg(args, int));
        } else {
            const char* value = va_arg(args, const char*);
            m_args[n - 1] = value != nullptr ? value : "";
        }
    }

    // Arguments were read in number order but are placed in text order: "%2!s! of %1!s!" with "A"
    // and "B" becomes "B of A".
    m_text.clear();
    size_t pos = 0;
    for (const INSERT& insert : inserts) {
        m_text.append(stored.substr(pos, insert.begin - pos));
        if (insert.number >= 1 && insert.number <= count) m_text.append(m_args[insert.number - 1]);
        pos = insert.end;
    }
    m_text.append(stored.substr(pos));
}

void MSG_BASE::post() {
    // A suppressed message takes its sub-messages with it, as they are recorded only through their
    // parent.
    if (is_null()) return;
    MSG_SINK::get().record(*this);
}

struct MSG_BASE_TESTING {
    static std::string& source(MSG_BASE& msg) { return msg.m_source; }
    static const std::string& source(const MSG_BASE& msg) { return msg.m_source; }
};

// Beside the message class: the suite's own rules set it, and the suite has no fixtures to call.
void msg_base_set_source(MSG_BASE& msg, const std::string& source) { MSG_BASE_TESTING::source(msg) = source; }
const std::string& msg_base_source(const MSG_BASE& msg) { return MSG_BASE_TESTING::source(msg); }

// --- MSG_INDEX -------------------------------------------------------------------------
MSG_INDEX* MSG_INDEX::get_default_index() {
    static MSG_INDEX index;
    return &index;
}

bool MSG_INDEX::is_suppressed(unsigned int id) const {
    return std::find(m_suppressed.begin(), m_suppressed.end(), id) != m_suppressed.end();
}

// --- MSG_ID_REGISTRAR ------------------------------------------------------------------
namespace {
struct REGISTRATION {
    int count = 0;
    int post_type = -1;
};
// Created on first use, so registrars with static storage in other files can register before this
// file's own globals are set up.
std::map<unsigned int, REGISTRATION>& registrations() {
    static std::map<unsigned int, REGISTRATION> table;
    return table;
}
}  // namespace

MSG_ID_REGISTRAR::MSG_ID_REGISTRAR(const unsigned int* ids, const MSG_POST_TYPE* post_types, int count) {
    for (int i = 0; i < count; ++i) {
        REGISTRATION& entry = registrations()[ids[i]];
        ++entry.count;
        // The latest registration decides the type, even while earlier ones live on. Both arrays
        // must hold at least count entries.
        entry.post_type = post_types[i];
        m_ids.push_back(ids[i]);
    }
}

MSG_ID_REGISTRAR::~MSG_ID_REGISTRAR() {
    for (unsigned int id : m_ids) {
        auto it = registrations().find(id);
        // m_ids keeps repeated ids, so each increment is matched by one decrement. The entry goes
        // with its last registration, after which the id's type reads as -1.
        if (it != registrations().end() && --it->second.count == 0) registrations().erase(it);
    }
}

// The read-backs and hooks of msg_testing.h that reach this file's state stay beside it.
int msg_id_registrar_registration_count(unsigned int id) {
    auto it = registrations().find(id);
    return it == registrations().end() ? 0 : it->second.count;
}

int msg_id_registrar_post_type_of(unsigned int id) {
    auto it = registrations().find(id);
    return it == registrations().end() ? -1 : it->second.post_type;
}

int msg_id_registrar_registered_id_count() { return static_cast<int>(registrations().size()); }

// --- debug text -----------------------------------------------------------------------
bool msg_initialized = false;

void msg_initialize() { msg_initialized = true; }

namespace {
int& debug_level() {
    static int level = [] {
        const char* env = std::getenv("GXLINK_DEBUG_LEVEL");
        // Text that is not a number gives 0, which shows nothing.
        return env != nullptr ? std::atoi(env) : 0;
    }();
    return level;
}
}  // namespace

void msg_set_debug_level(int level) { debug_level() = level; }
int msg_get_debug_level() { return debug_level(); }

namespace {
long g_debug_objects_created = 0;
}

MSG_D::MSG_D(MSG_REPORT*) { ++g_debug_objects_created; }

long msg_d_objects_created() { return g_debug_objects_created; }

bool MSG_D::debug_messages_enabled(const char*) { return debug_level() > 0; }

// At setting 2, levels 1 and 2 pass and 3 does not. The first test keeps level 0 text hidden while
// the setting is 0.
bool MSG_D::is_level_enabled(const char*, int level) const { return debug_level() > 0 && level <= debug_level(); }

namespace {
std::string vformat_text(const char* format, va_list args) {
    if (format == nullptr) return std::string();
    va_list copy;
    // Formatting uses up an argument list, so the measuring pass works on a copy and the writing
    // pass takes the original.
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size < 0) return std::string();
    std::string text(static_cast<size_t>(size), '\0');
    // The extra byte is for the terminator, which lands on the string's own closing null.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}
}  // namespace

bool msg_local_vdebug(const char* component, int level, const char* format, va_list args) {
    // Before initialisation the short circuit makes no MSG_D; afterwards each call makes one,
    // which msg_d_objects_created counts.
    if (!msg_initialized || !MSG_D().is_level_enabled(component, level)) return false;
    MSG_SINK::get().record_debug(component, vformat_text(format, args));
    return true;
}

bool msg_local_vdebug_no_checking_impl(const char* component, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Neither the level nor msg_initialized is consulted.
    MSG_SINK::get().record_debug(component, vformat_text(format, args));
    va_end(args);
    return true;
}

// --- internal errors ------------------------------------------------------------------
namespace {
MSG_INTERNAL_ERROR_HANDLER& internal_error_handler() {
    static MSG_INTERNAL_ERROR_HANDLER handler = nullptr;
    return handler;
}
}  // namespace

void MSG_INTERNAL_ERROR::report(const char* condition, const char* component, const char* file, int line) {
    // A handler that throws or jumps away keeps the process alive; one that returns falls through
    // to the exit below.
    if (internal_error_handler() != nullptr) internal_error_handler()(condition, component, file, line);
    // Standard output is flushed first so that earlier log lines come out before the error.
    std::fflush(stdout);
    std::fputs(msg_internal_error_text(condition, component, file, line).c_str(), stderr);
    std::fflush(stderr);
    // Ends without running destructors or atexit handlers, which might rely on the broken state.
    std::_Exit(3);
}

std::string msg_internal_error_text(const char* condition, const char* component, const char* file, int line) {
    return std::string("Internal Error: Sub-system: ") + (component != nullptr ? component : "") +
           ", File: " + (file != nullptr ? file : "") + ", Line: " + std::to_string(line) + "\n" +
           (condition != nullptr ? condition : "") + "\n";
}

MSG_INTERNAL_ERROR_HANDLER msg_internal_error_set_handler(MSG_INTERNAL_ERROR_HANDLER handler) {
    MSG_INTERNAL_ERROR_HANDLER previous = internal_error_handler();
    internal_error_handler() = handler;
    return previous;
}
