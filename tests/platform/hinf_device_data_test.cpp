// The transceiver device-data stand-in: look-ups over its lists and the family registry.
#include "platform/hinf/hinf_device_data.h"
#include "platform/hinf/hinf_device_data_testing.h"

#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

namespace {

// The tests name elements, ports and families by bare numbers; these casts turn them into the enum
// types that the look-ups take.
constexpr DEV_ELEMENT_ENUM element(int value) { return static_cast<DEV_ELEMENT_ENUM>(value); }
constexpr DB_INPUT_PORT_TYPE iport_type(int value) { return static_cast<DB_INPUT_PORT_TYPE>(value); }
constexpr DB_OUTPUT_PORT_TYPE oport_type(int value) { return static_cast<DB_OUTPUT_PORT_TYPE>(value); }
constexpr DEV_FAMILY_ENUM family(int value) { return static_cast<DEV_FAMILY_ENUM>(value); }

// Both input groups list port 4845 index 1, so a look-up of that port shows which group wins. The
// section list is left empty on purpose of the range test, which needs a list with no valid index.
HINF_DEVICE_DATA_DESC rotation_data() {
    HINF_DEVICE_DATA_DESC desc;
    desc.m_iport_rotations = {{element(3377), {{iport_type(4845), 0}, {iport_type(4845), 1}}, {iport_type(4845), 0}},
                              {element(3377), {{iport_type(4845), 1}, {iport_type(17197), 0}}, {}}};
    desc.m_oport_rotations = {{HINF_CLUSTER_TYPE_NONE,
                               {HINF_ELEMENT_OPORT_INFO(element(3540), oport_type(15237), 0),
                                HINF_ELEMENT_OPORT_INFO(element(1385), oport_type(15237), 0)}}};
    desc.m_crossbars[element(3377)] = {{2, "XBAR"}};
    desc.m_port_pairs = {{element(3472), oport_type(16772), 0, iport_type(2905), 0}};
    return desc;
}

TEST(HinfDeviceData, RotationGroupsAreFoundByAnyMember) {
    const HINF_DEVICE_DATA data(rotation_data());
    // The result points at the group itself, so later checks can compare addresses to tell the two
    // groups of element 3377 apart.
    const HINF_IPORT_ROTATION_INFO* group = data.find_iport_rotation_info(element(3377), iport_type(4845), 0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->m_iports.size(), 2);
    // A port listed by two groups belongs to the first.
    EXPECT_EQ(data.find_iport_rotation_info(element(3377), iport_type(4845), 1), group);
    // Element, port type and index must all match a member: index 2 is in neither group, and
    // element 3376 has no group at all.
    EXPECT_EQ(data.find_iport_rotation_info(element(3377), iport_type(4845), 2), nullptr);
    EXPECT_EQ(data.find_iport_rotation_info(element(3376), iport_type(4845), 0), nullptr);

    const HINF_OPORT_ROTATION_INFO* outputs = data.find_oport_rotation_info(element(1385), oport_type(15237), 0);
    ASSERT_NE(outputs, nullptr);
    // The look-up used the second member, yet the group comes back whole and in its listed order,
    // with element 3540 first.
    EXPECT_EQ(outputs->m_oports[0].m_element, element(3540));
    EXPECT_EQ(data.find_oport_rotation_info(element(1385), oport_type(15237), 1), nullptr);

    HINF_DEVICE_DATA::IPORT_SET rotated;
    // Asking for index 1 adds every port of the first group, the asked one included. Port 17197
    // stays out, because it is only in the second group.
    data.add_rotated_iports(HINF_ELEMENT_IPORT_INFO(element(3377), iport_type(4845), 1), rotated);
    // A port without a group adds nothing, not even itself, so the set still holds two ports after
    // this call.
    data.add_rotated_iports(HINF_ELEMENT_IPORT_INFO(element(3376), iport_type(1), 0), rotated);  // no group
    EXPECT_EQ(rotated, (HINF_DEVICE_DATA::IPORT_SET{HINF_ELEMENT_IPORT_INFO(element(3377), iport_type(4845), 0),
                                                    HINF_ELEMENT_IPORT_INFO(element(3377), iport_type(4845), 1)}));
}

TEST(HinfDeviceData, CrossbarsAndPortPairs) {
    const HINF_DEVICE_DATA data(rotation_data());
    HINF_CONST_ARRAY<HINF_CROSSBAR_INFO> crossbars;
    EXPECT_TRUE(data.get_crossbar_infos(element(3377), &crossbars));
    EXPECT_EQ(crossbars[0].m_capacity, 2);
    // A failed look-up also empties the array it was given, so the crossbar found for element 3377
    // does not linger in it.
    EXPECT_FALSE(data.get_crossbar_infos(element(3376), &crossbars));
    EXPECT_TRUE(crossbars.empty());

    HINF_ELEMENT_OPORT_INFO paired;
    // The pair is searched from its input side. The port index counts as well, so index 1 of the
    // same port finds no partner.
    EXPECT_TRUE(data.find_paired_oport(HINF_ELEMENT_IPORT_INFO(element(3472), iport_type(2905), 0), &paired));
    EXPECT_EQ(paired, HINF_ELEMENT_OPORT_INFO(element(3472), oport_type(16772), 0));
    EXPECT_FALSE(data.find_paired_oport(HINF_ELEMENT_IPORT_INFO(element(3472), iport_type(2905), 1), &paired));
}

TEST(HinfDeviceData, IndexingOutsideAListIsAnInternalError) {
    const HINF_DEVICE_DATA data(rotation_data());
    const HINF_CONST_ARRAY<HINF_SECTION_INFO> sections = data.get_section_infos();
    EXPECT_INTERNAL_ERROR(sections[0], "i >= 0 && i < m_size");
    const HINF_CONST_ARRAY<HINF_IPORT_ROTATION_INFO> groups = data.get_iport_rotation_infos();
    // The index is signed, and the check has a lower bound too: -1 is refused although this group
    // has two ports.
    EXPECT_INTERNAL_ERROR(groups[0].m_iports[-1], "i >= 0 && i < m_size");
}

TEST(HinfDeviceData, CopiesOwnTheirLists) {
    // The original lives on the heap so that it can be destroyed before the copy is read. A copy
    // that still pointed into the original's lists would dangle here.
    auto original = std::make_unique<HINF_DEVICE_DATA>(rotation_data());
    const HINF_DEVICE_DATA copy(*original);
    original.reset();
    ASSERT_NE(copy.find_iport_rotation_info(element(3377), iport_type(17197), 0), nullptr);
    EXPECT_EQ(copy.find_iport_rotation_info(element(3377), iport_type(17197), 0)->m_iports[1].m_port_index, 0);
}

TEST(HinfDeviceData, RegistryPrefersTheUserFamily) {
    HINF_DEVICE_DATA_DESC base;
    base.m_default_tile_name = "base";
    HINF_DEVICE_DATA_DESC user;
    user.m_default_tile_name = "user";
    user.m_part_tile_names[static_cast<DEV_PART_ENUM>(7)] = "mk2";
    hinf_device_data_register(family(29), base);
    hinf_device_data_register(family(67), user);

    const auto tile_name = [](int base_family, int user_family, int part) {
        HINF_DEVICE_DATA* data = hinf_device_data_create(family(base_family), family(user_family), true);
        // The name goes into a string of its own before the device data is destroyed, so the
        // returned value does not depend on that object.
        std::string name = data->get_part_tile_name(static_cast<DEV_PART_ENUM>(part));
        hinf_device_data_destroy(data);
        return name;
    };
    EXPECT_EQ(tile_name(29, 67, 1), "user");
    // Part 7 has a tile name of its own; part 1 has none and gets the family's default name.
    EXPECT_EQ(tile_name(29, 67, 7), "mk2");
    // User family 68 is not registered, so the data of base family 29 is used.
    EXPECT_EQ(tile_name(29, 68, 1), "base");
    EXPECT_EQ(tile_name(15, 15, 1), "");  // nothing registered: an empty device data
}

}  // namespace
