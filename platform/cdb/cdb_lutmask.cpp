/*
 * Turns a constant or an equation of one input into a 64-bit truth table, one bit for each
 * combination of six inputs.
 */
#include "platform/cdb/cdb_lutmask.h"

namespace {

constexpr int COMBINATIONS = 64;  // six inputs

}  // namespace

bool CDB_LUTMASK::set_equation(const std::string& equation, bool) {
    if (equation == "0" || equation == "1") {
        m_value = equation == "1" ? ~uint64_t{0} : 0;
        return true;
    }
    const bool inverted = !equation.empty() && equation.front() == '!';
    const std::string input = inverted ? equation.substr(1) : equation;
    // A lone "!" leaves an empty input and is refused here, before m_value is touched.
    if (input.size() != 1 || input[0] < 'A' || input[0] > 'F') return false;
    const int bit = input[0] - 'A';
    uint64_t value = 0;
    for (int i = 0; i < COMBINATIONS; ++i) {
        // For "B", bit is 1, so i = 2, 3, 6, 7 and so on are set, giving 0xCCCCCCCCCCCCCCCC; "!B"
        // gives 0x3333333333333333.
        if ((((i >> bit) & 1) != 0) != inverted) value |= uint64_t{1} << i;
    }
    m_value = value;
    return true;
}
