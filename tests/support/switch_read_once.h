// The rule every process-state switch follows: read at its first use and kept for the process, whatever
// the settings say afterwards, until a test starts the state over.
#pragma once

#include "platform/cfg/cfg_testing.h"

#include <gtest/gtest.h>

#include <ostream>

struct SWITCH_CASE {
    const char* name;
    bool by_default;
    bool (*read)();
    const char* kept_as = nullptr;  // where two states keep one switch: the one `read` gives
};
inline void PrintTo(const SWITCH_CASE& c, std::ostream* os) {
    *os << c.name;
    if (c.kept_as != nullptr) *os << " as " << c.kept_as;
}

// Checks the switch against that rule; `reset` starts its layer's state over.
inline void expect_switch_read_once(const SWITCH_CASE& c, void (*reset)()) {
    EXPECT_EQ(c.read(), c.by_default);
    cfg_set_value(c.name, c.by_default ? "off" : "on");
    EXPECT_EQ(c.read(), c.by_default) << "read again after its first use";
    reset();
    EXPECT_EQ(c.read(), !c.by_default);
}
