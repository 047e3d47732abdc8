/*
 * Checks the shared, reference-counted table that turns device pins, cluster types and ports into
 * named symbols, and the fixed set of common symbols. Most table tests hold it through
 * TABLE_HOLDER, while the first one calls acquire and release by hand to check the count. Every
 * acquire needs its release, because that first test expects to start with no table. The symbol
 * tests compare the text of a symbol and then, in most cases, ask again to see that an equal
 * symbol comes back. The common symbols are built without a holder.
 */
#include "foundation/hssi_fpp_common_symbols.h"
#include "foundation/hssi_module_symbol_table.h"

#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_enum_translator_testing.h"
#include "platform/dev/dsym.h"
#include "platform/dev/dsym_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/fpp/pcc_translator_testing.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds the table for one test, so that the counting of the tests below starts from nothing.
struct TABLE_HOLDER {
    // Acquired as the member is initialised and released in the destructor, so a test that returns
    // early on a failed ASSERT still gives its hold back. A holder must not be copied: the copy
    // would release without having acquired.
    HSSI_MODULE_SYMBOL_TABLE* table = HSSI_MODULE_SYMBOL_TABLE::acquire();
    ~TABLE_HOLDER() { HSSI_MODULE_SYMBOL_TABLE::release(); }
};

const auto TE_TEST_ATOM = static_cast<DEV_ELEMENT_ENUM>(3537);
const auto CORE_CLK_IN = static_cast<DB_INPUT_PORT_TYPE>(14510);
const auto CORE_CLK_OUT = static_cast<DB_OUTPUT_PORT_TYPE>(14681);

}  // namespace

TEST(HssiModuleSymbolTable, AcquireAndReleaseCountTheHolders) {
    // The counts below hold only if nobody else has the table, so the test stops here otherwise.
    ASSERT_EQ(HSSI_MODULE_SYMBOL_TABLE::instance(), nullptr);
    HSSI_MODULE_SYMBOL_TABLE::release();  // no table: nothing happens
    EXPECT_EQ(HSSI_MODULE_SYMBOL_TABLE::instance(), nullptr);

    HSSI_MODULE_SYMBOL_TABLE* first = HSSI_MODULE_SYMBOL_TABLE::acquire();
    HSSI_MODULE_SYMBOL_TABLE* second = HSSI_MODULE_SYMBOL_TABLE::acquire();
    // The second acquire hands out the existing table and only raises its count, here from 1 to 2.
    EXPECT_EQ(first, second);
    EXPECT_EQ(HSSI_MODULE_SYMBOL_TABLE::instance(), first);
    EXPECT_EQ(first->count(), 2);

    HSSI_MODULE_SYMBOL_TABLE::release();
    // An ASSERT, because the next line reads through this pointer. The first of the two releases
    // lowers the count to 1 and leaves the table in place.
    ASSERT_EQ(HSSI_MODULE_SYMBOL_TABLE::instance(), first);
    EXPECT_EQ(first->count(), 1);
    // This drops the last hold, so neither first nor second may be used from here on.
    HSSI_MODULE_SYMBOL_TABLE::release();
    EXPECT_EQ(HSSI_MODULE_SYMBOL_TABLE::instance(), nullptr);

    // A later acquire starts a new table from a count of one.
    EXPECT_EQ(HSSI_MODULE_SYMBOL_TABLE::acquire()->count(), 1);
    // Balances the acquire made inside the expectation above.
    HSSI_MODULE_SYMBOL_TABLE::release();
    EXPECT_EQ(HSSI_MODULE_SYMBOL_TABLE::instance(), nullptr);
}

TEST(HssiModuleSymbolTable, DevicePinSymbols) {
    TABLE_HOLDER holder;
    EXPECT_EQ(holder.table->dev_pin_symbol(DEV_PIN_BOOL_DATA_NONE), FPP_NULL);
    // This is the name the value -1 would have produced. Finding nothing under it shows that the
    // request above returned early instead of making a symbol.
    EXPECT_EQ(FPP_SYMBOL::lookup("HSSI_DEV_PIN_-1"), FPP_NULL);  // the symbol space was not touched

    // The name has to be set before the symbol is requested, because the symbol's text is the
    // prefix HSSI_DEV_PIN_ followed by this name.
    dev_enum_translator_set_name(static_cast<DEV_PIN_BOOL_DATA_ENUM>(46), "GT_CAPABLE");
    const FPP_SYMBOL gt = holder.table->dev_pin_symbol(static_cast<DEV_PIN_BOOL_DATA_ENUM>(46));
    EXPECT_STREQ(gt.cname(), "HSSI_DEV_PIN_GT_CAPABLE");
    EXPECT_EQ(holder.table->dev_pin_symbol(static_cast<DEV_PIN_BOOL_DATA_ENUM>(46)), gt);
}

TEST(HssiModuleSymbolTable, ClusterTypeSymbols) {
    TABLE_HOLDER holder;
    EXPECT_EQ(holder.table->cluster_type_symbol(HINF_CLUSTER_TYPE_NONE), FPP_NULL);

    const struct {
        int cluster_type;
        const char* name;
    } cases[] = {
        {7, "HSSI_RX_CHANNEL_CLUSTER"},
        {8, "HSSI_TX_CHANNEL_CLUSTER"},
        {11, "HSSI_DUPLEX_CHANNEL_CLUSTER"},
    };
    for (const auto& c : cases) {
        const auto type = static_cast<HINF_CLUSTER_TYPE_ENUM>(c.cluster_type);
        const FPP_SYMBOL symbol = holder.table->cluster_type_symbol(type);
        EXPECT_STREQ(symbol.cname(), c.name);
        EXPECT_EQ(holder.table->cluster_type_symbol(type), symbol) << "found again, not made twice";
    }
}

// The text joins a prefix, the element, the port type's name and the index with dashes, so the
// output port with index 3 ends in DB_OPORT_CORE_CLK-3. Symbols towards the core are made from
// output ports, those from the core from input ports.
TEST(HssiModuleSymbolTable, CoreFabricCrossingSymbols) {
    TABLE_HOLDER holder;
    // The port names must be registered first, since they become part of the symbols' text.
    dsym_register_input_port_type(CORE_CLK_IN, "DB_IPORT_CORE_CLK");
    dsym_register_output_port_type(CORE_CLK_OUT, "DB_OPORT_CORE_CLK");

    const FPP_SYMBOL to_pld = holder.table->hssi_to_pld_in_symbol({TE_TEST_ATOM, CORE_CLK_OUT, 3});
    EXPECT_STREQ(to_pld.cname(), "HSSI_TO_PLD_IN-TE_TEST_ATOM-DB_OPORT_CORE_CLK-3");
    EXPECT_EQ(holder.table->hssi_to_pld_in_symbol({TE_TEST_ATOM, CORE_CLK_OUT, 3}), to_pld);

    const HINF_ELEMENT_IPORT_INFO iport{TE_TEST_ATOM, CORE_CLK_IN, 2};
    const FPP_SYMBOL n0 = holder.table->pld_to_hssi_out_symbol(iport, 0);
    // The same port with a second number gets a symbol of its own: the texts end in 2-0 and 2-1,
    // the port's index followed by that number.
    const FPP_SYMBOL n1 = holder.table->pld_to_hssi_out_symbol(iport, 1);
    EXPECT_STREQ(n0.cname(), "PLD_TO_HSSI_OUT-TE_TEST_ATOM-DB_IPORT_CORE_CLK-2-0");
    EXPECT_STREQ(n1.cname(), "PLD_TO_HSSI_OUT-TE_TEST_ATOM-DB_IPORT_CORE_CLK-2-1");
    EXPECT_NE(n0, n1);
    EXPECT_EQ(holder.table->pld_to_hssi_out_symbol(iport, 1), n1);
}

TEST(HssiModuleSymbolTable, InvalidElementsAreInternalErrors) {
    TABLE_HOLDER holder;
    // Both crossing methods must refuse each of these numbers, and the error quotes the number it
    // was given.
    for (int element : {0, 4000, 4001, 65535}) {
        const auto e = static_cast<DEV_ELEMENT_ENUM>(element);
        const std::string text = "Invalid element " + std::to_string(element);
        EXPECT_INTERNAL_ERROR(holder.table->hssi_to_pld_in_symbol({e, CORE_CLK_OUT, 0}), text);
        EXPECT_INTERNAL_ERROR(holder.table->pld_to_hssi_out_symbol({e, CORE_CLK_IN, 0}, 0), text);
    }
}

TEST(HssiModuleSymbolTable, FirstPortSymbol) {
    TABLE_HOLDER holder;
    // An empty array has no first port, so it is refused with an error rather than answered with
    // the null symbol.
    EXPECT_INTERNAL_ERROR(holder.table->first_port_symbol(HINF_CONST_ARRAY<HINF_IPORT_TYPE_INDEX>()), "m_size > 0");

    dsym_register_input_port_type(3164, "DB_IPORT_REFCLK");
    // The index 1 stands before the index 0, so the expected [1] shows that the first place in the
    // array decides and not the lowest index.
    const HINF_IPORT_TYPE_INDEX members[] = {{static_cast<DB_INPUT_PORT_TYPE>(3164), 1},
                                             {static_cast<DB_INPUT_PORT_TYPE>(3164), 0}};
    const FPP_SYMBOL first = holder.table->first_port_symbol(HINF_CONST_ARRAY<HINF_IPORT_TYPE_INDEX>(2, members));
    EXPECT_STREQ(first.cname(), "DB_IPORT_REFCLK[1]");
    // The symbol is the one the translator gives for the same port type and index, so symbols from
    // either source can be compared directly.
    EXPECT_EQ(first, PCC_TRANSLATOR::get().iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(3164), 1));
}

namespace {

// Lists the fields in the order of the names in the test below. The two lists are compared by
// position, so a new field has to go into both at the same place.
std::vector<FPP_SYMBOL> fields_of(const HSSI_FPP_COMMON_SYMBOLS& s) {
    return {s.MERGE_GROUP,
            s.HSSI_KSMM_INTERFACE_GROUP,
            s.HSSI_BONDED_IO_PADS,
            s.IO_CLUSTER,
            s.IO_PAD,
            s.IO_OUTPUT_BUFFER,
            s.IO_INPUT_BUFFER,
            s.HSSI_PLD_INTERFACE,
            s.HSSI_TO_PLD_IN,
            s.HSSI_IPORT_LOGICAL_BUNDLE,
            s.HSSI_OPORT_LOGICAL_BUNDLE,
            s.IO_FUNCTION,
            s.GPIO,
            s.CDR_PLL_AS_CMU,
            s.HSSI_NO_ROTATE_IPORT,
            s.HSSI_NO_ROTATE_OPORT};
}

}  // namespace

TEST(HssiFppCommonSymbols, SixteenSymbolsInOrderAndEqualWhenBuiltTwice) {
    const HSSI_FPP_COMMON_SYMBOLS first;
    const HSSI_FPP_COMMON_SYMBOLS second;
    const std::vector<std::string> names = {"MERGE_GROUP",
                                            "HSSI_KSMM_INTERFACE_GROUP",
                                            "HSSI_BONDED_IO_PADS",
                                            "IO_CLUSTER",
                                            "IO_PAD",
                                            "IO_OUTPUT_BUFFER",
                                            "IO_INPUT_BUFFER",
                                            "HSSI_PLD_INTERFACE",
                                            "HSSI_TO_PLD_IN",
                                            "HSSI_IPORT_LOGICAL_BUNDLE",
                                            "HSSI_OPORT_LOGICAL_BUNDLE",
                                            "IO_FUNCTION",
                                            "GPIO",
                                            "CDR_PLL_AS_CMU",
                                            "HSSI_NO_ROTATE_IPORT",
                                            "HSSI_NO_ROTATE_OPORT"};
    const auto a = fields_of(first);
    const auto b = fields_of(second);
    // An ASSERT, because the loop indexes both field lists up to the number of names and would run
    // past the end of a shorter one.
    ASSERT_EQ(a.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // Fields are counted from one in the message, so a mismatch at i = 8 is reported as field
        // 9, HSSI_TO_PLD_IN.
        EXPECT_EQ(a[i].cname(), names[i]) << "field " << i + 1;
        EXPECT_EQ(a[i], b[i]) << "field " << i + 1;
    }
    // The element fields are the translator's symbols of the I/O elements.
    EXPECT_EQ(first.IO_PAD, PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(649)));
}

TEST(HssiFppCommonSymbols, MissingElementTypeIsInternalErrorNamingTheField) {
    const struct {
        int element;
        const char* field;
    } cases[] = {{649, "IO_PAD"}, {647, "IO_OUTPUT_BUFFER"}, {646, "IO_INPUT_BUFFER"}};
    PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    for (const auto& c : cases) {
        const auto element = static_cast<DEV_ELEMENT_ENUM>(c.element);
        // Saved before it is overwritten, since the translator is shared and the original symbol
        // must be put back.
        const FPP_SYMBOL kept = translator.element_to_symbol(element);
        pcc_translator_set_element_symbol(translator, element, FPP_NULL);
        // The error comes from the constructor itself: with the symbol of element 647 set to null,
        // it has to name IO_OUTPUT_BUFFER.
        EXPECT_INTERNAL_ERROR(HSSI_FPP_COMMON_SYMBOLS(), c.field);
        // Restored within each pass, so that the next case lacks only its own element and later
        // tests find the translator complete.
        pcc_translator_set_element_symbol(translator, element, kept);
    }
}
