/*
 * Turns the described receive-buffer reference clock output from an enum into a symbol plus index.
 */
#include "platform/dev/dsym.h"
#include "platform/hinf/hinf_device_data.h"

HINF_OPORT_SYMBOL_INDEX HINF_DEVICE_DATA::get_rx_buf_refclk_oport() const {
    HINF_OPORT_SYMBOL_INDEX oport;
    const boost::optional<VSYM_SCOPED_SYMBOL> symbol = dsym_enum_to_symbol(m_desc.m_rx_buf_refclk_oport);
    // Without a symbol, m_port_symbol stays default-constructed.
    if (const VSYM_SCOPED_SYMBOL* found = symbol.get_ptr()) oport.m_port_symbol = *found;
    oport.m_port_index = m_desc.m_rx_buf_refclk_oport_index;
    return oport;
}
