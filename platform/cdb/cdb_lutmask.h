// The truth table of a logic cell's look-up table over its inputs A to F: bit i holds the output for
// the input combination i, input A being the lowest bit of i.
//
//   CDB_LUTMASK mask;
//   mask.set_equation("A", false);   // the output follows input A
#pragma once

#include <cstdint>
#include <string>

class CDB_LUTMASK {
public:
    // Builds the mask of an equation: one input letter ("A" to "F", "!" before it inverts), "0" or
    // "1". `packed` is the suite's option for packed cells, accepted only. False (mask unchanged) for an
    // equation the stand-in does not read.
    bool set_equation(const std::string& equation, bool packed);

    uint64_t value() const { return m_value; }
    void set_value(uint64_t value) { m_value = value; }

private:
    uint64_t m_value = 0;
};
