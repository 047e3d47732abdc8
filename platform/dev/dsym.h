// The device-symbol library: limits of the device enumerations and the conversions between
// enums, interned symbols and strings. Element names live in symbol namespace 12, input-port
// type names in namespace 8 and output-port type names in namespace 9.
//
// Names come from a registry that synthetic devices and tests fill (dsym_testing.h:
// `dsym_register_element(3537, "TE_TEST_ATOM")`); a few elements every device knows are named
// from the start. A valid value without a registered name gets a generated one
// ("DEV_ELEMENT_<n>", "DB_IPORT_<n>", "DB_OPORT_<n>"), so that every value of the range has a
// name as in the real library.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/vsym/vsym.h"

#include <boost/optional.hpp>

#include <string>
#include <vector>

// The "none" value of a port-type enum is its maximum.
template <typename ENUM> ENUM dsym_get_max_enum();
template <> DB_INPUT_PORT_TYPE dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
template <> DB_OUTPUT_PORT_TYPE dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();

DEV_ELEMENT_ENUM dsym_get_generic_dev_element_enum();
DEV_ELEMENT_ENUM dsym_get_max_dev_element_enum();
CDB_ATOM_TYPE dsym_get_max_cdb_atom_type();

// --- names ------------------------------------------------------------------------------
// The element values the device library lists (every registered element), ascending.
const std::vector<DEV_ELEMENT_ENUM>& dsym_get_dev_element_enums();

// Interned symbol of a value; empty for a value outside its range (elements: 1 .. generic - 1;
// port types: below the maximum).
boost::optional<VSYM_SCOPED_SYMBOL> dsym_enum_to_symbol(DEV_ELEMENT_ENUM element);
boost::optional<VSYM_SCOPED_SYMBOL> dsym_enum_to_symbol(DB_INPUT_PORT_TYPE port_type);
boost::optional<VSYM_SCOPED_SYMBOL> dsym_enum_to_symbol(DB_OUTPUT_PORT_TYPE port_type);

// The value a symbol names; empty when the symbol is not a name of that enum (wrong
// namespace, or never given to a value).
template <typename ENUM> boost::optional<ENUM> dsym_symbol_to_enum(VSYM_SCOPED_SYMBOL symbol);
template <> boost::optional<DEV_ELEMENT_ENUM> dsym_symbol_to_enum<DEV_ELEMENT_ENUM>(VSYM_SCOPED_SYMBOL symbol);
template <> boost::optional<DB_INPUT_PORT_TYPE> dsym_symbol_to_enum<DB_INPUT_PORT_TYPE>(VSYM_SCOPED_SYMBOL symbol);
template <> boost::optional<DB_OUTPUT_PORT_TYPE> dsym_symbol_to_enum<DB_OUTPUT_PORT_TYPE>(VSYM_SCOPED_SYMBOL symbol);
// Atom types are named in symbol namespace 10; the library knows the names of the atom types of the
// system-on-chip blocks (the SoC memory front end "VUZUR_ZE_SOC_MPFE") with their ports.
template <> boost::optional<CDB_ATOM_TYPE> dsym_symbol_to_enum<CDB_ATOM_TYPE>(VSYM_SCOPED_SYMBOL symbol);

// String representations: 0 is the decimal value, 1 (and any other) the name. A value outside
// the range gives "".
inline constexpr int DSYM_STRING_DECIMAL = 0;
inline constexpr int DSYM_STRING_NAME = 1;
std::string dsym_enum_to_string(DEV_ELEMENT_ENUM element, int representation);
std::string dsym_enum_to_string(DB_INPUT_PORT_TYPE port_type, int representation);
std::string dsym_enum_to_string(DB_OUTPUT_PORT_TYPE port_type, int representation);

// The name of a port on the blocks (and atoms) of an element: the element's own name for a port type that
// several kinds of block share under different names (input 9 is an output buffer's data input and a
// pad's input), else the port type's name; "" for a port type outside its range.
std::string dsym_port_name_on_element(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type);
std::string dsym_port_name_on_element(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type);
