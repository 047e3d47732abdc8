/*
 * Translates element types and ports to placer symbols by name, and symbols back to element types.
 * Overrides stored in the single shared translator take precedence over the device-database names
 * in both directions. The pair functions build on the element and port translations, so an
 * override also changes the first half of a port pair.
 */
#include "platform/fpp/pcc_translator.h"

#include "platform/dev/dsym.h"

#include <string>

namespace {

// Zero is the "no element" answer of symbol_to_element, so it must not count as an element here.
bool valid_element(DEV_ELEMENT_ENUM element) { return element != 0 && element < DEV_GENERIC_ELEMENT_VALUE; }

std::string indexed(const std::string& name, uint16_t index) { return name + "[" + std::to_string(index) + "]"; }

}  // namespace

PCC_TRANSLATOR& PCC_TRANSLATOR::get() {
    static PCC_TRANSLATOR translator;
    return translator;
}

FPP_SYMBOL PCC_TRANSLATOR::element_to_symbol(DEV_ELEMENT_ENUM element) const {
    // Overrides come before the range check, and one holding the null symbol is returned as it is,
    // which hides the element's own name.
    auto it = m_element_overrides.find(element);
    if (it != m_element_overrides.end()) return it->second;
    if (!valid_element(element)) return FPP_SYMBOL::NULL_VALUE;
    return FPP_SYMBOL::use(dsym_enum_to_string(element, DSYM_STRING_NAME).c_str());
}

DEV_ELEMENT_ENUM PCC_TRANSLATOR::symbol_to_element(FPP_SYMBOL symbol) const {
    // Must come before the scan, or a null symbol would match an element whose override is null.
    if (symbol.is_null()) return static_cast<DEV_ELEMENT_ENUM>(0);
    // The map is ordered by element number, so the lowest element wins when several share an
    // override symbol.
    for (const auto& [element, override_symbol] : m_element_overrides)
        if (override_symbol == symbol) return static_cast<DEV_ELEMENT_ENUM>(element);
    // get_ptr: the platform library must not reach Boost's assertion hook.
    const auto element = dsym_symbol_to_enum<DEV_ELEMENT_ENUM>(VSYM::get(symbol.cname(), VSYM_NAMESPACE_DEV_ELEMENT));
    const DEV_ELEMENT_ENUM* value = element.get_ptr();
    // Translating back rejects a name that its element no longer uses. If element 649 is
    // overridden with the null symbol, "IO_PAD" still finds 649 by name, but the way back gives
    // null, so the answer is 0.
    if (value == nullptr || element_to_symbol(*value) != symbol) return static_cast<DEV_ELEMENT_ENUM>(0);
    return *value;
}

PCC_PORT_SYMBOL_PAIR PCC_TRANSLATOR::iport_to_symbols(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type,
                                                      uint16_t port_index) const {
    const FPP_SYMBOL type = element_to_symbol(element);
    // Without a placer type both halves are null; a known element with an unnamed port type gives
    // a valid first half and a null second.
    if (type.is_null()) return {FPP_SYMBOL::NULL_VALUE, FPP_SYMBOL::NULL_VALUE};
    return {type, iport_to_symbol(port_type, port_index)};
}

PCC_PORT_SYMBOL_PAIR PCC_TRANSLATOR::oport_to_symbols(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type,
                                                      uint16_t port_index) const {
    const FPP_SYMBOL type = element_to_symbol(element);
    if (type.is_null()) return {FPP_SYMBOL::NULL_VALUE, FPP_SYMBOL::NULL_VALUE};
    return {type, oport_to_symbol(port_type, port_index)};
}

FPP_SYMBOL PCC_TRANSLATOR::iport_to_symbol(DB_INPUT_PORT_TYPE port_type, uint16_t port_index) const {
    const std::string name = dsym_enum_to_string(port_type, DSYM_STRING_NAME);
    // The name is tested before the index is added, since an unnamed type would otherwise become a
    // symbol such as "[0]".
    return name.empty() ? FPP_SYMBOL::NULL_VALUE : FPP_SYMBOL::use(indexed(name, port_index).c_str());
}

FPP_SYMBOL PCC_TRANSLATOR::oport_to_symbol(DB_OUTPUT_PORT_TYPE port_type, uint16_t port_index) const {
    const std::string name = dsym_enum_to_string(port_type, DSYM_STRING_NAME);
    return name.empty() ? FPP_SYMBOL::NULL_VALUE : FPP_SYMBOL::use(indexed(name, port_index).c_str());
}

FPP_SYMBOL PCC_TRANSLATOR::iport_type_to_symbol(DB_INPUT_PORT_TYPE port_type) const {
    const std::string name = dsym_enum_to_string(port_type, DSYM_STRING_NAME);
    return name.empty() ? FPP_SYMBOL::NULL_VALUE : FPP_SYMBOL::use(name.c_str());
}

FPP_SYMBOL PCC_TRANSLATOR::oport_type_to_symbol(DB_OUTPUT_PORT_TYPE port_type) const {
    const std::string name = dsym_enum_to_string(port_type, DSYM_STRING_NAME);
    return name.empty() ? FPP_SYMBOL::NULL_VALUE : FPP_SYMBOL::use(name.c_str());
}
