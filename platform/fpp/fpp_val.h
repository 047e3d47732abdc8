// A value of a requirement or resource: one placer symbol, the null symbol standing for "no value".
#pragma once

#include "platform/fpp/fpp_symbol.h"

class FPP_VAL {
public:
    FPP_VAL() = default;
    explicit FPP_VAL(FPP_SYMBOL symbol) : m_symbol(symbol) {}

    FPP_SYMBOL symbol() const { return m_symbol; }
    bool is_null() const { return m_symbol.is_null(); }
    const char* cname() const { return m_symbol.cname(); }

    friend bool operator==(const FPP_VAL& a, const FPP_VAL& b) { return a.m_symbol == b.m_symbol; }
    friend bool operator!=(const FPP_VAL& a, const FPP_VAL& b) { return a.m_symbol != b.m_symbol; }

private:
    FPP_SYMBOL m_symbol;
};
