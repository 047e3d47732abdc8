// The plug-in's device vocabulary against the synthetic-device generator's: every number both
// name must be the same number, or the generated parts would test another device than the one
// the plug-in expects. The module family is checked on the generator's family table.
#include "device_model/hssi_device_vocabulary.h"

#include "platform_fixtures/synth/synth_pads.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// One row of the comparison. Both values are held as int64_t so that enumerators of unrelated enum
// types and plain integers fit one row type.
struct SHARED_NUMBER {
    // Shown when the row fails. It is free text and takes no part in the comparison, so a row may
    // add a note in brackets about the generator constant it uses.
    const char* name;
    int64_t plugin;
    int64_t generator;
};

// Because the table is constexpr, the generator's values have to be compile-time constants too,
// the fields of its family tables included. A plug-in constant may stand in several rows:
// HSSI_IPORT_RX_BUFFER_DATA_IN is compared with a constant of synth_xcvr and with one of synth,
// which ties those two to each other as well. A number added to both vocabularies is not covered
// until it gets a row here.
constexpr SHARED_NUMBER SHARED_NUMBERS[] = {
    // elements
    {"DEV_ELEMENT_DCM", DEV_ELEMENT_DCM, synth::DCM},
    {"DEV_ELEMENT_IO_INPUT_BUFFER", DEV_ELEMENT_IO_INPUT_BUFFER, synth::IO_INPUT_BUFFER},
    {"DEV_ELEMENT_IO_OUTPUT_BUFFER", DEV_ELEMENT_IO_OUTPUT_BUFFER, synth::IO_OUTPUT_BUFFER},
    {"DEV_ELEMENT_IO_PAD", DEV_ELEMENT_IO_PAD, synth::IO_PAD},
    {"DEV_ELEMENT_WIRE", DEV_ELEMENT_WIRE, synth::WIRE},
    {"DEV_ELEMENT_TE_TEST_ATOM", DEV_ELEMENT_TE_TEST_ATOM, synth::TE_TEST_ATOM},
    {"DEV_ELEMENT_KSMM_IF", DEV_ELEMENT_KSMM_IF, synth_xcvr::ZB_TABLE.ksmm},
    {"DEV_ELEMENT_HARD_IP_CORE", DEV_ELEMENT_HARD_IP_CORE, synth_xcvr::ZC_TABLE.hard_ip},
    {"DEV_ELEMENT_TX_CGB", DEV_ELEMENT_TX_CGB, synth::HSSI_PMA_TX_CGB},
    {"DEV_ELEMENT_MK_RX_BUFFER", DEV_ELEMENT_MK_RX_BUFFER, synth::RX_BUF_ZC},
    {"DEV_ELEMENT_MK_TX_BUFFER", DEV_ELEMENT_MK_TX_BUFFER, synth::TX_BUF_ZC},
    {"DEV_ELEMENT_CDR_PLL", DEV_ELEMENT_CDR_PLL, synth::CDR_PLL},
    {"DEV_ELEMENT_MASTER_CGB", DEV_ELEMENT_MASTER_CGB, synth::HSSI_PMA_CGB_MASTER},
    {"DEV_ELEMENT_LC_PLL", DEV_ELEMENT_LC_PLL, synth::LC_PLL},
    // element and die data, RE types
    {"HSSI_ELEMENT_BOOL_RE_TYPE", HSSI_ELEMENT_BOOL_RE_TYPE, synth::BOOL_DATUM_RE_TYPE},
    {"HSSI_ELEMENT_BOOL_HIERARCHICAL", HSSI_ELEMENT_BOOL_HIERARCHICAL, synth::BOOL_DATUM_HIERARCHICAL},
    {"HSSI_ELEMENT_INT_RE_TYPE", HSSI_ELEMENT_INT_RE_TYPE, synth::INT_DATUM_RE_TYPE},
    {"HSSI_DIE_STRING_MAPPED_ELEMENT", HSSI_DIE_STRING_MAPPED_ELEMENT, synth::DIE_STRING_MAPPED_ELEMENT},
    {"HSSI_RE_TYPE_PERIPHERY_A", HSSI_RE_TYPE_PERIPHERY_A, synth::RE_TYPE_PERIPH_A},
    {"HSSI_RE_TYPE_PERIPHERY_B", HSSI_RE_TYPE_PERIPHERY_B, synth::RE_TYPE_PERIPH_B},
    {"HSSI_RE_TYPE_PERIPHERY_C", HSSI_RE_TYPE_PERIPHERY_C, synth::RE_TYPE_PERIPH_C},
    {"HSSI_RE_TYPE_CORE_ROUTING", HSSI_RE_TYPE_CORE_ROUTING, synth::RE_TYPE_CORE_A},
    {"HSSI_RE_TYPE_CORE_CLOCK_ROUTING", HSSI_RE_TYPE_CORE_CLOCK_ROUTING, synth::RE_TYPE_CORE_B},
    {"HSSI_RE_TYPE_IO", HSSI_RE_TYPE_IO, synth::RE_TYPE_IO},
    // port types
    {"HSSI_IPORT_IO_OUTPUT_BUFFER_DATA_IN", HSSI_IPORT_IO_OUTPUT_BUFFER_DATA_IN, synth_xcvr::IPORT_OBUF_DATA_IN},
    {"HSSI_IPORT_IO_INPUT_BUFFER_PAD_IN", HSSI_IPORT_IO_INPUT_BUFFER_PAD_IN, synth_xcvr::IPORT_IBUF_PAD_IN},
    {"HSSI_IPORT_RX_BUFFER_DATA_IN", HSSI_IPORT_RX_BUFFER_DATA_IN, synth_xcvr::IPORT_RX_DATA_IN},
    {"HSSI_IPORT_RX_BUFFER_DATA_IN (hand fixtures)", HSSI_IPORT_RX_BUFFER_DATA_IN, synth::IPORT_DATA_IN},
    {"HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT", HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT, synth_xcvr::OPORT_IBUF_DATA_OUT},
    {"HSSI_OPORT_KSMM_IF_OUT", HSSI_OPORT_KSMM_IF_OUT, synth_xcvr::OPORT_KSMM},
    {"HSSI_OPORT_RX_PLD_ADAPT_DCM_CLOCK_1", HSSI_OPORT_RX_PLD_ADAPT_DCM_CLOCK_1, synth_xcvr::OPORT_PLD_ADAPT_DCM},
    {"HSSI_OPORT_TX_BUFFER_OUT (hand fixtures)", HSSI_OPORT_TX_BUFFER_OUT, synth::OPORT_DATA_OUT},
    // pad data
    {"HSSI_PAD_BOOL_BONDED", HSSI_PAD_BOOL_BONDED, synth::PAD_BOOL_BONDED},
    {"HSSI_PAD_BOOL_REFCLK", HSSI_PAD_BOOL_REFCLK, synth::PAD_BOOL_REFCLK},
    {"HSSI_PAD_BOOL_HSSI_INPUT", HSSI_PAD_BOOL_HSSI_INPUT, synth::PAD_BOOL_HSSI_INPUT},
    {"HSSI_PAD_BOOL_HSSI_OUTPUT", HSSI_PAD_BOOL_HSSI_OUTPUT, synth::PAD_BOOL_HSSI_OUTPUT},
    {"HSSI_PAD_BOOL_HSSI_GPIO", HSSI_PAD_BOOL_HSSI_GPIO, synth::PAD_BOOL_HSSI_GPIO},
    {"HSSI_PAD_BOOL_PCIE", HSSI_PAD_BOOL_PCIE, synth::PAD_BOOL_PCIE},
    {"HSSI_PAD_BOOL_CDR_REFCLK_BIDIR", HSSI_PAD_BOOL_CDR_REFCLK_BIDIR, synth::PAD_BOOL_CDR_REFCLK_BIDIR},
    {"HSSI_PAD_STRING_NAME", HSSI_PAD_STRING_NAME, synth::PAD_STRING_PIN_NAME},
    {"HSSI_PAD_STRING_FUNCTION", HSSI_PAD_STRING_FUNCTION, synth::PAD_STRING_FUNCTION},
    {"HSSI_PAD_STRING_TILE", HSSI_PAD_STRING_TILE, synth::PAD_STRING_TILE},
    {"HSSI_PAD_STRING_HSSI_LOCATION", HSSI_PAD_STRING_HSSI_LOCATION, synth::PAD_STRING_HSSI_LOCATION},
    // families
    {"HSSI_FAMILY_ZB_TWO_STRIPS (ZB base family)", HSSI_FAMILY_ZB_TWO_STRIPS, synth_xcvr::ZB_TABLE.base_family},
    {"HSSI_FAMILY_ZC_OR_ZE_52 (the generated ZC parts' base family)", HSSI_FAMILY_ZC_OR_ZE_52,
     synth_xcvr::ZC_TABLE.base_family},
    {"HSSI_FAMILY_ZC_OR_ZE_29 (the generated ZE parts' base family)", HSSI_FAMILY_ZC_OR_ZE_29,
     synth_xcvr::ZE_TABLE.base_family},
    {"HSSI_FAMILY_ZE (ZE family)", HSSI_FAMILY_ZE, synth_xcvr::ZE_TABLE.family},
};

}  // namespace

TEST(HssiDeviceVocabulary, NumbersSharedWithTheGeneratorAreEqual) {
    // EXPECT rather than ASSERT lets the loop go on, so one run reports all the numbers that
    // differ. The name is streamed because gtest would otherwise print the same two expressions
    // whichever row failed.
    for (const SHARED_NUMBER& number : SHARED_NUMBERS) EXPECT_EQ(number.plugin, number.generator) << number.name;
}

// Takes the pairs of base family and family from the generator's own tables, so a change there
// that moves a generated part to another module family shows up here even while the fixed pairs of
// the next test still pass.
TEST(HssiDeviceVocabulary, ModuleFamilyOfTheGeneratedFamilies) {
    // The base family goes first and the family second. After the casts both have the same type,
    // so swapping them would still compile.
    const auto module_of = [](const synth_xcvr::FAMILY_TABLE& table) {
        return hssi_module_family(static_cast<DEV_FAMILY_ENUM>(table.base_family),
                                  static_cast<DEV_FAMILY_ENUM>(table.family));
    };
    EXPECT_EQ(module_of(synth_xcvr::ZB_TABLE), HSSI_MODULE_FAMILY::ZB);
    EXPECT_EQ(module_of(synth_xcvr::ZC_TABLE), HSSI_MODULE_FAMILY::ZC);
    EXPECT_EQ(module_of(synth_xcvr::ZE_TABLE), HSSI_MODULE_FAMILY::ZE);
}

// Fixed pairs, independent of the generator's tables. They show that the result depends on both
// arguments: base family 29 gives ZC with family 29 but ZE with family 67, and base family 52
// gives ZC with 52 but ZE with 67.
TEST(HssiDeviceVocabulary, ModuleFamilyByBaseFamilyAndFamily) {
    struct CASE {
        int base_family;
        int family;
        HSSI_MODULE_FAMILY expected;
    };
    // Family 67 decides nothing alone: 54/67 stays ZB just as 54/54 is, and 67/67 gives NONE,
    // since 67 does not count as a base family. The pairs 8/66 and 0/0 also expect NONE, so a
    // family without transceiver modules is an ordinary result and not an error.
    const CASE cases[] = {
        {15, 15, HSSI_MODULE_FAMILY::ZB}, {54, 54, HSSI_MODULE_FAMILY::ZB},   {54, 67, HSSI_MODULE_FAMILY::ZB},
        {29, 29, HSSI_MODULE_FAMILY::ZC}, {52, 52, HSSI_MODULE_FAMILY::ZC},   {29, 67, HSSI_MODULE_FAMILY::ZE},
        {52, 67, HSSI_MODULE_FAMILY::ZE}, {67, 67, HSSI_MODULE_FAMILY::NONE}, {8, 66, HSSI_MODULE_FAMILY::NONE},
        {0, 0, HSSI_MODULE_FAMILY::NONE},
    };
    for (const CASE& c : cases) {
        // The pair is streamed so that a failure inside the loop names its case, for example
        // 29/67.
        EXPECT_EQ(
            hssi_module_family(static_cast<DEV_FAMILY_ENUM>(c.base_family), static_cast<DEV_FAMILY_ENUM>(c.family)),
            c.expected)
            << c.base_family << "/" << c.family;
    }
}
