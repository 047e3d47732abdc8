// The placer's interned symbols: a thin view of VSYM in the placer's namespace.
#pragma once

#include "platform/vsym/vsym.h"

#include <cstdint>
#include <functional>

class FPP_SYMBOL {
public:
    FPP_SYMBOL() = default;
    static const FPP_SYMBOL NULL_VALUE;

    // The existing symbol of that name, or a new one.
    static FPP_SYMBOL use(const char* name);
    // The existing symbol, or the null symbol.
    static FPP_SYMBOL lookup(const char* name);
    // A new symbol of that name (the existing one when it is already interned).
    static FPP_SYMBOL create(const char* name);

    bool is_null() const { return m_sym.is_null(); }
    const char* cname() const { return m_sym.cname(); }
    uint32_t id() const { return m_sym.id(); }

    friend bool operator==(FPP_SYMBOL a, FPP_SYMBOL b) { return a.m_sym == b.m_sym; }
    friend bool operator!=(FPP_SYMBOL a, FPP_SYMBOL b) { return a.m_sym != b.m_sym; }
    friend bool operator<(FPP_SYMBOL a, FPP_SYMBOL b) { return a.m_sym < b.m_sym; }

private:
    explicit FPP_SYMBOL(VSYM sym) : m_sym(sym) {}
    VSYM m_sym;
};

// The suite writes the null symbol as FPP_NULL in its conditions.
#define FPP_NULL FPP_SYMBOL::NULL_VALUE

template <> struct std::hash<FPP_SYMBOL> {
    size_t operator()(FPP_SYMBOL s) const noexcept { return std::hash<uint32_t>()(s.id()); }
};
