// The HSSI utility singleton: supported families, keeping or rebuilding the device
// information, and which element types it models.
#include "device_model/hssi_util.h"

#include "device_model/hssi_device_info.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/dev/dev_family_manager_testing.h"
#include "platform/dev/dsym.h"
#include "platform/dev/dsym_testing.h"
#include "platform/fpp/pcc_env.h"
#include "platform/fpp/pcc_env_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/hssi_device_info_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

namespace hssi_util_test {

using ACCESS = HSSI_DEVICE_INFO_TEST_ACCESS;

namespace {

using namespace synth;

constexpr DEV_FAMILY_ENUM family(int value) { return static_cast<DEV_FAMILY_ENUM>(value); }

// A part of family 52 with one tile of a TX and an RX block; the device data models the
// TX block whatever the design uses.
struct UTIL_PART {
    // Only prepares the environment: no utility exists until init() first asks for one, so the
    // families, element names, current device and device data are all in place by then. A test
    // that needs a switch or a netlist can still set it up before calling init().
    UTIL_PART() {
        pflow_env_set_families(*PFLOW_ENV::get(), family(52), family(52));
        dsym_register_element(TX_BUF_ZC, "HSSI_PMA_TX_BUF_ZC");
        dsym_register_element(RX_BUF_ZC, "HSSI_PMA_RX_BUF_ZC");
        dsym_register_element(TE_TEST_ATOM, "TE_TEST_ATOM");
        dev.define_block_type(TX_BUF_ZC).output(OPORT_DATA_OUT, 1, HSSI_OPORT_RE);
        dev.define_block_type(RX_BUF_ZC).input(IPORT_DATA_IN, 1, HSSI_IPORT_RE);
        dev.define_block_type(HSSI_TILE, true);
        // Defined as an element, but the part places no block of it. Only the element map can show
        // whether it was modelled.
        dev.define_block_element(TE_TEST_ATOM);
        // The tile comes first because its gid is the parent handed to the two blocks below.
        const DEV_GLOBAL_ID tile = dev.add_block(HSSI_TILE, 0, 0);
        dev.add_block(TX_BUF_ZC, 0, 0, 0, tile);
        dev.add_block(RX_BUF_ZC, 0, 1, 0, tile);
        dev.make_current();
        HINF_DEVICE_DATA_DESC data;
        data.m_sections = {{2, {HSSI_TILE}, {}}};
        // RX_BUF_ZC is left out on purpose: it becomes modelled only when a design, whole-device
        // placement or a switch brings it in, and the tests below tell those cases apart by it.
        data.m_elements_to_model = {TX_BUF_ZC};
        hinf_device_data_register(family(52), data);
    }
    // The utility was given a pointer to the device inside `dev`. This body runs before the
    // members are destroyed, so the utility goes first. Tests that already destroyed it are fine,
    // since destroying twice is allowed.
    ~UTIL_PART() { hssi_destroy_util(); }

    // Fetches the singleton on every call, so it also works after hssi_destroy_util(). A later
    // call may replace the device information, so a pointer from an earlier call should not be
    // used once a rebuild is expected.
    HSSI_DEVICE_INFO* init(CDB_ATOM_NETLIST* netlist, bool keep = false) {
        hssi_get_util()->init(&dev.device(), netlist, 1, true, keep);
        return hssi_get_util()->get_device_info();
    }

    SYNTH_DEVICE dev;
};

// The error comes from fetching the utility, before any init(). Both families are registered first
// because the message prints their names.
TEST(HssiUtil, UnsupportedBaseFamilyIsAnInternalError) {
    dev_family_manager_add_family(family(66), family(66), "ZA_BASE");
    dev_family_manager_add_family(family(8), family(66), "ZA_USER");
    pflow_env_set_families(*PFLOW_ENV::get(), family(66), family(8));
    EXPECT_INTERNAL_ERROR(hssi_get_util(), "Unsupported base family ZA_BASE for user family ZA_USER");
}

TEST(HssiUtil, SupportedBaseFamiliesMakeOneUtility) {
    for (int base : {15, 29, 52, 54}) {
        pflow_env_set_families(*PFLOW_ENV::get(), family(base), family(base));
        HSSI_UTIL* util = hssi_get_util();
        ASSERT_NE(util, nullptr);
        EXPECT_EQ(hssi_get_util(), util);
        // Without this the utility made for one family would still exist in the next round, and
        // the loop would not show that each family can create its own.
        hssi_destroy_util();
    }
}

TEST(HssiUtil, DeviceInfoBeforeInitIsAnInternalErrorAndDestroyIsRepeatable) {
    // The user family differs from the base family here; the support check looks at the base, 29.
    pflow_env_set_families(*PFLOW_ENV::get(), family(29), family(67));
    EXPECT_INTERNAL_ERROR(hssi_get_util()->get_device_info(), "m_device_info != nullptr");
    hssi_destroy_util();
    hssi_destroy_util();
    EXPECT_INTERNAL_ERROR(hssi_get_util()->get_device_info(), "m_device_info != nullptr");
    hssi_destroy_util();
}

TEST(HssiUtil, BuiltDeviceInformationIsKeptUntilItsGraphIsReleased) {
    UTIL_PART part;
    CDB_NETLIST_BUILDER netlist;
    HSSI_DEVICE_INFO* first = part.init(&netlist.netlist());
    ASSERT_TRUE(first->is_routing_graph_built());
    ACCESS::pld_to_hssi_path_cnt(*first) = 42;  // marks this object

    // The design now has an RX atom, yet the same object comes back: while the graph is built, a
    // changed netlist does not cause a rebuild.
    netlist.atom("rx0", RX_BUF_ZC);
    EXPECT_EQ(part.init(&netlist.netlist()), first);
    EXPECT_EQ(first->get_pld_to_hssi_path_cnt(), 42);

    first->release_routing_graph();  // what a module's cleanup_device does
    HSSI_DEVICE_INFO* second = part.init(&netlist.netlist());
    // Checks the marker and not the address, because a new object may be allocated where the old
    // one was. A count of 0 instead of 42 proves the rebuild.
    EXPECT_EQ(second->get_pld_to_hssi_path_cnt(), 0);
    EXPECT_TRUE(second->is_routing_graph_built());
}

TEST(HssiUtil, KeepFlagBuildsWithoutRoutingOnlyWhenNothingExists) {
    UTIL_PART part;
    HSSI_DEVICE_INFO* info = part.init(nullptr, true);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->is_routing_graph_built());
    ACCESS::pld_to_hssi_path_cnt(*info) = 7;
    // With the keep flag, information without a graph is good enough: the marker 7 survives, so
    // nothing was rebuilt.
    EXPECT_EQ(part.init(nullptr, true)->get_pld_to_hssi_path_cnt(), 7);
    // A fresh view replaces the one built without routing.
    HSSI_DEVICE_INFO* fresh = part.init(nullptr, false);
    EXPECT_EQ(fresh->get_pld_to_hssi_path_cnt(), 0);
    EXPECT_TRUE(fresh->is_routing_graph_built());
}

TEST(HssiUtil, DesignModelsItsAtomsAndTheDeviceDataList) {
    UTIL_PART part;
    CDB_NETLIST_BUILDER empty;
    EXPECT_TRUE(part.init(&empty.netlist())->unmodelled_hssi_elements().contains(RX_BUF_ZC));
    EXPECT_FALSE(hssi_get_util()->get_device_info()->unmodelled_hssi_elements().contains(TX_BUF_ZC));
    // Needed before the second design: the information built for the empty netlist would otherwise
    // be kept and the RX atom never seen.
    hssi_destroy_util();

    CDB_NETLIST_BUILDER design;
    design.blackbox("ip0").atom("rx0", RX_BUF_ZC);
    design.atom("lab0", CORE_LAB);
    EXPECT_TRUE(part.init(&design.netlist())->unmodelled_hssi_elements().empty());
}

TEST(HssiUtil, WholeDevicePlacementModelsEveryListedElement) {
    UTIL_PART part;
    // Must be set before init(), which decides what to model. The netlist stays empty, so
    // RX_BUF_ZC can only come from this setting.
    pcc_env_set_whole_device(*PCC_ENV::get(), true);
    CDB_NETLIST_BUILDER empty;
    HSSI_DEVICE_INFO* info = part.init(&empty.netlist());
    EXPECT_TRUE(info->unmodelled_hssi_elements().empty());
    // The test element is not among them.
    EXPECT_EQ(info->element_section_map().count(TE_TEST_ATOM), 0u);
}

TEST(HssiUtil, TestElementIsModelledOnlyForADesignThatUsesIt) {
    cfg_set_value("hssi_enable_all_elements", "on");
    UTIL_PART part;
    EXPECT_EQ(part.init(nullptr)->element_section_map().count(TE_TEST_ATOM), 0u);
    hssi_destroy_util();

    CDB_NETLIST_BUILDER without;
    without.atom("rx0", RX_BUF_ZC);
    EXPECT_EQ(part.init(&without.netlist())->element_section_map().count(TE_TEST_ATOM), 0u);
    hssi_destroy_util();

    CDB_NETLIST_BUILDER with;
    with.blackbox("ip0").atom("te0", TE_TEST_ATOM);
    HSSI_DEVICE_INFO* info = part.init(&with.netlist());
    EXPECT_EQ(info->element_section_map().count(TE_TEST_ATOM), 1u);
    // The design has no RX_BUF_ZC atom; the switch set at the top is what gets it modelled.
    EXPECT_TRUE(info->unmodelled_hssi_elements().empty());
}

}  // namespace

}  // namespace hssi_util_test
