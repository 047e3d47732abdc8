// The suite's message system, as far as the plug-in uses it: message objects,
// suppression through the default index, identifier registration, debug text and
// internal errors. Posted messages go to one process-wide sink (msg_sink_testing.h);
// the host's and the tests' hooks are in msg_testing.h.
#pragma once

#include <cstdarg>
#include <memory>
#include <string>
#include <vector>

class MSG_REPORT;

enum MSG_POST_TYPE : int { MSG_POST_ERROR = 0, MSG_POST_INFO = 1, MSG_POST_WARNING = 2 };

// Something that can be posted and can carry sub-messages.
class MSG_POST {
public:
    virtual ~MSG_POST();
    // Hands the message (and its sub-messages) to the sink. The caller still owns it.
    virtual void post();
    // Attaches a sub-message; this message owns it from then on.
    void add_msg(MSG_POST* sub_msg);
    const std::vector<std::unique_ptr<MSG_POST>>& sub_msgs() const { return m_sub_msgs; }

private:
    std::vector<std::unique_ptr<MSG_POST>> m_sub_msgs;
};

class MSG_BASE : public MSG_POST {
public:
    ~MSG_BASE() override;
    virtual MSG_POST_TYPE post_type() const = 0;
    // A suppressed warning or information message: posting it shows nothing.
    virtual bool is_null() const { return false; }

    // Expands the inserts "%N!s!" and "%N!d!" of `text`; the variable arguments come in
    // insert-number order: a `const char*` for every s insert, an `int` for every d insert.
    void fill_args(const char* text, ...);
    void vfill_args(const char* text, va_list args);
    void set_severity_level(int level) { m_level = level; }
    void set_id(unsigned int id) { m_id = id; }

    unsigned int id() const { return m_id; }
    int severity_level() const { return m_level; }      // 0 when never set
    const std::string& text() const { return m_text; }  // expanded, tag included
    const std::vector<std::string>& args() const { return m_args; }

    void post() override;

private:
    friend struct MSG_BASE_TESTING;  // the source of a message of no catalogue id (msg_testing.h)
    std::string m_text;
    std::vector<std::string> m_args;
    unsigned int m_id = 0;
    int m_level = 0;
    std::string m_source;
};

class MSG_E : public MSG_BASE {
public:
    explicit MSG_E(MSG_REPORT* report = nullptr);
    MSG_POST_TYPE post_type() const override { return MSG_POST_ERROR; }
};

class MSG_W : public MSG_BASE {
public:
    explicit MSG_W(MSG_REPORT* report = nullptr);
    MSG_POST_TYPE post_type() const override { return MSG_POST_WARNING; }
};

class MSG_I : public MSG_BASE {
public:
    explicit MSG_I(MSG_REPORT* report = nullptr);
    MSG_POST_TYPE post_type() const override { return MSG_POST_INFO; }
};

class MSG_W_NULL : public MSG_W {
public:
    MSG_W_NULL() = default;
    bool is_null() const override { return true; }
};

class MSG_I_NULL : public MSG_I {
public:
    MSG_I_NULL() = default;
    bool is_null() const override { return true; }
};

// Which identifiers the user has suppressed.
class MSG_INDEX {
public:
    virtual ~MSG_INDEX() = default;
    static MSG_INDEX* get_default_index();
    virtual bool is_suppressed(unsigned int id) const;

private:
    friend struct MSG_INDEX_TESTING;  // the user's suppressions (msg_testing.h)
    std::vector<unsigned int> m_suppressed;
};

// Registers message identifiers with their post types for its lifetime.
class MSG_ID_REGISTRAR {
public:
    MSG_ID_REGISTRAR(const unsigned int* ids, const MSG_POST_TYPE* post_types, int count);
    ~MSG_ID_REGISTRAR();
    MSG_ID_REGISTRAR(const MSG_ID_REGISTRAR&) = delete;
    MSG_ID_REGISTRAR& operator=(const MSG_ID_REGISTRAR&) = delete;

private:
    std::vector<unsigned int> m_ids;
};

// --- debug text ---------------------------------------------------------------
// True once the host (or a test) has initialised the message system (msg_testing.h).
extern bool msg_initialized;
// The highest debug level shown; 0 shows none. Defaults to the environment
// variable GXLINK_DEBUG_LEVEL.
int msg_get_debug_level();

class MSG_D {
public:
    explicit MSG_D(MSG_REPORT* report = nullptr);
    static bool debug_messages_enabled(const char* component = nullptr);
    bool is_level_enabled(const char* component, int level) const;
};

// Prints printf-style debug text of `component` when `level` is enabled; true when shown.
bool msg_local_vdebug(const char* component, int level, const char* format, va_list args);
// Prints without asking whether the level is enabled.
bool msg_local_vdebug_no_checking_impl(const char* component, const char* format, ...);

// --- internal errors ------------------------------------------------------------
class MSG_INTERNAL_ERROR {
public:
    // Reports a broken internal assumption and ends the process (unless a handler the host or a
    // test installed, msg_testing.h, leaves by other means).
    [[noreturn]] static void report(const char* condition, const char* component, const char* file, int line);
};
