#include "device_model/hssi_fpp_port_symbols.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_fpp_common_symbols.h"

PCC_PORT_SYMBOL_PAIR hssi_fpp_get_iport_symbol(const HSSI_DEVICE_INFO* device_info,
                                               const HSSI_FPP_COMMON_SYMBOLS& symbols, DEV_ELEMENT_ENUM element,
                                               DB_INPUT_PORT_TYPE port_type, uint16_t index) {
    HSSI_ASSERT(device_info != NULL);
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    if (device_info->is_element_in_section(element, HSSI_SECTION_TRANSCEIVER) &&
        device_info->is_iport_in_logical_bundle(element, port_type, index))
        return {translator.element_to_symbol(element), symbols.HSSI_IPORT_LOGICAL_BUNDLE};
    return translator.iport_to_symbols(element, port_type, index);
}

PCC_PORT_SYMBOL_PAIR hssi_fpp_get_oport_symbol(const HSSI_DEVICE_INFO* device_info,
                                               const HSSI_FPP_COMMON_SYMBOLS& symbols, DEV_ELEMENT_ENUM element,
                                               DB_OUTPUT_PORT_TYPE port_type, uint16_t index) {
    HSSI_ASSERT(device_info != NULL);
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    if (device_info->is_element_in_section(element, HSSI_SECTION_TRANSCEIVER) &&
        device_info->is_oport_in_logical_bundle(element, port_type, index))
        return {translator.element_to_symbol(element), symbols.HSSI_OPORT_LOGICAL_BUNDLE};
    return translator.oport_to_symbols(element, port_type, index);
}
