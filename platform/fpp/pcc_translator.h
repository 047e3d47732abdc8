// The placement framework's translator between device-database values and placer symbols.
//
// - An element type's placer symbol is named like the element (element 649: "IO_PAD"). A part
//   whose family has no placer type for an element gives the null symbol; a synthetic device
//   says so with pcc_translator_set_element_symbol (pcc_translator_testing.h).
// - A port's symbol is named by its port-type name and bit index ("DB_IPORT_REFCLK[0]"); the
//   bare port-type symbol is the port-type name alone.
// - An element port is the pair {location/cell type symbol, port symbol}.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_symbol.h"

#include <cstdint>
#include <map>
#include <utility>

// first: the type of the cell or location that carries the port; second: the port symbol.
using PCC_PORT_SYMBOL_PAIR = std::pair<FPP_SYMBOL, FPP_SYMBOL>;

class PCC_TRANSLATOR {
public:
    static PCC_TRANSLATOR& get();

    // Element types.
    FPP_SYMBOL element_to_symbol(DEV_ELEMENT_ENUM element) const;
    // 0 when the symbol names no element type.
    DEV_ELEMENT_ENUM symbol_to_element(FPP_SYMBOL symbol) const;

    // Ports of an element type; the null pair for an element without a placer type.
    PCC_PORT_SYMBOL_PAIR iport_to_symbols(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type,
                                          uint16_t port_index) const;
    PCC_PORT_SYMBOL_PAIR oport_to_symbols(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type,
                                          uint16_t port_index) const;

    // Port symbols by port type and bit index (the 32-bit and 16-bit key of a device-data record).
    FPP_SYMBOL iport_to_symbol(DB_INPUT_PORT_TYPE port_type, uint16_t port_index) const;
    FPP_SYMBOL oport_to_symbol(DB_OUTPUT_PORT_TYPE port_type, uint16_t port_index) const;

    // Bare port-type symbols.
    FPP_SYMBOL iport_type_to_symbol(DB_INPUT_PORT_TYPE port_type) const;
    FPP_SYMBOL oport_type_to_symbol(DB_OUTPUT_PORT_TYPE port_type) const;

private:
    friend struct PCC_TRANSLATOR_TESTING;  // its builder (pcc_translator_testing.h)
    PCC_TRANSLATOR() = default;
    std::map<uint16_t, FPP_SYMBOL> m_element_overrides;
};
