/*
 * Builds the names by which device pins, cluster types and core-fabric routing nodes are known to
 * the placer, and turns each name into a symbol. A caller takes the table with acquire, asks it
 * for symbols and gives it back with release. The static pointer and the use count are its only
 * state, so a symbol already handed out does not depend on the table staying alive.
 */
#include "foundation/hssi_module_symbol_table.h"

#include "foundation/hssi_assert.h"
#include "foundation/hssi_element_name.h"
#include "foundation/hssi_format.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/pcc_translator.h"

#include <string>

HSSI_MODULE_SYMBOL_TABLE* HSSI_MODULE_SYMBOL_TABLE::m_singleton = nullptr;

namespace {

// Found again by name when it exists, created otherwise.
FPP_SYMBOL lookup_or_create(const std::string& name) {
    FPP_SYMBOL symbol = FPP_SYMBOL::lookup(name.c_str());
    if (symbol == FPP_SYMBOL::NULL_VALUE) symbol = FPP_SYMBOL::create(name.c_str());
    return symbol;
}

}  // namespace

HSSI_MODULE_SYMBOL_TABLE* HSSI_MODULE_SYMBOL_TABLE::acquire() {
    if (m_singleton == nullptr) m_singleton = new HSSI_MODULE_SYMBOL_TABLE();
    // A new table starts with a count of 0, so the first acquire leaves 1 and a second one leaves
    // 2 on the same object.
    ++m_singleton->m_count;
    return m_singleton;
}

HSSI_MODULE_SYMBOL_TABLE* HSSI_MODULE_SYMBOL_TABLE::instance() { return m_singleton; }

void HSSI_MODULE_SYMBOL_TABLE::release() {
    if (m_singleton == nullptr) return;
    HSSI_ASSERT(m_singleton->m_count > 0);
    if (--m_singleton->m_count == 0) {
        delete m_singleton;
        // Clearing the pointer makes instance() answer null again and lets the next acquire build
        // a fresh table instead of handing out the deleted one.
        m_singleton = nullptr;
    }
}

FPP_SYMBOL HSSI_MODULE_SYMBOL_TABLE::dev_pin_symbol(DEV_PIN_BOOL_DATA_ENUM pin) const {
    if (pin == DEV_PIN_BOOL_DATA_NONE) return FPP_SYMBOL::NULL_VALUE;
    const std::string name = "HSSI_DEV_PIN_" + DEV_ENUM_TRANSLATOR<DEV_PIN_BOOL_DATA_ENUM>::to_string(pin);
    return FPP_SYMBOL::use(name.c_str());
}

FPP_SYMBOL HSSI_MODULE_SYMBOL_TABLE::cluster_type_symbol(HINF_CLUSTER_TYPE_ENUM cluster_type) const {
    if (cluster_type == HINF_CLUSTER_TYPE_NONE) return FPP_SYMBOL::NULL_VALUE;
    return lookup_or_create(hinf_get_debug_string(cluster_type));
}

FPP_SYMBOL HSSI_MODULE_SYMBOL_TABLE::hssi_to_pld_in_symbol(const HINF_ELEMENT_OPORT_INFO& oport) const {
    const std::string element = hssi_element_name(oport.m_element);
    const std::string port = dsym_enum_to_string(oport.m_port_type, DSYM_STRING_NAME);
    return lookup_or_create(hssi_format_to_string("HSSI_TO_PLD_IN-%s-%s-%d", element.c_str(), port.c_str(),
                                                  static_cast<int>(oport.m_port_index)));
}

FPP_SYMBOL HSSI_MODULE_SYMBOL_TABLE::pld_to_hssi_out_symbol(const HINF_ELEMENT_IPORT_INFO& iport, int n) const {
    const std::string element = hssi_element_name(iport.m_element);
    const std::string port = dsym_enum_to_string(iport.m_port_type, DSYM_STRING_NAME);
    // The node number n comes last and keeps the nodes of one input bit apart: index 2 with n 0
    // ends in "-2-0", with n 1 in "-2-1".
    return lookup_or_create(hssi_format_to_string("PLD_TO_HSSI_OUT-%s-%s-%d-%d", element.c_str(), port.c_str(),
                                                  static_cast<int>(iport.m_port_index), n));
}

FPP_SYMBOL HSSI_MODULE_SYMBOL_TABLE::first_port_symbol(const HINF_CONST_ARRAY<HINF_IPORT_TYPE_INDEX>& ports) const {
    if (!(ports.size() > 0)) HSSI_INTERNAL_ERROR("m_size > 0");
    const HINF_IPORT_TYPE_INDEX& first = ports[0];
    return PCC_TRANSLATOR::get().iport_to_symbol(first.m_port_type, first.m_port_index);
}
