// Construction and initialisation of the device information on small hand-built parts.
#include "device_model/hssi_device_info.h"

#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_basic_info_testing.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/dev/dev_element_desc_testing.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/dev/dev_family_manager_testing.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/dygr/dygr_blk_type_info_testing.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/dygr/dygr_place_info_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/udm/udm_db.h"
#include "platform/udm/udm_db_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/hssi_device_info_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <memory>

using ACCESS = HSSI_DEVICE_INFO_TEST_ACCESS;

namespace {

using namespace synth;

// Node flags hold one bit per section, so a node reached through two sections carries both bits.
// The tests compare whole flag words, which makes an unexpected extra section bit fail as well.
constexpr uint32_t SECTION_1 = HSSI_ROUTING_GRAPH::section_bit(1);
constexpr uint32_t SECTION_2 = HSSI_ROUTING_GRAPH::section_bit(2);
constexpr DEV_ELEMENT_ENUM TX_CGB = element(3377);
constexpr DEV_ELEMENT_ENUM EXCLUDED_SUBBLOCK = element(1178);
constexpr DEV_ELEMENT_ENUM CHANNEL_CONTAINER = element(3378);

// A transceiver tile (hierarchical) holding a TX block and an RX block; the TX data output
// reaches the RX data input through three transceiver routing REs, and one core routing RE
// sits beside them.
struct TILE_PART {
    // Builds the device and the default section data, and leaves initialisation to init(). Tests
    // can therefore add types, blocks and REs or replace parts of the data in between.
    explicit TILE_PART(const SYNTH_PART& part = {}) : dev(part) {
        dev.define_re_element(HSSI_ROUTE_RE, RE_TYPE_PERIPH_A);
        dev.define_re_element(HSSI_OPORT_RE, RE_TYPE_PERIPH_A);
        dev.define_re_element(HSSI_IPORT_RE, RE_TYPE_PERIPH_A);
        dev.define_re_element(CORE_ROUTE_RE, RE_TYPE_CORE_A);
        dev.define_re_element(CORE_CLOCK_RE, RE_TYPE_CORE_B);
        // blc_re_type ties the routing RE element to this block type. Section 2 below lists no RE
        // types, so this link is what brings HSSI_ROUTE_RE into the section of the TX block.
        dev.define_block_type(TX_BUF_ZC).output(OPORT_DATA_OUT, 1, HSSI_OPORT_RE).blc_re_type(HSSI_ROUTE_RE);
        // The input has two port indices, but the chain below wires only index 0. Index 1 is there
        // to show that an unconnected port RE still gets its own node.
        dev.define_block_type(RX_BUF_ZC).input(IPORT_DATA_IN, 2, HSSI_IPORT_RE);
        dev.define_block_type(HSSI_TILE, true);
        tile = dev.add_block(HSSI_TILE, 1, 1);
        tx = dev.add_block(TX_BUF_ZC, 1, 1, 0, tile);
        rx = dev.add_block(RX_BUF_ZC, 1, 2, 0, tile);
        for (DEV_GLOBAL_ID& r : route) r = dev.add_re(HSSI_ROUTE_RE, 1, 1);
        core = dev.add_re(CORE_ROUTE_RE, 3, 3);
        dev.chain({dev.oport_re(tx, OPORT_DATA_OUT), route[0], route[1], route[2], dev.iport_re(rx, IPORT_DATA_IN)});
        // The core RE is a detour from route[0] to route[1], so it has a transceiver RE on both
        // its fan-in and its fan-out side.
        dev.connect(route[0], core).connect(core, route[1]);
        // Each entry is a section number, its block elements and its RE types. Section 2 is found
        // through the tile element, whose child blocks supply the leaf types, and section 1
        // through the RE type of the core routing RE.
        data.m_sections = {{2, {HSSI_TILE}, {}}, {1, {}, {RE_TYPE_CORE_A}}};
    }

    // Makes the device current, builds the device data from the present state of data and
    // initialises a new info on both. Changes meant for an info must be made before this call. A
    // second call replaces device_data, to which an earlier info was given a raw pointer, so stop
    // using that info first. Declare the part before the info, so that the info is destroyed
    // first.
    std::unique_ptr<HSSI_DEVICE_INFO> init(std::initializer_list<DEV_ELEMENT_ENUM> model = {},
                                           bool without_routing = false) {
        dev.make_current();
        device_data = std::make_unique<HINF_DEVICE_DATA>(data);
        auto info = std::make_unique<HSSI_DEVICE_INFO>(&dev.device(), device_data.get(), 1, true);
        HSSI_ELEMENT_ENUM_SET elements;
        for (DEV_ELEMENT_ENUM e : model) elements.insert(e);
        info->init(elements, without_routing);
        return info;
    }

    SYNTH_DEVICE dev;
    HINF_DEVICE_DATA_DESC data;
    std::unique_ptr<HINF_DEVICE_DATA> device_data;
    DEV_GLOBAL_ID tile, tx, rx, core;
    DEV_GLOBAL_ID route[3];
};

// The flags the registration gives a node (the port-model passes add their own afterwards).
constexpr uint32_t REGISTRATION_FLAGS = 0x7Fu | HSSI_ROUTING_GRAPH::TOP_BLC_PORT_RE | HSSI_ROUTING_GRAPH::NO_FANOUTS |
                                        HSSI_ROUTING_GRAPH::RESTRICTED_FANOUTS;

// Returns 0 both for an RE without a node and for a node with none of the registration flags, so
// use has_node to test for presence. The illegal id is caught before get_flags, which needs a real
// node. The mask drops flags added by later passes, which would otherwise break the exact
// comparisons.
uint32_t flags_of(const HSSI_DEVICE_INFO& info, DEV_GLOBAL_ID gid) {
    const HSSI_NODE_ID node = info.get_routing_graph().get_node_id(gid);
    return node == HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID ? 0
                                                      : info.get_routing_graph().get_flags(node) & REGISTRATION_FLAGS;
}

bool has_node(const HSSI_DEVICE_INFO& info, DEV_GLOBAL_ID gid) {
    return info.get_routing_graph().get_node_id(gid) != HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID;
}

TEST(HssiDeviceInfoInit, RegistersSectionsBlocksAndRoutingElements) {
    TILE_PART part;
    // Marks the routing REs as top-BLC ports. The port and core REs are of other elements, so
    // their expected flags below are a bare section bit.
    part.data.m_top_blc_port_re_types = {HSSI_ROUTE_RE};
    auto info = part.init({TX_BUF_ZC, RX_BUF_ZC});

    // The hierarchical tile is mapped to its section but only its children are block types.
    EXPECT_EQ(info->section_element_set(2), (std::set<DEV_ELEMENT_ENUM>{TX_BUF_ZC, RX_BUF_ZC}));
    EXPECT_EQ(info->element_section_map().at(HSSI_TILE), 2);
    EXPECT_TRUE(info->is_hssi_section_element(TX_BUF_ZC));
    EXPECT_FALSE(info->is_element_in_section(HSSI_TILE, 2));
    EXPECT_EQ(info->section_re_types(2), (std::set<DEV_ELEMENT_ENUM>{HSSI_ROUTE_RE}));
    EXPECT_EQ(info->section_port_re_types(2), (std::set<DEV_ELEMENT_ENUM>{HSSI_OPORT_RE, HSSI_IPORT_RE}));
    EXPECT_EQ(info->section_re_types(1), (std::set<DEV_ELEMENT_ENUM>{CORE_ROUTE_RE}));
    EXPECT_EQ(info->element_section_map().at(CORE_ROUTE_RE), 1);

    // Nodes: 3 routing REs (top-BLC ports), 1 output-port RE, 2 input-port REs, 1 core RE.
    EXPECT_TRUE(info->is_routing_graph_built());
    EXPECT_EQ(info->get_routing_graph().get_node_count(), 7u);
    EXPECT_EQ(flags_of(*info, part.route[1]), SECTION_2 | HSSI_ROUTING_GRAPH::TOP_BLC_PORT_RE);
    EXPECT_EQ(flags_of(*info, part.dev.oport_re(part.tx, OPORT_DATA_OUT)), SECTION_2);
    EXPECT_EQ(flags_of(*info, part.dev.iport_re(part.rx, IPORT_DATA_IN, 1)), SECTION_2);
    EXPECT_EQ(flags_of(*info, part.core), SECTION_1);
    // Both leaf block types of the tile are in the model passed to init, so nothing is left to
    // report as unmodelled.
    EXPECT_TRUE(info->unmodelled_hssi_elements().empty());
    EXPECT_TRUE(info->unique_oport_mappings().empty());
    EXPECT_TRUE(info->unique_iport_mappings().empty());
}

// The second argument of init turns routing off. Block types still reach section 2 through the
// tile, while RE types, port RE types and the graph stay empty. The model names TX_BUF_ZC alone,
// so RX_BUF_ZC is the type reported as unmodelled.
TEST(HssiDeviceInfoInit, WithoutRoutingRegistersBlockTypesOnly) {
    TILE_PART part;
    auto info = part.init({TX_BUF_ZC}, true);
    EXPECT_EQ(info->section_element_set(2), (std::set<DEV_ELEMENT_ENUM>{TX_BUF_ZC, RX_BUF_ZC}));
    EXPECT_TRUE(info->section_re_types(2).empty());
    EXPECT_TRUE(info->section_port_re_types(2).empty());
    EXPECT_FALSE(info->is_routing_graph_built());
    // Section 1 lists the RE type of this element, but RE elements get no section entry when
    // routing is off.
    EXPECT_EQ(info->element_section_map().count(CORE_ROUTE_RE), 0u);
    // The unmodelled transceiver blocks are collected in both modes.
    EXPECT_TRUE(info->unmodelled_hssi_elements().contains(RX_BUF_ZC));
    EXPECT_FALSE(info->unmodelled_hssi_elements().contains(TX_BUF_ZC));
}

// Section 2 claims TX_BUF_ZC through the tile, so its listing under section 3 has no effect.
// HSSI_ROUTE_RE belongs to two block types: TX_BUF_ZC puts it in section 2, then TX_CGB moves its
// map entry to section 4. The element map holds the last section, but the node flags accumulate,
// which gives bits 2 and 4 together.
TEST(HssiDeviceInfoInit, FirstSectionWinsForBlocksButLaterBlockRegistrationTakesItsReTypes) {
    TILE_PART part;
    part.dev.define_block_type(TX_CGB).blc_re_type(HSSI_ROUTE_RE);
    part.dev.add_block(TX_CGB, 4, 4);
    // Replaces the default list entirely, so section 1 has no entry in this test. The order of the
    // entries matters, because the first one to claim a block type keeps it.
    part.data.m_sections = {{2, {HSSI_TILE}, {}}, {3, {TX_BUF_ZC}, {}}, {4, {TX_CGB}, {}}};
    auto info = part.init();
    EXPECT_EQ(info->element_section_map().at(TX_BUF_ZC), 2);
    EXPECT_TRUE(info->section_element_set(3).empty());
    EXPECT_EQ(info->section_element_set(4), (std::set<DEV_ELEMENT_ENUM>{TX_CGB}));
    EXPECT_EQ(info->element_section_map().at(HSSI_ROUTE_RE), 4);
    EXPECT_EQ(flags_of(*info, part.route[0]), SECTION_2 | HSSI_ROUTING_GRAPH::section_bit(4));
}

// A section number must lie in 0 to HINF_DEVICE_SECTION_MAX - 1. The values -1 and 7 fall on
// either side of that range, and both accessors check it themselves.
TEST(HssiDeviceInfoInit, SectionOutsideRangeIsAnInternalError) {
    TILE_PART part;
    auto info = part.init();
    for (int section : {-1, 7}) {
        EXPECT_INTERNAL_ERROR(info->is_element_in_section(TX_BUF_ZC, section),
                              "section_enum >= 0 && section_enum < HINF_DEVICE_SECTION_MAX");
        EXPECT_INTERNAL_ERROR(info->section_element_set(section),
                              "section_enum >= 0 && section_enum < HINF_DEVICE_SECTION_MAX");
    }
    // The same check guards section numbers that come from the device data, so here init itself
    // stops. The info built above is not used after this point, since init replaces the device
    // data it was built on.
    part.data.m_sections = {{7, {TX_BUF_ZC}, {}}};
    EXPECT_INTERNAL_ERROR(part.init(), "section_enum >= 0 && section_enum < HINF_DEVICE_SECTION_MAX");
}

// The three RE types expected in section 1 arrive by different routes. CORE_CLOCK_RE comes from
// the BLC RE type of CORE_LAB, CORE_UNTYPED_RE is named directly as a core fabric element, and
// CORE_ROUTE_RE matches the RE type listed for section 1. CORE_LAB gets a map entry, yet the block
// list of section 1 stays empty.
TEST(HssiDeviceInfoInit, CoreFabricBlockTypesAreMappedButNotListed) {
    TILE_PART part;
    part.dev.define_re_element(CORE_UNTYPED_RE);
    part.dev.define_block_type(CORE_LAB).blc_re_type(CORE_CLOCK_RE);
    part.dev.add_block(CORE_LAB, 6, 6);
    part.data.m_core_fabric_elements = {CORE_LAB, CORE_UNTYPED_RE};
    auto info = part.init();
    EXPECT_EQ(info->element_section_map().at(CORE_LAB), 1);
    EXPECT_TRUE(info->section_element_set(1).empty());
    EXPECT_EQ(info->section_re_types(1), (std::set<DEV_ELEMENT_ENUM>{CORE_CLOCK_RE, CORE_UNTYPED_RE, CORE_ROUTE_RE}));
}

// The model names TE_TEST_ATOM, but the part defines no such block, so the element gets no
// section. Its presence in the model is enough to mark core nodes as having restricted fanouts.
TEST(HssiDeviceInfoInit, AbsentTestElementStillRestrictsCoreRouting) {
    TILE_PART part;
    // Dropping the section 1 entry leaves the RE types of both core REs unlisted. Their nodes are
    // still expected to exist and to carry the section 1 bit.
    part.data.m_sections = {{2, {HSSI_TILE}, {}}};
    const DEV_GLOBAL_ID clock = part.dev.add_re(CORE_CLOCK_RE, 2, 2);
    auto info = part.init({TE_TEST_ATOM});
    EXPECT_EQ(info->element_section_map().count(TE_TEST_ATOM), 0u);
    EXPECT_EQ(flags_of(*info, part.core), SECTION_1 | HSSI_ROUTING_GRAPH::RESTRICTED_FANOUTS);
    EXPECT_EQ(flags_of(*info, clock), SECTION_1 | HSSI_ROUTING_GRAPH::RESTRICTED_FANOUTS);
}

// An element on the no-fanout list gets a node in section 1 with the NO_FANOUTS flag, although it
// has no RE type to match. Exclusion works the other way: CORE_ROUTE_RE matches the RE type listed
// for section 1, but gets no node at all.
TEST(HssiDeviceInfoInit, NoFanoutCoreElementsAndExcludedReTypes) {
    TILE_PART part;
    part.dev.define_re_element(CORE_UNTYPED_RE);
    const DEV_GLOBAL_ID quiet = part.dev.add_re(CORE_UNTYPED_RE, 2, 2);
    part.data.m_core_interface.m_no_fanout_core_elements = {CORE_UNTYPED_RE};
    part.data.m_excluded_re_elements = {CORE_ROUTE_RE};
    auto info = part.init();
    EXPECT_EQ(flags_of(*info, quiet), SECTION_1 | HSSI_ROUTING_GRAPH::NO_FANOUTS);
    EXPECT_FALSE(has_node(*info, part.core));
}

// The container has three sub-block types and one survives. TX_CGB has a block inside the tile and
// so belongs to section 2. EXCLUDED_SUBBLOCK sits in the tile too but is filtered out, and
// CORE_LAB has no block in the tile.
TEST(HssiDeviceInfoInit, SubblockTypesAreSectionTwoLeaves) {
    TILE_PART part;
    part.dev.define_block_type(TX_CGB);
    part.dev.define_block_type(EXCLUDED_SUBBLOCK);
    part.dev.define_block_type(CORE_LAB);
    part.dev.define_block_type(CHANNEL_CONTAINER).subblock(TX_CGB).subblock(EXCLUDED_SUBBLOCK).subblock(CORE_LAB);
    part.dev.add_block(TX_CGB, 1, 3, 0, part.tile);
    part.dev.add_block(EXCLUDED_SUBBLOCK, 1, 4, 0, part.tile);
    // CORE_UNTYPED_RE is not defined on this part, neither as a block type nor as an RE element.
    // Listing it shows that init passes over such an entry without an error.
    part.data.m_subblock_elements = {CHANNEL_CONTAINER, CORE_UNTYPED_RE};
    auto info = part.init();
    EXPECT_EQ(info->hssi_subblock_types(), (std::set<DEV_ELEMENT_ENUM>{TX_CGB}));
    EXPECT_TRUE(info->is_hssi_subblock_element(TX_CGB));
}

TEST(HssiDeviceInfoInit, SubblockWithoutImplementationIsAnInternalError) {
    TILE_PART part;
    auto container = part.dev.define_block_type(CHANNEL_CONTAINER);
    // Adds the sub-block record directly so that its implementation pointer can be null. Init must
    // stop with the internal error when it meets this record instead of following the pointer.
    dygr_blk_physical_implementation_add_subblock(container.implementation(), TX_CGB, nullptr);
    part.data.m_subblock_elements = {CHANNEL_CONTAINER};
    EXPECT_INTERNAL_ERROR(part.init(), "physical_implementation != nullptr");
}

// Core-interface REs (RE type 7) on a row of locations with and without interface names.
struct CORE_INTERFACE_PART : TILE_PART {
    // Adds a second entry for section 2, which selects REs by type, beside the one that lists the
    // tile. Naming the same RE type as a core interface makes each boundary RE depend on its
    // location: a rejected location means no node.
    explicit CORE_INTERFACE_PART(const SYNTH_PART& part = {}) : TILE_PART(part) {
        dev.define_re_element(HSSI_BOUNDARY_RE, RE_TYPE_PERIPH_C);
        data.m_sections.push_back({2, {}, {RE_TYPE_PERIPH_C}});
        data.m_core_interface.m_re_types = {RE_TYPE_PERIPH_C};
        data.m_core_interface.m_interface_names = {"PCIE_IF"};
    }
    DEV_GLOBAL_ID boundary_at(int x, int y) { return dev.add_re(HSSI_BOUNDARY_RE, x, y); }
};

// A location passes if it has no interface name or if its name starts with a listed one. With
// "PCIE_IF" listed, "PCIE_IF_TOP" passes, while "HSSI_X" and the shorter "PCIE" fail. Names set
// for interface type 2 are ignored, so (6, 5) counts as unnamed and passes.
TEST(HssiDeviceInfoInit, CoreInterfaceNamesValidateLocationsByPrefix) {
    CORE_INTERFACE_PART part;
    // Creating the interface information is what turns location checks on. Column 40 is rejected
    // below as off the grid, whereas the next test, which creates none, accepts a location just as
    // far out.
    DYGR_BLK_INTERFACES_INFO& interfaces = dygr_place_info_make_blk_interfaces_info(part.dev.place_info());
    dygr_blk_interfaces_info_set_interface_name(interfaces, 1, 3, 5, "HSSI_X");
    dygr_blk_interfaces_info_set_interface_name(interfaces, 1, 4, 5, "PCIE_IF_TOP");
    dygr_blk_interfaces_info_set_interface_name(interfaces, 1, 5, 5, "PCIE");
    dygr_blk_interfaces_info_set_interface_name(interfaces, 2, 6, 5,
                                                "HSSI_X");  // another interface type does not count
    const DEV_GLOBAL_ID unnamed = part.boundary_at(2, 5);
    const DEV_GLOBAL_ID other = part.boundary_at(3, 5);
    const DEV_GLOBAL_ID prefixed = part.boundary_at(4, 5);
    const DEV_GLOBAL_ID shorter = part.boundary_at(5, 5);
    const DEV_GLOBAL_ID other_type = part.boundary_at(6, 5);
    const DEV_GLOBAL_ID off_grid = part.boundary_at(40, 5);
    auto info = part.init();
    EXPECT_TRUE(has_node(*info, unnamed));
    EXPECT_FALSE(has_node(*info, other));
    EXPECT_TRUE(has_node(*info, prefixed));
    EXPECT_FALSE(has_node(*info, shorter));
    EXPECT_TRUE(has_node(*info, other_type));
    EXPECT_FALSE(has_node(*info, off_grid));
}

TEST(HssiDeviceInfoInit, WithoutInterfaceInformationEveryLocationIsValid) {
    CORE_INTERFACE_PART part;
    const DEV_GLOBAL_ID a = part.boundary_at(3, 5);
    const DEV_GLOBAL_ID b = part.boundary_at(40, 50);
    auto info = part.init();
    EXPECT_TRUE(has_node(*info, a));
    EXPECT_TRUE(has_node(*info, b));
}

// With trait 44, valid locations come from the IP root instances of the design model. An instance
// of cw_rt_vio_lab_base at (5, 10) covers its column from y = 9 to 11, and cw_rt_hiol_base at (8,
// 3) covers its row from x = 7 to 9. Every other location is rejected, even one without an
// interface name.
TEST(HssiDeviceInfoInit, UnfoldedDesignModelValidatesLocationsWithTrait44) {
    DEV_DEVICE_RECORD record;
    record.device = static_cast<DEV_DEVICE_ENUM>(77);
    record.family = static_cast<DEV_FAMILY_ENUM>(52);
    record.traits = {44};
    // The trait is looked up through the device number, so the record and the identity given to
    // the part must both use 77.
    dev_part_manager_add_device(record);
    SYNTH_PART identity;
    identity.device = 77;
    CORE_INTERFACE_PART part(identity);
    DYGR_BLK_INTERFACES_INFO& interfaces = dygr_place_info_make_blk_interfaces_info(part.dev.place_info());
    // This name would pass the prefix check, yet (5, 12) is expected to be invalid because it lies
    // two rows above the instance at (5, 10).
    dygr_blk_interfaces_info_set_interface_name(interfaces, 1, 5, 12, "PCIE_IF");  // names do not count with the trait
    auto udm = std::make_unique<UDM_DB>();
    udm_db_add_ip_root_instance(*udm, "cw_rt_vio_lab_base", 5, 10);
    udm_db_add_ip_root_instance(*udm, "cw_rt_hiol_base", 8, 3);
    udm_db_add_ip_root_instance(*udm, "cw_rt_hiol_base", 12, 12, 4);  // another view: no module
    // The device takes ownership of the design model, so udm is empty afterwards and all instances
    // have to be added before this line.
    dev_device_set_udm_db(part.dev.device(), std::move(udm));

    const std::vector<std::pair<std::pair<int, int>, bool>> cases = {
        {{5, 9}, true}, {{5, 10}, true}, {{5, 11}, true},  {{5, 12}, false}, {{4, 10}, false}, {{7, 3}, true},
        {{8, 3}, true}, {{9, 3}, true},  {{10, 3}, false}, {{8, 4}, false},  {{12, 12}, false}};
    std::vector<DEV_GLOBAL_ID> gids;
    // All REs are created before init, which builds the nodes from the device as it stands. The
    // ids keep the order of cases, so index i matches in both vectors.
    for (const auto& c : cases) gids.push_back(part.boundary_at(c.first.first, c.first.second));
    auto info = part.init();
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(has_node(*info, gids[i]), cases[i].second)
            << "(" << cases[i].first.first << ", " << cases[i].first.second << ")";
    }
}

// Each scope starts from a fresh part with interface information and then spoils the grid. The
// first has no columns. The second is just 4 columns wide but 0x4000 = 16384 rows high, which
// gives 65536 locations, too many for the location bitset.
TEST(HssiDeviceInfoInit, BadGridIsAnInternalError) {
    {
        TILE_PART part;
        dygr_place_info_make_blk_interfaces_info(part.dev.place_info());
        dygr_place_info_set_grid(part.dev.place_info(), 0, 5);
        EXPECT_INTERNAL_ERROR(part.init(), "transient_data->m_nx > 0 && transient_data->m_ny > 0");
    }
    {
        TILE_PART part;
        dygr_place_info_make_blk_interfaces_info(part.dev.place_info());
        dygr_place_info_set_grid(part.dev.place_info(), 4, 0x4000);
        EXPECT_INTERNAL_ERROR(part.init(), "Device dimensions are too big for a bitset to be effective");
    }
}

TEST(HssiDeviceInfoInit, SwitchesAreReadAtConstruction) {
    TILE_PART part;
    auto defaults = part.init();
    EXPECT_TRUE(defaults->with_pld_routing());
    EXPECT_TRUE(defaults->logical_port_bundles_enabled());
    EXPECT_FALSE(defaults->io_to_te_test_atom_enabled());
    EXPECT_TRUE(defaults->promote_te_test_atom_dcm_clocks_enabled());
    EXPECT_TRUE(defaults->re_reduction_disabled());

    cfg_set_value("hssi_device_info_enable_logical_port_bundles", "off");
    cfg_set_value("hssi_device_info_enable_io_to_te_test_atom", "on");
    // Built directly on the existing device data, because another part.init() would replace the
    // object that defaults was given. The switches are already visible here without a call to
    // init. The value 0x100 has a zero low byte, so it reads as off although the integer is not
    // zero.
    HSSI_DEVICE_INFO info(&part.dev.device(), part.device_data.get(), 0x100, true);
    EXPECT_FALSE(info.with_pld_routing());  // a one-byte flag
    EXPECT_FALSE(info.logical_port_bundles_enabled());
    EXPECT_TRUE(info.io_to_te_test_atom_enabled());
}

TEST(HssiDeviceInfoInit, AccessorsReadTheDevice) {
    TILE_PART part;
    // Datum 7 is set to true and read back below with a default of false, so the result can only
    // come from the device. The other two reads must return the default they are given.
    dev_element_desc_set_bool_data(dev_basic_info_add_element(part.dev.basic_info(), TX_CGB), 7, true);
    auto info = part.init();
    EXPECT_EQ(info->get_basic_info(), &part.dev.basic_info());
    EXPECT_EQ(info->get_place_info(), &part.dev.place_info());
    EXPECT_EQ(info->get_route_info(), &part.dev.route_info());
    EXPECT_EQ(info->get_block_hierarchy_info(), part.dev.place_info().get_block_hierarchy_info());
    EXPECT_FALSE(info->has_dcm_element());
    EXPECT_TRUE(info->get_element_bool_data(TX_CGB, 7, false));
    EXPECT_TRUE(info->get_element_bool_data(TX_CGB, 8, true));  // datum not valid
    EXPECT_FALSE(info->get_element_bool_data(DCM, 7, false));   // element unknown
    // The element is defined after init and is seen at once, so has_dcm_element looks at the
    // device on each call and keeps no copy from initialisation.
    part.dev.define_block_element(DCM);
    EXPECT_TRUE(info->has_dcm_element());
}

// --- I/O-source removal ---------------------------------------------------------------------

struct IO_SOURCE_CASE {
    HSSI_DEVICE_INFO::OPORT io_source{IO_INPUT_BUFFER, static_cast<DB_OUTPUT_PORT_TYPE>(114), 0};
    HSSI_DEVICE_INFO::OPORT other{TX_BUF_ZC, static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_DATA_OUT), 0};
    HSSI_DEVICE_INFO::IPORT rx_in{RX_BUF_ZC, static_cast<DB_INPUT_PORT_TYPE>(IPORT_DATA_IN), 0};
    HSSI_DEVICE_INFO::IPORT rx_in1{RX_BUF_ZC, static_cast<DB_INPUT_PORT_TYPE>(IPORT_DATA_IN), 1};
    HSSI_DEVICE_INFO::IPORT core_in{CORE_LAB, static_cast<DB_INPUT_PORT_TYPE>(12), 0};

    // Marks all three inputs as driven by the core and gives each the same two sources. The
    // reverse map is filled for io_source alone, since that is the source whose removal is tested.
    // Call it after init, on tables that would otherwise hold nothing for these ports.
    void fill(HSSI_DEVICE_INFO& info) const {
        for (const auto& iport : {rx_in, rx_in1, core_in}) {
            ACCESS::iports_driven_by_core(info)[iport.m_element].insert({iport.m_port_type, iport.m_port_index});
            ACCESS::iport_src_oport_set_map(info)[iport] = {io_source, other};
            ACCESS::oport_dst_iport_set_map(info)[io_source].insert(iport);
        }
    }
};

// An input loses its I/O source when the part has the DCM element, the core drives the input, the
// input is on a transceiver block and the device data does not list it. Of the three inputs just
// rx_in meets all four conditions. The removal must show in both maps, or they would disagree.
TEST(HssiDeviceInfoIoSources, CoreDrivenTransceiverInputsLoseTheIoSource) {
    TILE_PART part;
    part.dev.define_block_element(DCM);
    IO_SOURCE_CASE c;
    part.data.m_io_source_iports = {{c.rx_in1}};
    auto info = part.init();
    c.fill(*info);
    info->remove_io_srcs_for_dsts_driven_by_core();
    EXPECT_EQ(info->iport_src_oport_set_map().at(c.rx_in), (std::set<HSSI_DEVICE_INFO::OPORT>{c.other}));
    // Kept by the device data's input-port table, or outside the transceiver blocks.
    EXPECT_EQ(info->iport_src_oport_set_map().at(c.rx_in1).size(), 2u);
    EXPECT_EQ(info->iport_src_oport_set_map().at(c.core_in).size(), 2u);
    EXPECT_EQ(info->oport_dst_iport_set_map().at(c.io_source),
              (std::set<HSSI_DEVICE_INFO::IPORT>{c.rx_in1, c.core_in}));
}

// The set-up matches the test above except for the DCM element, so all three inputs keep both
// sources and the reverse map keeps its three destinations.
TEST(HssiDeviceInfoIoSources, NothingChangesWithoutTheDcmElement) {
    TILE_PART part;
    IO_SOURCE_CASE c;
    auto info = part.init();
    c.fill(*info);
    info->remove_io_srcs_for_dsts_driven_by_core();
    EXPECT_EQ(info->iport_src_oport_set_map().at(c.rx_in).size(), 2u);
    EXPECT_EQ(info->oport_dst_iport_set_map().at(c.io_source).size(), 3u);
}

TEST(HssiDeviceInfoIoSources, AnIoSourceWithoutDestinationsIsHarmless) {
    TILE_PART part;
    part.dev.define_block_element(DCM);
    IO_SOURCE_CASE c;
    auto info = part.init();
    c.fill(*info);
    // Leaves the forward map pointing at a source that the reverse map does not know. The source
    // must still be removed from rx_in, and the look-up must not insert an empty entry for it, as
    // operator[] on a map would.
    ACCESS::oport_dst_iport_set_map(*info).clear();
    info->remove_io_srcs_for_dsts_driven_by_core();
    EXPECT_EQ(info->iport_src_oport_set_map().at(c.rx_in).size(), 1u);
    EXPECT_TRUE(info->oport_dst_iport_set_map().empty());
}

}  // namespace

namespace {

TEST(HssiDeviceInfoFamily, ZcOrZeBaseFamilyOfTheCurrentDevice) {
    // Must stay ahead of the loop, which makes devices current.
    EXPECT_FALSE(hssi_is_zc_or_ze_base_family());  // no current device
    // Each tuple is family, base family and expected result. Family 67 is accepted through its
    // base 29, which shows that the base decides, while 54 is its own base and is refused.
    for (const auto& [family, base, expected] : {std::tuple{52, 52, true}, {67, 29, true}, {54, 54, false}}) {
        DEV_DEVICE_RECORD record;
        // Adding the family to 500 gives each pass its own device number (552, 567, 554), so the
        // records in the part manager do not collide.
        record.device = static_cast<DEV_DEVICE_ENUM>(500 + family);
        record.family = static_cast<DEV_FAMILY_ENUM>(family);
        dev_part_manager_add_device(record);
        dev_family_manager_add_family(record.family, static_cast<DEV_FAMILY_ENUM>(base), "");
        SYNTH_PART identity;
        identity.family = family;
        identity.device = 500 + family;
        SYNTH_DEVICE dev(identity);
        dev.make_current();
        EXPECT_EQ(hssi_is_zc_or_ze_base_family(), expected) << family;
    }
}

}  // namespace
