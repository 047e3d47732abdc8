// The device numbers the plug-in relies on, each under one name with its database type:
// device sections, elements, port types, cluster types, traits and families, and the data
// indexes of elements, dies and pads. The numbers are the device database's; a number that
// another file needs is taken from here, never written again. The foundation keeps the few it
// needs itself (hssi_foundation_vocabulary.h), and this header passes them on.
//
// Element data, die data, RE types and route types have no enum type of their own in the
// device database; their indexes are plain ints, as its accessors take them.
#pragma once

#include "foundation/hssi_foundation_vocabulary.h"
#include "platform/dev/dev_enums.h"
#include "platform/dev/dev_pad.h"
#include "platform/hinf/hinf_port_info.h"

// --- device sections (the section numbers of the device data) ---
enum HSSI_DEVICE_SECTION : int {
    // No meaning of its own; walks that must stay out of the core fabric stop at it as at section 1.
    HSSI_SECTION_0 = 0,
    HSSI_SECTION_CORE_FABRIC = 1,
    HSSI_SECTION_TRANSCEIVER = 2,
    // Core-interface (P2X) block types.
    HSSI_SECTION_CORE_INTERFACE = 3,
    HSSI_SECTION_PERIPHERY_4 = 4,
    HSSI_SECTION_PERIPHERY_5 = 5,
    // Where an element of no section counts.
    HSSI_SECTION_UNMAPPED = 7,
};

// --- elements (DEV_ELEMENT_ENUM) ---
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_DCM = static_cast<DEV_ELEMENT_ENUM>(312);
// Its core-interface nodes get no output node of their own.
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_NO_PLD_OUTPUT_NODE = static_cast<DEV_ELEMENT_ENUM>(318);
// Core logic cell; a combinational ground of it needs no link into a transceiver.
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_LCELL_COMB = static_cast<DEV_ELEMENT_ENUM>(557);
// Core clock buffer: input HSSI_IPORT_CORE_CLOCK_IN, output HSSI_OPORT_CLOCK_BUFFER_OUT.
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_CORE_CLOCK = static_cast<DEV_ELEMENT_ENUM>(559);
// First memory-mapped (KSMM) interface type; its blocks may take one merge group together.
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_KSMM_IF = static_cast<DEV_ELEMENT_ENUM>(1111);
// Block type kept out of the transceiver sub-block set.
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_EXCLUDED_SUBBLOCK = static_cast<DEV_ELEMENT_ENUM>(1178);
// Single-input, single-output wire RE spliced out of the routing graph.
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_WIRE = static_cast<DEV_ELEMENT_ENUM>(2509);
// Block whose reference input (HSSI_IPORT_PIN_PERST) fed by an I/O input buffer marks reference use.
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_REFERENCE_USER = static_cast<DEV_ELEMENT_ENUM>(3451);
// PCI Express hard-IP core of family mode 2.
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_HARD_IP_CORE = static_cast<DEV_ELEMENT_ENUM>(3504);

// --- input port types (DB_INPUT_PORT_TYPE) ---
// The I/O output buffer's data input.
inline constexpr DB_INPUT_PORT_TYPE HSSI_IPORT_IO_OUTPUT_BUFFER_DATA_IN = static_cast<DB_INPUT_PORT_TYPE>(9);
// DEV_ELEMENT_CORE_CLOCK's core clock input (index 0).
inline constexpr DB_INPUT_PORT_TYPE HSSI_IPORT_CORE_CLOCK_IN = static_cast<DB_INPUT_PORT_TYPE>(71);
// The hard IP's pin_perst input.
inline constexpr DB_INPUT_PORT_TYPE HSSI_IPORT_PIN_PERST = static_cast<DB_INPUT_PORT_TYPE>(17076);
// Destinations of the two links never made (HSSI_OPORT_EXCLUDED_LINK_SOURCE_A/B).
inline constexpr DB_INPUT_PORT_TYPE HSSI_IPORT_EXCLUDED_LINK_DESTINATION_A = static_cast<DB_INPUT_PORT_TYPE>(24801);
inline constexpr DB_INPUT_PORT_TYPE HSSI_IPORT_EXCLUDED_LINK_DESTINATION_B = static_cast<DB_INPUT_PORT_TYPE>(24822);

// --- output port types (DB_OUTPUT_PORT_TYPE) ---
// DEV_ELEMENT_CORE_CLOCK's clock-buffer output.
inline constexpr DB_OUTPUT_PORT_TYPE HSSI_OPORT_CLOCK_BUFFER_OUT = static_cast<DB_OUTPUT_PORT_TYPE>(22);
inline constexpr DB_OUTPUT_PORT_TYPE HSSI_OPORT_EXCLUDED_LINK_SOURCE_A = static_cast<DB_OUTPUT_PORT_TYPE>(28249);
inline constexpr DB_OUTPUT_PORT_TYPE HSSI_OPORT_EXCLUDED_LINK_SOURCE_B = static_cast<DB_OUTPUT_PORT_TYPE>(30333);
// The DCM clock outputs of the RX and TX PLD adapters.
inline constexpr DB_OUTPUT_PORT_TYPE HSSI_OPORT_RX_PLD_ADAPT_DCM_CLOCK_1 = static_cast<DB_OUTPUT_PORT_TYPE>(30125);
inline constexpr DB_OUTPUT_PORT_TYPE HSSI_OPORT_RX_PLD_ADAPT_DCM_CLOCK_2 = static_cast<DB_OUTPUT_PORT_TYPE>(30127);
inline constexpr DB_OUTPUT_PORT_TYPE HSSI_OPORT_TX_PLD_ADAPT_DCM_CLOCK_1 = static_cast<DB_OUTPUT_PORT_TYPE>(30175);
inline constexpr DB_OUTPUT_PORT_TYPE HSSI_OPORT_TX_PLD_ADAPT_DCM_CLOCK_2 = static_cast<DB_OUTPUT_PORT_TYPE>(30177);

// --- cluster types (HINF_CLUSTER_TYPE_ENUM) ---
inline constexpr HINF_CLUSTER_TYPE_ENUM HSSI_RX_CHANNEL_CLUSTER = static_cast<HINF_CLUSTER_TYPE_ENUM>(7);
inline constexpr HINF_CLUSTER_TYPE_ENUM HSSI_TX_CHANNEL_CLUSTER = static_cast<HINF_CLUSTER_TYPE_ENUM>(8);
inline constexpr HINF_CLUSTER_TYPE_ENUM HSSI_DUPLEX_CHANNEL_CLUSTER = static_cast<HINF_CLUSTER_TYPE_ENUM>(11);
// Cluster types whose I/O clusters get "DIB" and "HPS_IO".
inline constexpr HINF_CLUSTER_TYPE_ENUM HSSI_DIB_CLUSTER = static_cast<HINF_CLUSTER_TYPE_ENUM>(20);
inline constexpr HINF_CLUSTER_TYPE_ENUM HSSI_HPS_IO_CLUSTER = static_cast<HINF_CLUSTER_TYPE_ENUM>(24);

// --- families (DEV_FAMILY_ENUM), as base families or families where the caller says ---
inline constexpr DEV_FAMILY_ENUM HSSI_FAMILY_ZB_15 = static_cast<DEV_FAMILY_ENUM>(15);
inline constexpr DEV_FAMILY_ENUM HSSI_FAMILY_ZC_29 = static_cast<DEV_FAMILY_ENUM>(29);
inline constexpr DEV_FAMILY_ENUM HSSI_FAMILY_ZC_52 = static_cast<DEV_FAMILY_ENUM>(52);
inline constexpr DEV_FAMILY_ENUM HSSI_FAMILY_ZB_54 = static_cast<DEV_FAMILY_ENUM>(54);
inline constexpr DEV_FAMILY_ENUM HSSI_FAMILY_ZE_67 = static_cast<DEV_FAMILY_ENUM>(67);

// The placement module a device family gets.
enum class HSSI_MODULE_FAMILY { NONE, ZB, ZC, ZE };
constexpr HSSI_MODULE_FAMILY hssi_module_family(DEV_FAMILY_ENUM base_family, DEV_FAMILY_ENUM family) {
    if (base_family == HSSI_FAMILY_ZB_15 || base_family == HSSI_FAMILY_ZB_54) return HSSI_MODULE_FAMILY::ZB;
    if (base_family == HSSI_FAMILY_ZC_29 || base_family == HSSI_FAMILY_ZC_52)
        return family == HSSI_FAMILY_ZE_67 ? HSSI_MODULE_FAMILY::ZE : HSSI_MODULE_FAMILY::ZC;
    return HSSI_MODULE_FAMILY::NONE;
}

// --- device and part traits ---
// Core-interface locations come from the UDM's HIOL and LAB instances.
inline constexpr DEV_DEVICE_TRAIT_ENUM HSSI_DEVICE_TRAIT_UDM_CORE_INTERFACE = static_cast<DEV_DEVICE_TRAIT_ENUM>(44);
// With base family HSSI_FAMILY_ZC_29: transceivers always present, P2X registration, top-BLC tags.
inline constexpr DEV_DEVICE_TRAIT_ENUM HSSI_DEVICE_TRAIT_HSSI_ALWAYS = static_cast<DEV_DEVICE_TRAIT_ENUM>(64);
// With SiP tile HSSI_SIP_TILE_PKG_SHORT: shorted package pins.
inline constexpr DEV_PART_TRAIT_ENUM HSSI_PART_TRAIT_PKG_SHORT = static_cast<DEV_PART_TRAIT_ENUM>(49);
// SiP tiles of a part (DEV_PART_MANAGER::get_sip_tile_of).
inline constexpr int HSSI_SIP_TILE_W = 1;
inline constexpr int HSSI_SIP_TILE_PKG_SHORT = 7;

// --- element data (DEV_ELEMENT_DESC) and die data of a gid ---
inline constexpr int HSSI_ELEMENT_BOOL_RE_TYPE = 1;       // the element type is an RE type
inline constexpr int HSSI_ELEMENT_BOOL_HIERARCHICAL = 5;  // the block has child blocks
inline constexpr int HSSI_ELEMENT_INT_RE_TYPE = 20;       // the RE type of an RE element type
// The element a TE_TEST_ATOM block stands for, by name.
inline constexpr int HSSI_DIE_STRING_MAPPED_ELEMENT = 15;
// The die information kind of the route information, loaded on demand.
inline constexpr int HSSI_DIE_INFO_KIND_ROUTE = 2;

// --- RE types (HSSI_ELEMENT_INT_RE_TYPE) ---
// The only targets a restricted core-fabric RE keeps.
inline constexpr int HSSI_RE_TYPE_PERIPHERY_A = 2;
inline constexpr int HSSI_RE_TYPE_PERIPHERY_B = 3;
inline constexpr int HSSI_RE_TYPE_PERIPHERY_C = 7;
// Core routing and core clock routing.
inline constexpr int HSSI_RE_TYPE_CORE_ROUTING = 4;
inline constexpr int HSSI_RE_TYPE_CORE_CLOCK_ROUTING = 5;
inline constexpr int HSSI_RE_TYPE_IO = 8;

// --- device graph ---
// The route type of a block port bit that has its own RE.
inline constexpr int HSSI_PORT_ROUTE_TYPE_RE = 4;
// The UDM view of the core-interface instances, and the block-interfaces type of the core interface.
inline constexpr int HSSI_UDM_VIEW_TYPE = 5;
inline constexpr int HSSI_CORE_INTERFACE_TYPE = 1;

// --- pad data (DEV_PAD) ---
inline constexpr DEV_PAD_BOOL_DATA_ENUM HSSI_PAD_BOOL_BONDED = static_cast<DEV_PAD_BOOL_DATA_ENUM>(0);
inline constexpr DEV_PAD_BOOL_DATA_ENUM HSSI_PAD_BOOL_REFCLK = static_cast<DEV_PAD_BOOL_DATA_ENUM>(9);
inline constexpr DEV_PAD_BOOL_DATA_ENUM HSSI_PAD_BOOL_HSSI_INPUT = static_cast<DEV_PAD_BOOL_DATA_ENUM>(74);
inline constexpr DEV_PAD_BOOL_DATA_ENUM HSSI_PAD_BOOL_HSSI_OUTPUT = static_cast<DEV_PAD_BOOL_DATA_ENUM>(75);
inline constexpr DEV_PAD_BOOL_DATA_ENUM HSSI_PAD_BOOL_HSSI_GPIO = static_cast<DEV_PAD_BOOL_DATA_ENUM>(77);
inline constexpr DEV_PAD_BOOL_DATA_ENUM HSSI_PAD_BOOL_PCIE = static_cast<DEV_PAD_BOOL_DATA_ENUM>(152);
inline constexpr DEV_PAD_BOOL_DATA_ENUM HSSI_PAD_BOOL_CDR_REFCLK_BIDIR = static_cast<DEV_PAD_BOOL_DATA_ENUM>(154);
inline constexpr DEV_PAD_STRING_DATA_ENUM HSSI_PAD_STRING_NAME = static_cast<DEV_PAD_STRING_DATA_ENUM>(0);
inline constexpr DEV_PAD_STRING_DATA_ENUM HSSI_PAD_STRING_FUNCTION = static_cast<DEV_PAD_STRING_DATA_ENUM>(7);
inline constexpr DEV_PAD_STRING_DATA_ENUM HSSI_PAD_STRING_TILE = static_cast<DEV_PAD_STRING_DATA_ENUM>(12);
inline constexpr DEV_PAD_STRING_DATA_ENUM HSSI_PAD_STRING_HSSI_LOCATION = static_cast<DEV_PAD_STRING_DATA_ENUM>(26);
