// The compiler's facade: what a flow environment made outside a compilation is created with.
#pragma once

class VCU_FACADE_UTIL {
public:
    // The process's facade (never null).
    static VCU_FACADE_UTIL* get_instance();

private:
    VCU_FACADE_UTIL() = default;
};
