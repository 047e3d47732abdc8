// Placer symbols derived from device objects: device pins, cluster types, and the routing
// nodes where transceiver ports meet the core fabric. One process-wide table is shared by
// everyone who acquired it; it keeps no symbols of its own, since every symbol is interned in
// the placer's symbol space and found again by name.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_symbol.h"
#include "platform/hinf/hinf_port_info.h"

#include <cstdint>

class HSSI_MODULE_SYMBOL_TABLE {
public:
    // Creates the table when there is none; every acquire needs one release.
    static HSSI_MODULE_SYMBOL_TABLE* acquire();
    // The table, or null; does not count.
    static HSSI_MODULE_SYMBOL_TABLE* instance();
    // Does nothing without a table; the last release deletes it.
    static void release();

    // "HSSI_DEV_PIN_" and the pin's name; the null symbol for no pin (-1).
    FPP_SYMBOL dev_pin_symbol(DEV_PIN_BOOL_DATA_ENUM pin) const;
    // The cluster type's debug name; the null symbol for no cluster type (0).
    FPP_SYMBOL cluster_type_symbol(HINF_CLUSTER_TYPE_ENUM cluster_type) const;
    // "HSSI_TO_PLD_IN-<element>-<output port>-<index>": where a transceiver output reaches the core.
    FPP_SYMBOL hssi_to_pld_in_symbol(const HINF_ELEMENT_OPORT_INFO& oport) const;
    // "PLD_TO_HSSI_OUT-<element>-<input port>-<index>-<n>": the n-th core node feeding a transceiver input.
    FPP_SYMBOL pld_to_hssi_out_symbol(const HINF_ELEMENT_IPORT_INFO& iport, int n) const;
    // The placer's port symbol of the first record (its port type and index); the list must not be empty.
    FPP_SYMBOL first_port_symbol(const HINF_CONST_ARRAY<HINF_IPORT_TYPE_INDEX>& ports) const;

    int32_t count() const { return m_count; }

protected:
    HSSI_MODULE_SYMBOL_TABLE() = default;
    virtual ~HSSI_MODULE_SYMBOL_TABLE() = default;

private:
    HSSI_MODULE_SYMBOL_TABLE(const HSSI_MODULE_SYMBOL_TABLE&) = delete;
    HSSI_MODULE_SYMBOL_TABLE& operator=(const HSSI_MODULE_SYMBOL_TABLE&) = delete;

    int32_t m_count = 0;
    static HSSI_MODULE_SYMBOL_TABLE* m_singleton;
};
