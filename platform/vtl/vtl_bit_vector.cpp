/*
 * Converts bit vectors to and from texts and 64-bit integers, reversing the order for texts
 * because their last character is bit 0.
 */
#include "platform/vtl/vtl_bit_vector.h"

bool VTL_BIT_VECTOR::assign_from_text(const std::string& text) {
    // Checked before m_bits is touched, so a refused text changes nothing. An empty text passes
    // and gives size 0.
    if (text.find_first_not_of("01") != std::string::npos) return false;
    m_bits.assign(text.size(), false);
    for (size_t i = 0; i < text.size(); ++i) m_bits[i] = text[text.size() - 1 - i] == '1';
    return true;
}

VTL_BIT_VECTOR VTL_BIT_VECTOR::from_text(const std::string& text) {
    VTL_BIT_VECTOR vector;
    vector.assign_from_text(text);
    return vector;
}

VTL_BIT_VECTOR VTL_BIT_VECTOR::from_value(uint64_t value, size_t size) {
    VTL_BIT_VECTOR vector(size);
    // Bits from 64 on stay false; shifting a 64-bit value that far would be undefined.
    for (size_t i = 0; i < size && i < 64; ++i) vector.m_bits[i] = ((value >> i) & 1u) != 0;
    return vector;
}

void VTL_BIT_VECTOR::set(size_t bit, bool value) {
    if (bit < m_bits.size()) m_bits[bit] = value;
}

std::string VTL_BIT_VECTOR::to_text() const {
    std::string text(m_bits.size(), '0');
    for (size_t i = 0; i < m_bits.size(); ++i) {
        if (m_bits[i]) text[m_bits.size() - 1 - i] = '1';
    }
    return text;
}

uint64_t VTL_BIT_VECTOR::to_u64() const {
    uint64_t value = 0;
    for (size_t i = 0; i < m_bits.size(); ++i) {
        // Bits 64 apart share a weight: with only bits 0 and 64 set the result is 1 + 1 = 2.
        if (m_bits[i]) value += uint64_t{1} << (i % 64);
    }
    return value;
}
