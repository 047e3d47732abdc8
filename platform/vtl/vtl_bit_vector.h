// The template library's bit vector: a sized sequence of bits, bit 0 first. Built from a text of
// '0' and '1' characters, the text's length is the size and its last character is bit 0
// ("00100" has size 5 and bit 2 set).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class VTL_BIT_VECTOR {
public:
    VTL_BIT_VECTOR() = default;
    explicit VTL_BIT_VECTOR(size_t size) : m_bits(size, false) {}
    // False (and the vector left as it was) when the text holds a character other than '0' and '1'.
    bool assign_from_text(const std::string& text);
    static VTL_BIT_VECTOR from_text(const std::string& text);
    // `size` bits holding the low bits of `value`.
    static VTL_BIT_VECTOR from_value(uint64_t value, size_t size);

    size_t size() const { return m_bits.size(); }
    bool get(size_t bit) const { return bit < m_bits.size() && m_bits[bit]; }
    // Bits beyond the size are not written.
    void set(size_t bit, bool value);
    // The bits as a text, bit 0 last.
    std::string to_text() const;
    // Bit i adds 2^(i mod 64).
    uint64_t to_u64() const;

    friend bool operator==(const VTL_BIT_VECTOR& a, const VTL_BIT_VECTOR& b) { return a.m_bits == b.m_bits; }

private:
    std::vector<bool> m_bits;
};
