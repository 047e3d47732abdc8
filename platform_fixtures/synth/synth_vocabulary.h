// The numbers synthetic devices are made of, in one place. Numbers the plug-in relies on
// are the device database's own; the rest (routing-element types, port types of the
// synthetic blocks) are chosen here from ranges the database leaves free, so that a
// generated part stays consistent across every stand-in database.
#pragma once

#include "platform/dev/dev_enums.h"

namespace synth {

constexpr DEV_ELEMENT_ENUM element(unsigned value) { return static_cast<DEV_ELEMENT_ENUM>(value); }

// --- element data numbers ---
inline constexpr int BOOL_DATUM_RE_TYPE = 1;          // element type is a routing-element type
inline constexpr int BOOL_DATUM_HIERARCHICAL = 5;     // block element with child blocks
inline constexpr int INT_DATUM_RE_TYPE = 20;          // RE type of a routing-element type
inline constexpr int DIE_STRING_MAPPED_ELEMENT = 15;  // element name a TE_TEST_ATOM block stands for
inline constexpr int INT2D_DATUM_SUPPLY_ROWS = 32;    // the supplies a block draws: rows (supply, region)

// --- package pin data ---
inline constexpr int PIN_BOOL_GT_CAPABLE = 46;  // a GT-capable channel pin (the GT rule's pin resource)

// --- RE types (integer datum 20) ---
inline constexpr int RE_TYPE_PERIPH_A = 2;  // kept as targets of restricted fan-outs
inline constexpr int RE_TYPE_PERIPH_B = 3;
inline constexpr int RE_TYPE_CORE_A = 4;  // core routing
inline constexpr int RE_TYPE_CORE_B = 5;
inline constexpr int RE_TYPE_PERIPH_OTHER = 6;
inline constexpr int RE_TYPE_PERIPH_C = 7;
inline constexpr int RE_TYPE_IO = 8;

// --- element types the plug-in names ---
inline constexpr DEV_ELEMENT_ENUM DCM = element(312);
inline constexpr DEV_ELEMENT_ENUM IO_INPUT_BUFFER = element(646);
inline constexpr DEV_ELEMENT_ENUM IO_OUTPUT_BUFFER = element(647);
inline constexpr DEV_ELEMENT_ENUM IO_PAD = element(649);
inline constexpr DEV_ELEMENT_ENUM WIRE = element(2509);
inline constexpr DEV_ELEMENT_ENUM HSSI_PMA_TX_CGB = element(3377);
inline constexpr DEV_ELEMENT_ENUM RX_BUF_ZC = element(3472);
inline constexpr DEV_ELEMENT_ENUM TX_BUF_ZC = element(3475);
inline constexpr DEV_ELEMENT_ENUM CDR_PLL = element(3492);
inline constexpr DEV_ELEMENT_ENUM HSSI_PMA_CGB_MASTER = element(3495);
inline constexpr DEV_ELEMENT_ENUM TE_TEST_ATOM = element(3537);
inline constexpr DEV_ELEMENT_ENUM LC_PLL = element(3540);

// --- routing-element types chosen for synthetic parts (3700..3799) ---
inline constexpr DEV_ELEMENT_ENUM HSSI_OPORT_RE = element(3700);     // RE of a transceiver output-port bit
inline constexpr DEV_ELEMENT_ENUM HSSI_IPORT_RE = element(3701);     // RE of a transceiver input-port bit
inline constexpr DEV_ELEMENT_ENUM HSSI_ROUTE_RE = element(3702);     // transceiver-internal routing (RE type 2)
inline constexpr DEV_ELEMENT_ENUM HSSI_CLOCK_RE = element(3703);     // transceiver clock routing (RE type 3)
inline constexpr DEV_ELEMENT_ENUM HSSI_BOUNDARY_RE = element(3707);  // core-interface RE (RE type 7)
inline constexpr DEV_ELEMENT_ENUM HSSI_OTHER_RE = element(3706);     // periphery RE of RE type 6
inline constexpr DEV_ELEMENT_ENUM CORE_ROUTE_RE = element(3710);     // core-fabric routing (RE type 4)
inline constexpr DEV_ELEMENT_ENUM CORE_CLOCK_RE = element(3711);     // core-fabric clock routing (RE type 5)
inline constexpr DEV_ELEMENT_ENUM CORE_UNTYPED_RE = element(3712);   // core RE without an RE type
inline constexpr DEV_ELEMENT_ENUM IO_RE = element(3718);             // I/O RE (RE type 8)

// --- block types chosen for synthetic parts (3800..3899) ---
inline constexpr DEV_ELEMENT_ENUM HSSI_TILE = element(3800);  // hierarchical: holds channels
inline constexpr DEV_ELEMENT_ENUM CORE_LAB = element(3810);   // core logic block

// --- port types chosen for synthetic blocks ---
inline constexpr uint32_t OPORT_DATA_OUT = 16803;  // TX-side data output
inline constexpr uint32_t IPORT_DATA_IN = 2905;    // RX-side data input

}  // namespace synth
