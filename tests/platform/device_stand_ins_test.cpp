/*
 * Checks the device data that other code reads through enum values: part and family properties, a
 * parameter table attached to a device, placer symbols of elements and ports, ordered port keys
 * and bounds-checked arrays. Each test first puts in the values it needs and then reads them back
 * by a different route, mostly with one lookup that must fail. The current device and the symbol
 * translator are shared state, so what a test sets there outlasts it unless it is put back. The
 * table test depends on this, as it starts by expecting no current device.
 */
#include "platform/constra/constra_cat_table.h"
#include "platform/constra/constra_cat_table_testing.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/dev/dstr.h"
#include "platform/dev/dsym.h"
#include "platform/dev/dsym_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/fpp/pcc_translator_testing.h"
#include "platform/hinf/hinf_port_info.h"
#include "platform_fixtures/dev/dev_part_builder.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <set>

// The managers used below are default-constructed and are not handed the device, so build() must
// have put the part's data where they can find it. Family 67 and device 920 have other base
// values, 29 and 900, which shows whether a query returns the base or the thing itself.
TEST(DevPartManager, PartsBuiltInALine) {
    auto device = DEV_PART_BUILDER(501, "PART_501")
                      .family(67, 29, "Family ZE")
                      .device(920, 900)
                      .speed(2, "1")
                      .sip_tile(7)
                      .device_trait(64)
                      .part_trait(49)
                      .device_group("B")
                      .resource_count(41, 2)
                      .build();
    const DEV_BASIC_INFO* info = device->get_basic_info();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->get_part_enum(), 501);
    EXPECT_EQ(info->get_family_enum(), 67);
    EXPECT_EQ(info->get_device_enum(), 920);

    const DEV_PART_MANAGER parts;
    const auto dev = info->get_device_enum();
    const auto part = info->get_part_enum();
    EXPECT_EQ(parts.get_base_family_of(dev), 29);
    EXPECT_EQ(parts.get_base_device_of(dev), 900);
    EXPECT_TRUE(parts.test_device_trait_of(dev, static_cast<DEV_DEVICE_TRAIT_ENUM>(64)));
    // Trait 34 was not given to the builder, so a device that is known still answers false for it.
    EXPECT_FALSE(parts.test_device_trait_of(dev, static_cast<DEV_DEVICE_TRAIT_ENUM>(34)));
    EXPECT_TRUE(parts.test_part_trait_of(part, static_cast<DEV_PART_TRAIT_ENUM>(49)));
    EXPECT_EQ(parts.get_speed_of(part), 2);
    EXPECT_EQ(parts.get_sip_tile_of(part), 7);
    EXPECT_EQ(parts.get_device_group_of(part), "B");
    EXPECT_EQ(parts.get_device_resource_count_of(part, static_cast<DEV_DEVICE_RESOURCE_ENUM>(41)), 2);
    EXPECT_EQ(dstr_get_user_string(part), "PART_501");
    // The speed has an enum value and a separate user string: value 2 prints as "1".
    EXPECT_EQ(dstr_get_user_string(static_cast<DEV_SPEED_ENUM>(2)), "1");
    EXPECT_EQ(DEV_FAMILY_MANAGER().get_base_family_enum(static_cast<DEV_FAMILY_ENUM>(67)), 29);
    EXPECT_EQ(DEV_FAMILY_MANAGER().get_user_string_name(static_cast<DEV_FAMILY_ENUM>(67)), "Family ZE");

    // Unknown parts and devices answer nothing.
    EXPECT_EQ(parts.get_speed_of(static_cast<DEV_PART_ENUM>(999999)), 0);
    EXPECT_EQ(parts.get_base_family_of(static_cast<DEV_DEVICE_ENUM>(999999)), 0);
    EXPECT_FALSE(parts.test_part_trait_of(static_cast<DEV_PART_ENUM>(999999), static_cast<DEV_PART_TRAIT_ENUM>(49)));
}

TEST(ConstraCatTable, LoadedPerCurrentDevice) {
    // Building a device does not make it the current one, so the load that follows finds nothing.
    auto device = DEV_PART_BUILDER(502, "PART_502").build();
    EXPECT_EQ(CONSTRA::load_categorization_table_for_current_device(), nullptr);  // no current device
    auto table = std::make_shared<CONSTRA::CAT_TABLE>();
    CONSTRA::cat_table_set_atom_param_rsltn_stage(*table, "hssi_mk2_pma_cdr_pll", "prot_mode", 7);
    // The table is attached to this device's address, and loading finds it only once that device
    // is current. The same shared pointer comes back, not a copy of the table.
    CONSTRA::set_categorization_table_for_device(device.get(), table);
    dmgr_utility_set_current_device(device.get());
    ASSERT_EQ(CONSTRA::load_categorization_table_for_current_device(), table);
    CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE stage = CONSTRA::CAT_TABLE::PRS_FITTER_USER_ASSIGNED;
    // The return value says whether the parameter was found, and the stage itself arrives through
    // the pointer. Names are matched with their case, so PROT_MODE is not found.
    EXPECT_TRUE(table->get_atom_param_rsltn_stage("hssi_mk2_pma_cdr_pll", "prot_mode", &stage));
    EXPECT_EQ(stage, 7);
    EXPECT_FALSE(table->get_atom_param_rsltn_stage("hssi_mk2_pma_cdr_pll", "PROT_MODE", &stage));
    // The local device is destroyed when the test ends, so the current-device pointer has to be
    // dropped first.
    dmgr_utility_set_current_device(nullptr);
}

TEST(PccTranslator, ElementAndPortSymbols) {
    // This is a reference to one shared translator, so the null symbol set for element 3377
    // further down outlives this test.
    PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    const auto pad = static_cast<DEV_ELEMENT_ENUM>(649);
    EXPECT_STREQ(translator.element_to_symbol(pad).cname(), "IO_PAD");
    EXPECT_EQ(translator.symbol_to_element(translator.element_to_symbol(pad)), pad);
    EXPECT_EQ(translator.element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(0)), FPP_NULL);
    EXPECT_EQ(translator.symbol_to_element(FPP_SYMBOL::use("NO_SUCH_TYPE")), 0);

    // The port symbol is made from the registered name, so this comes before the translation. Type
    // 114 with index 0 gives DB_OPORT_DATAOUT[0], while the translation of the type alone adds no
    // index.
    dsym_register_output_port_type(114, "DB_OPORT_DATAOUT");
    const PCC_PORT_SYMBOL_PAIR pair =
        translator.oport_to_symbols(static_cast<DEV_ELEMENT_ENUM>(646), static_cast<DB_OUTPUT_PORT_TYPE>(114), 0);
    EXPECT_STREQ(pair.first.cname(), "IO_INPUT_BUFFER");
    EXPECT_STREQ(pair.second.cname(), "DB_OPORT_DATAOUT[0]");
    EXPECT_STREQ(translator.oport_type_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(114)).cname(), "DB_OPORT_DATAOUT");

    // A family without a placer type for an element: no symbol and no port pair.
    const auto cgb = static_cast<DEV_ELEMENT_ENUM>(3377);
    pcc_translator_set_element_symbol(translator, cgb, FPP_NULL);
    EXPECT_EQ(translator.element_to_symbol(cgb), FPP_NULL);
    EXPECT_EQ(translator.iport_to_symbols(cgb, static_cast<DB_INPUT_PORT_TYPE>(17197), 0).second, FPP_NULL);
}

TEST(HinfPortInfo, OrderedKeysAndCheckedArrays) {
    using IPORT = HINF_ELEMENT_IPORT_INFO;
    const auto e = [](int v) { return static_cast<DEV_ELEMENT_ENUM>(v); };
    const auto p = [](int v) { return static_cast<DB_INPUT_PORT_TYPE>(v); };
    // Keys compare by element, then port type, then index. The five entries hold one duplicate,
    // which leaves (2,9,9), (3,0,5), (3,1,0), (3,1,1) in that order. Had the index been compared
    // first, (3,1,0) would lead.
    const std::set<IPORT> keys = {IPORT(e(3), p(1), 0), IPORT(e(2), p(9), 9), IPORT(e(3), p(1), 1),
                                  IPORT(e(3), p(0), 5), IPORT(e(2), p(9), 9)};
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_EQ(*keys.begin(), IPORT(e(2), p(9), 9));
    EXPECT_EQ(*keys.rbegin(), IPORT(e(3), p(1), 1));

    EXPECT_EQ(hinf_get_debug_string(static_cast<HINF_CLUSTER_TYPE_ENUM>(11)), "HSSI_DUPLEX_CHANNEL_CLUSTER");
    // A value without a name of its own gets a generic one that ends in its number.
    EXPECT_EQ(hinf_get_debug_string(static_cast<HINF_CLUSTER_TYPE_ENUM>(3)), "HINF_CLUSTER_TYPE_3");

    const int records[] = {4, 5};
    const HINF_CONST_ARRAY<int> array(2, records);
    EXPECT_EQ(array[1], 5);
    // With two records the valid indexes are 0 and 1, so 2 is the first one refused at the upper
    // end. A default-constructed array has size 0 and refuses even index 0.
    EXPECT_INTERNAL_ERROR(array[2], "i >= 0 && i < m_size");
    EXPECT_INTERNAL_ERROR(array[-1], "i >= 0 && i < m_size");
    EXPECT_INTERNAL_ERROR(HINF_CONST_ARRAY<int>()[0], "i >= 0 && i < m_size");
}
