// The placer symbols of element ports. Ports of a transceiver element that belong to a logical port
// bundle share one bundle port symbol, so that all ports of a bundle share one rr-node per location.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/fpp/pcc_translator.h"

#include <cstdint>

class HSSI_DEVICE_INFO;
class HSSI_FPP_COMMON_SYMBOLS;

PCC_PORT_SYMBOL_PAIR hssi_fpp_get_iport_symbol(const HSSI_DEVICE_INFO* device_info,
                                               const HSSI_FPP_COMMON_SYMBOLS& symbols, DEV_ELEMENT_ENUM element,
                                               DB_INPUT_PORT_TYPE port_type, uint16_t index);
PCC_PORT_SYMBOL_PAIR hssi_fpp_get_oport_symbol(const HSSI_DEVICE_INFO* device_info,
                                               const HSSI_FPP_COMMON_SYMBOLS& symbols, DEV_ELEMENT_ENUM element,
                                               DB_OUTPUT_PORT_TYPE port_type, uint16_t index);
