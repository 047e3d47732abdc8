// The ZB module's own operations: its feature list, cell groups and can-likely-place registrations,
// the reference-clock adapter pairing, flexibility, and the factory that picks the family module.
#include "checker/hssi_error_message_singleton.h"
#include "entry/hssi_module_factory.h"
#include "family_features/zide_db_fpp_gt.h"
#include "family_modules/zide_dc_fpp_module.h"
#include "family_modules/zide_de_fpp_module.h"
#include "foundation/hssi_module_symbol_table.h"
#include "modules/hssi_fpp_basic_model.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/dev/dev_family_manager_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "power/hssi_fpp_power_supply.h"
#include "tests/support/internal_error.h"
#include "tests/support/module_fixture.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// Unlike the dispatch tests, this fixture runs the real ZIDE_DB_FPP_MODULE with the features it
// builds itself. The module is the last member and so is destroyed first, while the part and the
// log still exist.
struct ZB_MODULE : ::testing::Test {
    ZB_PART part;
    std::vector<HOOK_CALL> log;
    std::unique_ptr<ZIDE_DB_FPP_MODULE> module;

    // Attaches the module but runs no phase, so a test that needs the feature list or device
    // information has to call create_device itself.
    ZB_MODULE() {
        module = std::make_unique<ZIDE_DB_FPP_MODULE>();
        part.attach(*module);
    }
    // Creates an unplaced cell in the part's design. The type decides how the module treats the
    // cell, while the name just tells cells apart.
    FPP_CELL* cell(const char* type, const char* name) {
        FPP_CELL* c = FPP_CELL::create(&part.fpp_design, module.get());
        c->set_type(sym(type));
        c->set_name(name);
        return c;
    }
};

TEST_F(ZB_MODULE, BuildsItsFeatureListOnceInItsOrder) {
    EXPECT_EQ(module->name(), "ZIDE_DB_FPP_MODULE");
    ASSERT_TRUE(module->create_device());
    // A copy and not a reference, so that the second create_device below can be compared with the
    // first list, pointer by pointer.
    const std::vector<HSSI_FPP_FEATURE*> features = module->features();
    ASSERT_EQ(features.size(), 17u);
    EXPECT_NE(dynamic_cast<HSSI_FPP_BASIC_MODEL*>(features[0]), nullptr);
    // The ZB module hands its basic model no merge groups, whereas the ZC module passes its own.
    EXPECT_EQ(dynamic_cast<HSSI_FPP_BASIC_MODEL*>(features[0])->merge_groups(), nullptr);
    // The order of the list is fixed: the power supply in slot 3 is also the process-wide current
    // one, and slot 7 holds the GT feature.
    EXPECT_EQ(features[3], hssi_current_power_supply());
    auto* gt = dynamic_cast<ZIDE_DB_FPP_GT*>(features[7]);
    ASSERT_NE(gt, nullptr);
    EXPECT_EQ(gt->channel_triplet_limit(), 2);
    for (HSSI_FPP_FEATURE* feature : features) {
        EXPECT_EQ(feature->module(), module.get());
        EXPECT_EQ(feature->fpp_device(), &part.fpp_device);
    }
    ASSERT_TRUE(module->create_device());
    // The same pointers in the same order: a repeated create_device neither rebuilds nor extends
    // the list. The ZC module differs here and appends another power supply.
    EXPECT_EQ(module->features(), features);
    module.reset();
    // The current power supply is a process-wide pointer, so it must not survive the module that
    // set it.
    EXPECT_EQ(hssi_current_power_supply(), nullptr);
}

TEST_F(ZB_MODULE, TheGtAndCdrPllFeaturesFollowTheirSwitches) {
    cfg_set_on("cut_zb_hssi_allow_gt_on_any_part");
    cfg_set_value("zide_db_enable_cdr_pll_place_checks", "off");
    ASSERT_TRUE(module->create_device());
    // Each switch removes one feature, 17 - 2 = 15. The loop below proves that the GT feature is
    // gone; the count accounts for the other.
    EXPECT_EQ(module->features().size(), 15u);
    for (HSSI_FPP_FEATURE* feature : module->features()) EXPECT_EQ(dynamic_cast<ZIDE_DB_FPP_GT*>(feature), nullptr);
}

TEST_F(ZB_MODULE, CellGroupsAreRegisteredWholeOrNotAtAll) {
    FPP_CELL* a = cell("X", "a");
    FPP_CELL* b = cell("X", "b");
    FPP_CELL* c = cell("X", "c");
    std::vector<FPP_CELL*> first{a, b};
    module->register_cell_group(first, 1);
    // Cell b already belongs to the first group, so this whole group is refused and c stays
    // without a group even though c itself was free.
    std::vector<FPP_CELL*> overlapping{c, b};
    module->register_cell_group(overlapping, 0);

    // Starts at 7, which is neither result, so the 1 and the 0 below must have been written by
    // cell_group_of.
    uint8_t flag = 7;
    HSSI_CELL_GROUP* group = module->cell_group_of(b, flag);
    ASSERT_NE(group, nullptr);
    // The refused registration has changed neither the members nor the flag of the existing group.
    EXPECT_EQ(*group, first);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(module->cell_group_of(c, flag), nullptr);
    // A miss also writes the flag and sets it to 0, so a caller has to use the returned pointer,
    // and not the flag, to tell whether a group exists.
    EXPECT_EQ(flag, 0);

    module->cleanup_design();
    // Groups belong to one design and are dropped with it.
    EXPECT_EQ(module->cell_group_of(a, flag), nullptr);
}

TEST_F(ZB_MODULE, NullCellsOfAGroupAreLeftOut) {
    FPP_CELL* a = cell("X", "a");
    FPP_CELL* b = cell("X", "b");
    std::vector<FPP_CELL*> only_nulls{nullptr, nullptr};
    module->register_cell_group(only_nulls, 0);
    std::vector<FPP_CELL*> first{nullptr, a};
    module->register_cell_group(first, 0);
    // A null was never registered, so a later group with a null still counts.
    std::vector<FPP_CELL*> second{b, nullptr};
    module->register_cell_group(second, 0);

    uint8_t flag = 7;
    ASSERT_NE(module->cell_group_of(a, flag), nullptr);
    // The stored group is {a}, shorter than the vector {nullptr, a} that was passed in, so
    // positions in the two do not correspond.
    EXPECT_EQ(*module->cell_group_of(a, flag), (HSSI_CELL_GROUP{a}));
    ASSERT_NE(module->cell_group_of(b, flag), nullptr);
    EXPECT_EQ(*module->cell_group_of(b, flag), (HSSI_CELL_GROUP{b}));
    // Looking up a null cell gives no group, although groups with nulls were passed in above.
    EXPECT_EQ(module->cell_group_of(nullptr, flag), nullptr);
}

TEST_F(ZB_MODULE, ACellAnswersThroughOneRegisteredFeatureOnly) {
    FPP_CELL* gt_cell = cell("GT", "gt0");
    FPP_LOCATION* location = part.fpp_device.create_location(sym("GT_LOC"), "GT_X0");
    RECORDING_FEATURE refusing("gt", &log, {"can_likely_place"});
    // Without a registered feature the answer is true, so the false two lines below can come only
    // from the refusing feature.
    EXPECT_TRUE(module->can_likely_place(gt_cell, location, nullptr, nullptr, nullptr));
    EXPECT_TRUE(module->register_can_likely_place(gt_cell, &refusing));
    EXPECT_FALSE(module->can_likely_place(gt_cell, location, nullptr, nullptr, nullptr));
    // A cell takes one registration; even the same feature a second time is an internal error, so
    // callers must not register a cell twice within one design.
    EXPECT_INTERNAL_ERROR(module->register_can_likely_place(gt_cell, &refusing), "it == m_can_likely_place_map.end()");
    // A new design model starts without registrations.
    module->cleanup_design();
    EXPECT_TRUE(module->can_likely_place(gt_cell, location, nullptr, nullptr, nullptr));
}

// A reference-clock divider adapter and a CMU fPLL adapter with the same suffix:
//   divider -> refclk select -> fPLL -> CMU adapter cell      divider -> divider adapter cell
struct REFCLK_ADAPTERS : ZB_MODULE {
    // Both location names end in "_X1Y2"; this shared suffix is what makes the two adapter
    // locations partners. These initializers run after the ZB_MODULE base is built, so part and
    // module can be used here.
    FPP_LOCATION* divider_adapter_loc =
        part.fpp_device.create_location(sym("ADAPT"), "HSSIMKREFCLKDIVIDERPLDADAPT_X1Y2");
    FPP_LOCATION* cmu_adapter_loc = part.fpp_device.create_location(sym("ADAPT"), "CMUFPLLPLDADAPT_X1Y2");
    FPP_CELL* divider = cell("HSSI_REFCLK_DIV", "div0");
    FPP_CELL* other_divider = cell("HSSI_REFCLK_DIV", "div1");
    FPP_CELL* select = cell("HSSI_REFCLK_SELECT", "sel0");
    FPP_CELL* fpll = cell("HSSI_CMU_FPLL", "fpll0");
    FPP_CELL* cmu_adapter = cell("HSSI_CMU_PLD_ADAPT", "cmu_adapt0");
    FPP_CELL* divider_adapter = cell("HSSI_REFCLK_PLD_ADAPT", "div_adapt0");

    // Traces the CMU adapter back to div0 through the fPLL and its select. The divider adapter is
    // left without a driver, so that each test can choose between div0, div1 or none.
    REFCLK_ADAPTERS() {
        link(divider, select);
        link(select, fpll);
        link(fpll, cmu_adapter);
    }
    void link(FPP_CELL* from, FPP_CELL* to) { FPP_LINK::create(from, sym("OUT"), to, sym("IN"), false); }
    // Asks for a verdict without placing the cell; a test that needs an occupied partner location
    // calls place itself.
    bool can_place(FPP_CELL* c, FPP_LOCATION* l) { return module->can_likely_place(c, l, nullptr, nullptr, nullptr); }
};

TEST_F(REFCLK_ADAPTERS, AdaptersWithOneSuffixMustTraceBackToOneDivider) {
    link(divider, divider_adapter);
    // The partner location is empty: the feature verdict (none registered: true).
    EXPECT_TRUE(can_place(divider_adapter, divider_adapter_loc));

    cmu_adapter->place(cmu_adapter_loc);
    // The partner location now holds the CMU adapter, and both adapters trace back to div0, so the
    // pair is accepted.
    EXPECT_TRUE(can_place(divider_adapter, divider_adapter_loc));

    FPP_CELL* foreign_adapter = cell("HSSI_REFCLK_PLD_ADAPT", "div_adapt1");
    link(other_divider, foreign_adapter);
    // This adapter traces back to div1 while the placed CMU adapter traces back to div0, so the
    // location is refused although no feature objects.
    EXPECT_FALSE(can_place(foreign_adapter, divider_adapter_loc));

    // The other way round: the CMU adapter is placed against a placed divider adapter.
    cmu_adapter->unplace();
    foreign_adapter->place(divider_adapter_loc);
    EXPECT_FALSE(can_place(cmu_adapter, cmu_adapter_loc));
    foreign_adapter->unplace();
    divider_adapter->place(divider_adapter_loc);
    EXPECT_TRUE(can_place(cmu_adapter, cmu_adapter_loc));
}

TEST_F(REFCLK_ADAPTERS, AnIncompleteTraceOrANameWithoutSuffixKeepsTheVerdict) {
    // The partner location stays occupied for the whole test, so a missing driver or a missing
    // suffix is the sole reason for the pairing check to stand aside.
    cmu_adapter->place(cmu_adapter_loc);
    RECORDING_FEATURE refusing("gt", &log, {"can_likely_place"});
    // No divider drives the adapter being placed: the registered feature's verdict stands.
    ASSERT_TRUE(module->register_can_likely_place(divider_adapter, &refusing));
    EXPECT_FALSE(can_place(divider_adapter, divider_adapter_loc));
    // Drops the refusing feature; the same question now gets the default true, which shows that
    // the earlier false was the feature's and not the pairing check's.
    module->reset_cell_registrations();
    EXPECT_TRUE(can_place(divider_adapter, divider_adapter_loc));

    link(other_divider, divider_adapter);
    FPP_LOCATION* unsuffixed = part.fpp_device.create_location(sym("ADAPT"), "HSSIMKREFCLKDIVIDERPLDADAPT");
    // The adapter is now driven by div1, which conflicts with div0, yet a name without a suffix
    // has no partner to compare with.
    EXPECT_TRUE(can_place(divider_adapter, unsuffixed));
    // The same cell at the suffixed location is refused, so the name alone made the difference.
    EXPECT_FALSE(can_place(divider_adapter, divider_adapter_loc));
}

TEST_F(ZB_MODULE, AnUnplacedCellWithoutDeviceInformationIsAnInternalError) {
    // No phase has run, so there is no device information when all_cells_placed comes upon this
    // unplaced cell.
    cell("ANY", "unplaced");
    EXPECT_INTERNAL_ERROR(module->all_cells_placed(), "device_info != NULL");
}

TEST_F(ZB_MODULE, CoreInterfaceAdaptersAreMoreFlexible) {
    int flexibility = 1;
    module->adjust_flexibility(cell("HSSI_PLD_ADAPT_TX", "a"), flexibility);
    // The value is changed in place: 1 becomes 3 for the adapter type, and the transmit buffer
    // below leaves that 3 alone.
    EXPECT_EQ(flexibility, 3);
    module->adjust_flexibility(cell("HSSI_TX_BUF", "b"), flexibility);
    EXPECT_EQ(flexibility, 3);
}

TEST_F(ZB_MODULE, PairedChannelsAreFoundThroughTheirDuplexCluster) {
    HSSI_MODULE_SYMBOL_TABLE* table = module->symbol_table();
    const FPP_SYMBOL duplex_type = table->cluster_type_symbol(static_cast<HINF_CLUSTER_TYPE_ENUM>(11));
    const FPP_SYMBOL rx_type = table->cluster_type_symbol(static_cast<HINF_CLUSTER_TYPE_ENUM>(7));
    const FPP_SYMBOL tx_type = table->cluster_type_symbol(static_cast<HINF_CLUSTER_TYPE_ENUM>(8));
    // Checks that number 11 still names the duplex cluster, so a renumbered table fails here and
    // not in the pairing checks below.
    ASSERT_EQ(std::string(duplex_type.cname()), "HSSI_DUPLEX_CHANNEL_CLUSTER");

    FPP_CELL* duplex = cell(duplex_type.cname(), "duplex");
    FPP_CELL* rx = cell(rx_type.cname(), "rx");
    FPP_CELL* tx = cell(tx_type.cname(), "tx");
    FPP_CELL* lone_tx = cell(tx_type.cname(), "lone_tx");
    // The pairing goes through the parent: rx and tx find each other as children of the same
    // duplex cell, and lone_tx has no parent to look through.
    duplex->add_child(rx);
    duplex->add_child(tx);
    EXPECT_EQ(module->paired_channel_cell(tx), rx);
    EXPECT_EQ(module->paired_channel_cell(rx), tx);
    // A duplex cell is its own partner, whereas the location lookup at the end of this test
    // returns null for a duplex location. Callers cannot treat the two lookups alike.
    EXPECT_EQ(module->paired_channel_cell(duplex), duplex);
    EXPECT_EQ(module->paired_channel_cell(lone_tx), nullptr);

    FPP_LOCATION* duplex_loc = part.fpp_device.create_location(duplex_type, "duplex_loc");
    FPP_LOCATION* rx_loc = part.fpp_device.create_location(rx_type, "rx_loc");
    FPP_LOCATION* tx_loc = part.fpp_device.create_location(tx_type, "tx_loc");
    duplex_loc->add_child(rx_loc);
    duplex_loc->add_child(tx_loc);
    EXPECT_EQ(module->paired_channel_location(tx_loc), rx_loc);
    EXPECT_EQ(module->paired_channel_location(rx_loc), tx_loc);
    EXPECT_EQ(module->paired_channel_location(duplex_loc), nullptr);
}

// --- the factory --------------------------------------------------------------------------------

TEST(HssiFppCreateModule, PicksTheFamilyModuleByBaseFamilyAndFamily) {
    const DEV_FAMILY_ENUM family_67 = static_cast<DEV_FAMILY_ENUM>(67);
    // Asked before ZB_PART exists, so the factory has to answer null and must not look for a
    // device.
    EXPECT_EQ(hssi_fpp_create_module(family_67), nullptr);  // no current device

    ZB_PART part;
    struct ROW {
        int family;
        int base_family;
        const std::type_info* module_type;
    };
    // Family 67 appears with three base families. Bases 29 and 52 give the ZE module, but base 54
    // gives the ZB module, so the family number refines the choice only within those bases. Base 7
    // matches no module and gives null.
    const ROW rows[] = {
        {201, 15, &typeid(ZIDE_DB_FPP_MODULE)},
        {202, 54, &typeid(ZIDE_DB_FPP_MODULE)},
        {203, 29, &typeid(ZIDE_DC_FPP_MODULE)},
        {204, 52, &typeid(ZIDE_DC_FPP_MODULE)},
        {67, 29, &typeid(ZIDE_DE_FPP_MODULE)},
        {67, 52, &typeid(ZIDE_DE_FPP_MODULE)},
        {205, 7, nullptr},
        {67, 54, &typeid(ZIDE_DB_FPP_MODULE)},
    };
    for (const ROW& row : rows) {
        // Registering family 67 again must replace its base family, otherwise the last row would
        // still see 52.
        dev_family_manager_add_family(static_cast<DEV_FAMILY_ENUM>(row.family),
                                      static_cast<DEV_FAMILY_ENUM>(row.base_family), "family");
        std::unique_ptr<PCC_MODULE> module(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(row.family)));
        if (row.module_type == nullptr) {
            EXPECT_EQ(module, nullptr) << row.family << "/" << row.base_family;
            continue;
        }
        ASSERT_NE(module, nullptr) << row.family << "/" << row.base_family;
        const PCC_MODULE& made = *module;
        // typeid on the reference gives the exact dynamic type, so a class derived from the
        // expected module would not pass, as it would with dynamic_cast.
        EXPECT_EQ(typeid(made), *row.module_type) << row.family << "/" << row.base_family;
    }
}

}  // namespace
