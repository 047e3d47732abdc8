// The device numbers the foundation itself needs: the test element the atom helpers resolve,
// the I/O elements of the common placer symbols and the port types of the memory-mapped
// interface routes. They are the first part of the plug-in's device vocabulary; every layer
// above the foundation takes them, with the rest, from device_model/hssi_device_vocabulary.h.
#pragma once

#include "platform/dev/dev_enums.h"

// --- elements (DEV_ELEMENT_ENUM) ---
// What a gid or an atom without an element description has.
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_NONE = static_cast<DEV_ELEMENT_ENUM>(0);
// Test block standing for the element that its die string datum (atom IP-type string) names.
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_TE_TEST_ATOM = static_cast<DEV_ELEMENT_ENUM>(3537);
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_IO_INPUT_BUFFER = static_cast<DEV_ELEMENT_ENUM>(646);
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_IO_OUTPUT_BUFFER = static_cast<DEV_ELEMENT_ENUM>(647);
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_IO_PAD = static_cast<DEV_ELEMENT_ENUM>(649);

// --- port types (input and output types are separate number spaces) ---
// The I/O input buffer's input from its pad.
inline constexpr DB_INPUT_PORT_TYPE HSSI_IPORT_IO_INPUT_BUFFER_PAD_IN = static_cast<DB_INPUT_PORT_TYPE>(10);
// The RX buffer's input from the I/O input buffer.
inline constexpr DB_INPUT_PORT_TYPE HSSI_IPORT_RX_BUFFER_DATA_IN = static_cast<DB_INPUT_PORT_TYPE>(2905);
// The I/O input buffer's data output.
inline constexpr DB_OUTPUT_PORT_TYPE HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT = static_cast<DB_OUTPUT_PORT_TYPE>(114);
// The memory-mapped (KSMM) interface's reconfiguration output.
inline constexpr DB_OUTPUT_PORT_TYPE HSSI_OPORT_KSMM_IF_OUT = static_cast<DB_OUTPUT_PORT_TYPE>(4653);
// The output the TX side of a memory-mapped interface route passes after the interface.
inline constexpr DB_OUTPUT_PORT_TYPE HSSI_OPORT_KSMM_TX_ROUTE = static_cast<DB_OUTPUT_PORT_TYPE>(16811);
