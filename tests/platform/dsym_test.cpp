/*
 * Checks conversions between enum values, symbols and text for elements and for input and output
 * port types. Names are registered in tables that outlast a single test, and the conversions read
 * them, so a registration has to come before the conversion that expects its name. A conversion
 * without an answer gives an empty optional, or an empty string for text.
 */
#include "platform/dev/dsym.h"
#include "platform/dev/dsym_testing.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <algorithm>

TEST(Dsym, ElementNamesConvertBothWays) {
    dsym_register_element(3381, "HSSI_RX_PLD_PCS_IF");
    const auto element = static_cast<DEV_ELEMENT_ENUM>(3381);
    const boost::optional<VSYM_SCOPED_SYMBOL> symbol = dsym_enum_to_symbol(element);
    ASSERT_TRUE(symbol);
    EXPECT_STREQ(symbol->cname(), "HSSI_RX_PLD_PCS_IF");
    EXPECT_EQ(symbol->get_namespace(), VSYM_NAMESPACE_DEV_ELEMENT);
    EXPECT_EQ(dsym_symbol_to_enum<DEV_ELEMENT_ENUM>(*symbol), element);
    EXPECT_EQ(dsym_enum_to_string(element, DSYM_STRING_NAME), "HSSI_RX_PLD_PCS_IF");
    EXPECT_EQ(dsym_enum_to_string(element, DSYM_STRING_DECIMAL), "3381");

    // Renaming keeps the earlier name converting back.
    dsym_register_element(3381, "HSSI_RX_PLD_PCS_INTERFACE");
    EXPECT_EQ(dsym_enum_to_string(element, DSYM_STRING_NAME), "HSSI_RX_PLD_PCS_INTERFACE");
    // This symbol was taken before the renaming and still carries the earlier name, so both names
    // now lead to 3381.
    EXPECT_EQ(dsym_symbol_to_enum<DEV_ELEMENT_ENUM>(*symbol), element);

    const auto& listed = dsym_get_dev_element_enums();
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    // The element was registered twice but must be listed once.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), element), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), static_cast<DEV_ELEMENT_ENUM>(649)), 1);  // known at load
}

TEST(Dsym, OutOfRangeAndUnnamedValues) {
    // Zero and the values from 4000 up lie outside the element range and have no symbol, whereas
    // 1234 inside it gets a generated name.
    for (int value : {0, 4000, 4001}) EXPECT_FALSE(dsym_enum_to_symbol(static_cast<DEV_ELEMENT_ENUM>(value))) << value;
    EXPECT_FALSE(dsym_enum_to_symbol(dsym_get_max_enum<DB_INPUT_PORT_TYPE>()));
    EXPECT_EQ(dsym_enum_to_string(dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>(), DSYM_STRING_NAME), "");

    // Every value of the range has a name, generated when none was given.
    EXPECT_EQ(dsym_enum_to_string(static_cast<DEV_ELEMENT_ENUM>(1234), DSYM_STRING_NAME), "DEV_ELEMENT_1234");
    EXPECT_EQ(dsym_enum_to_string(static_cast<DB_INPUT_PORT_TYPE>(77), DSYM_STRING_NAME), "DB_IPORT_77");
    EXPECT_EQ(dsym_enum_to_string(static_cast<DB_OUTPUT_PORT_TYPE>(77), DSYM_STRING_NAME), "DB_OPORT_77");

    // Input and output port types are separate spaces.
    dsym_register_input_port_type(9, "DB_IPORT_DATAIN");
    dsym_register_output_port_type(9, "DB_OPORT_DATAOUT");
    const VSYM in = dsym_enum_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(9)).get();
    EXPECT_EQ(in.get_namespace(), DB_INPUT_PORT_TYPE_NAMESPACE);
    EXPECT_EQ(dsym_symbol_to_enum<DB_INPUT_PORT_TYPE>(in), static_cast<DB_INPUT_PORT_TYPE>(9));
    // Both port types use the number 9, so only the symbol's namespace keeps an input symbol from
    // converting to an output type.
    EXPECT_FALSE(dsym_symbol_to_enum<DB_OUTPUT_PORT_TYPE>(in));
    EXPECT_FALSE(dsym_symbol_to_enum<DEV_ELEMENT_ENUM>(VSYM::use("NOT_AN_ELEMENT", VSYM_NAMESPACE_DEV_ELEMENT)));
    EXPECT_FALSE(dsym_symbol_to_enum<DEV_ELEMENT_ENUM>(VSYM()));
}
