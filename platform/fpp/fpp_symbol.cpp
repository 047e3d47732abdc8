/*
 * Forwards symbol requests to VSYM with the placer's namespace fixed, so use and create yield the
 * same symbol.
 */
#include "platform/fpp/fpp_symbol.h"

const FPP_SYMBOL FPP_SYMBOL::NULL_VALUE{};

FPP_SYMBOL FPP_SYMBOL::use(const char* name) { return FPP_SYMBOL(VSYM::use(name, VSYM_NAMESPACE_FPP)); }

FPP_SYMBOL FPP_SYMBOL::lookup(const char* name) { return FPP_SYMBOL(VSYM::get(name, VSYM_NAMESPACE_FPP)); }

FPP_SYMBOL FPP_SYMBOL::create(const char* name) { return use(name); }
