/*
 * Lets a test observe an internal error as an exception it can catch and compare. The throwing
 * function packs its arguments into the exception, and the macro runs a statement, catches that
 * one type and checks the condition text and the component. Other exception types pass through the
 * macro, which also needs the gtest macros from the including file.
 */
#pragma once

#include <stdexcept>
#include <string>

// Thrown in tests in place of ending the process; what() is the failed condition's text.
class INTERNAL_ERROR_EXCEPTION : public std::runtime_error {
public:
    // The base class copies the condition, so what() stays valid after the caller's string is
    // gone.
    INTERNAL_ERROR_EXCEPTION(const std::string& condition, std::string component, std::string file, int line)
        : std::runtime_error(condition), m_component(std::move(component)), m_file(std::move(file)), m_line(line) {}
    const std::string& component() const { return m_component; }
    const std::string& file() const { return m_file; }
    int line() const { return m_line; }

private:
    std::string m_component;
    std::string m_file;
    int m_line;
};

// Control leaves only by the exception, so one that meets a noexcept function on its way up ends
// the process.
[[noreturn]] void throw_internal_error(const char* condition, const char* component, const char* file, int line);

// Runs `statement` and expects an internal error whose condition text is `text`.
#define EXPECT_INTERNAL_ERROR(statement, text)                                                                         \
    do {                                                                                                               \
        try {                                                                                                          \
            statement;                                                                                                 \
            ADD_FAILURE() << "no internal error; expected: " << (text);                                                \
        } catch (const INTERNAL_ERROR_EXCEPTION& e) {                                                                  \
            EXPECT_EQ(std::string(e.what()), std::string(text));                                                       \
            EXPECT_EQ(e.component(), "HSSI");                                                                          \
        }                                                                                                              \
    } while (false)
