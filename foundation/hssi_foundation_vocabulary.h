// The plug-in's device vocabulary: every device and netlist number the plug-in relies on, as a
// typed constant generated from the one table of its number space (the .def files beside this
// header). A number is written in its table only and taken from here everywhere else; the
// foundation owns the tables because it needs some of the numbers itself, and every layer above
// sees them. device_model/hssi_device_vocabulary.h passes them on with what the device model adds.
//
// The number spaces and their tables:
//   elements (DEV_ELEMENT_ENUM)                                  hssi_elements.def
//   input and output port types                                  hssi_input_ports.def, hssi_output_ports.def
//   atom parameter ids (CGA_PARAM_ID)                            hssi_parameters.def
//   assignment variables (ACF_VARIABLE_TYPE_ENUM)                hssi_assignment_variables.def
//   cluster types (HINF_CLUSTER_TYPE_ENUM)                       hssi_cluster_types.def
//   atom types, basic atom types, global types                   hssi_atom_types.def
//   families and base families (DEV_FAMILY_ENUM)                 hssi_families.def
//   device and part traits, device resources, SiP tiles, base
//   devices, family variants, speed values                       hssi_traits.def
//   pad, package-pin, package-net, element and die data indexes,
//   timing-model nodes                                           hssi_device_data.def
//   power supplies, power regions, voltages, I/O standards       hssi_supplies.def
//   sections, RE types, port route types and kinds, view and
//   interface types of the device graph                          hssi_device_graph.def
#pragma once

#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_enums.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dev/dev_power_enums.h"
#include "platform/hdb/hdb_option.h"
#include "platform/hinf/hinf_port_info.h"

#define HSSI_TYPED_NUMBER(type, name, number) inline constexpr type name = static_cast<type>(number);

#define HSSI_ELEMENT(name, number) HSSI_TYPED_NUMBER(DEV_ELEMENT_ENUM, name, number)
#include "foundation/hssi_elements.def"
#undef HSSI_ELEMENT

#define HSSI_INPUT_PORT(name, number) HSSI_TYPED_NUMBER(DB_INPUT_PORT_TYPE, name, number)
#include "foundation/hssi_input_ports.def"
#undef HSSI_INPUT_PORT

#define HSSI_OUTPUT_PORT(name, number) HSSI_TYPED_NUMBER(DB_OUTPUT_PORT_TYPE, name, number)
#include "foundation/hssi_output_ports.def"
#undef HSSI_OUTPUT_PORT

#define HSSI_PARAMETER(name, number) HSSI_TYPED_NUMBER(CGA_PARAM_ID, name, number)
#include "foundation/hssi_parameters.def"
#undef HSSI_PARAMETER

#define HSSI_ASSIGNMENT_VARIABLE(name, number) HSSI_TYPED_NUMBER(ACF_VARIABLE_TYPE_ENUM, name, number)
#include "foundation/hssi_assignment_variables.def"
#undef HSSI_ASSIGNMENT_VARIABLE

#define HSSI_CLUSTER_TYPE(name, number) HSSI_TYPED_NUMBER(HINF_CLUSTER_TYPE_ENUM, name, number)
#include "foundation/hssi_cluster_types.def"
#undef HSSI_CLUSTER_TYPE

#define HSSI_ATOM_TYPE(name, number) HSSI_TYPED_NUMBER(CDB_ATOM_TYPE, name, number)
#define HSSI_BASIC_ATOM_TYPE(name, number) HSSI_TYPED_NUMBER(CDB_ATOM_BASIC_TYPE, name, number)
#define HSSI_GLOBAL_TYPE(name, number) HSSI_TYPED_NUMBER(int, name, number)
#include "foundation/hssi_atom_types.def"
#undef HSSI_ATOM_TYPE
#undef HSSI_BASIC_ATOM_TYPE
#undef HSSI_GLOBAL_TYPE

#define HSSI_FAMILY(name, number) HSSI_TYPED_NUMBER(DEV_FAMILY_ENUM, name, number)
#include "foundation/hssi_families.def"
#undef HSSI_FAMILY

#define HSSI_DEVICE_TRAIT(name, number) HSSI_TYPED_NUMBER(DEV_DEVICE_TRAIT_ENUM, name, number)
#define HSSI_PART_TRAIT(name, number) HSSI_TYPED_NUMBER(DEV_PART_TRAIT_ENUM, name, number)
#define HSSI_DEVICE_RESOURCE(name, number) HSSI_TYPED_NUMBER(DEV_DEVICE_RESOURCE_ENUM, name, number)
#define HSSI_SIP_TILE(name, number) HSSI_TYPED_NUMBER(int, name, number)
#define HSSI_DEVICE(name, number) HSSI_TYPED_NUMBER(DEV_DEVICE_ENUM, name, number)
#define HSSI_FAMILY_VARIANT(name, number) HSSI_TYPED_NUMBER(int, name, number)
#define HSSI_SPEED(name, number) HSSI_TYPED_NUMBER(DEV_SPEED_ENUM, name, number)
#include "foundation/hssi_traits.def"
#undef HSSI_DEVICE_TRAIT
#undef HSSI_PART_TRAIT
#undef HSSI_DEVICE_RESOURCE
#undef HSSI_SIP_TILE
#undef HSSI_DEVICE
#undef HSSI_FAMILY_VARIANT
#undef HSSI_SPEED

#define HSSI_PAD_BOOL(name, number) HSSI_TYPED_NUMBER(DEV_PAD_BOOL_DATA_ENUM, name, number)
#define HSSI_PAD_INT(name, number) HSSI_TYPED_NUMBER(DEV_PAD_INT_DATA_ENUM, name, number)
#define HSSI_PAD_STRING(name, number) HSSI_TYPED_NUMBER(DEV_PAD_STRING_DATA_ENUM, name, number)
#define HSSI_PIN_BOOL(name, number) HSSI_TYPED_NUMBER(DEV_PIN_BOOL_DATA_ENUM, name, number)
#define HSSI_PIN_INT(name, number) HSSI_TYPED_NUMBER(DEV_PIN_INT_DATA_ENUM, name, number)
#define HSSI_PIN_STRING(name, number) HSSI_TYPED_NUMBER(DEV_PIN_STRING_DATA_ENUM, name, number)
#define HSSI_PKG_NET_STRING(name, number) HSSI_TYPED_NUMBER(DEV_PKG_NET_STRING_DATA_ENUM, name, number)
#define HSSI_PKG_NET_VEC_STRING(name, number) HSSI_TYPED_NUMBER(DEV_PKG_NET_VEC_STRING_DATA_ENUM, name, number)
#define HSSI_PKG_NET_2D_STRING(name, number) HSSI_TYPED_NUMBER(DEV_PKG_NET_2D_STRING_DATA_ENUM, name, number)
#define HSSI_ELEMENT_BOOL(name, number) HSSI_TYPED_NUMBER(int, name, number)
#define HSSI_ELEMENT_INT(name, number) HSSI_TYPED_NUMBER(int, name, number)
#define HSSI_ELEMENT_2D_INT(name, number) HSSI_TYPED_NUMBER(int, name, number)
#define HSSI_DIE_STRING(name, number) HSSI_TYPED_NUMBER(int, name, number)
#define HSSI_DIE_BLOCK_BOOL(name, number) HSSI_TYPED_NUMBER(int, name, number)
#define HSSI_DIE_INFO_KIND(name, number) HSSI_TYPED_NUMBER(int, name, number)
#define HSSI_TIMING_NODE(name, number) HSSI_TYPED_NUMBER(int, name, number)
#include "foundation/hssi_device_data.def"
#undef HSSI_PAD_BOOL
#undef HSSI_PAD_INT
#undef HSSI_PAD_STRING
#undef HSSI_PIN_BOOL
#undef HSSI_PIN_INT
#undef HSSI_PIN_STRING
#undef HSSI_PKG_NET_STRING
#undef HSSI_PKG_NET_VEC_STRING
#undef HSSI_PKG_NET_2D_STRING
#undef HSSI_ELEMENT_BOOL
#undef HSSI_ELEMENT_INT
#undef HSSI_ELEMENT_2D_INT
#undef HSSI_DIE_STRING
#undef HSSI_DIE_BLOCK_BOOL
#undef HSSI_DIE_INFO_KIND
#undef HSSI_TIMING_NODE

#define HSSI_SUPPLY(name, number) HSSI_TYPED_NUMBER(DEV_POWER_SUPPLY_ENUM, name, number)
#define HSSI_POWER_REGION(name, number) HSSI_TYPED_NUMBER(DEV_POWER_REGION_ENUM, name, number)
#define HSSI_VOLTAGE(name, number) HSSI_TYPED_NUMBER(DEV_VOLTAGE_ENUM, name, number)
#define HSSI_IO_STANDARD(name, number) HSSI_TYPED_NUMBER(DEV_IO_STANDARD_ENUM, name, number)
#include "foundation/hssi_supplies.def"
#undef HSSI_SUPPLY
#undef HSSI_POWER_REGION
#undef HSSI_VOLTAGE
#undef HSSI_IO_STANDARD

// The section numbers of the device data.
enum HSSI_DEVICE_SECTION : int {
#define HSSI_SECTION(name, number) name = number,
#define HSSI_RE_TYPE(name, number)
#define HSSI_PORT_ROUTE_TYPE(name, number)
#define HSSI_PORT_KIND(name, number)
#define HSSI_VIEW_TYPE(name, number)
#define HSSI_INTERFACE_TYPE(name, number)
#include "foundation/hssi_device_graph.def"
#undef HSSI_SECTION
#undef HSSI_RE_TYPE
#undef HSSI_PORT_ROUTE_TYPE
#undef HSSI_PORT_KIND
#undef HSSI_VIEW_TYPE
#undef HSSI_INTERFACE_TYPE
};
#define HSSI_SECTION(name, number)
#define HSSI_RE_TYPE(name, number) HSSI_TYPED_NUMBER(int, name, number)
#define HSSI_PORT_ROUTE_TYPE(name, number) HSSI_TYPED_NUMBER(int, name, number)
#define HSSI_PORT_KIND(name, number) HSSI_TYPED_NUMBER(int, name, number)
#define HSSI_VIEW_TYPE(name, number) HSSI_TYPED_NUMBER(int, name, number)
#define HSSI_INTERFACE_TYPE(name, number) HSSI_TYPED_NUMBER(int, name, number)
#include "foundation/hssi_device_graph.def"
#undef HSSI_SECTION
#undef HSSI_RE_TYPE
#undef HSSI_PORT_ROUTE_TYPE
#undef HSSI_PORT_KIND
#undef HSSI_VIEW_TYPE
#undef HSSI_INTERFACE_TYPE

#undef HSSI_TYPED_NUMBER
