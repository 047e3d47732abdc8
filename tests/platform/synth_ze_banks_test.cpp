// What a generated ZE part gives the quad-down rules: its banks, the signature's parts (base device,
// variant, package, bonded-out banks), the legal groups under that signature, and a receiver rail per bank.
#include "platform/cut/cut_atom_util.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"
#include "platform_fixtures/synth/synth_ze_banks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Makes a ZE part and adds its pads. The pads go onto a finished part, so this order is fixed, and
// the caller owns the result.
std::unique_ptr<SYNTH_XCVR_DEVICE> ze_part(int strips, int channels) {
    std::unique_ptr<SYNTH_XCVR_DEVICE> part =
        synth_make_xcvr_device({.family = SYNTH_XCVR_FAMILY::ZE, .strips = strips, .channels_per_strip = channels});
    synth_add_xcvr_pads(*part);
    return part;
}

// Searches the package's net names. The part must have a package, as the pointer is not tested.
bool has_net(const SYNTH_XCVR_DEVICE& part, const std::string& net) {
    const std::vector<std::string>& nets = part.device.device().get_pkg_info()->get_list_of_pkg_net_names();
    return std::find(nets.begin(), nets.end(), net) != nets.end();
}

TEST(SynthZeBanks, APartOfTheFamilysBanksHasASignatureAndTheLegalGroupsOfIt) {
    // Eight channels make two banks of four, so the two left strips give four banks and the right
    // strip two.
    const auto part = ze_part(3, 8);  // left: strips 0 and 2, banks 1A to 1D; right: strip 1, 4A and 4B
    EXPECT_EQ(synth_ze_banks(*part), (std::vector<std::string>{"1A", "1B", "1C", "1D", "4A", "4B"}));
    const DEV_PART_MANAGER parts;
    // One number of the shape serves as both the device and the part, cast to the enum that each
    // query wants.
    const auto device = static_cast<DEV_DEVICE_ENUM>(part->shape.part);
    const auto part_enum = static_cast<DEV_PART_ENUM>(part->shape.part);
    EXPECT_EQ(parts.get_base_device_of(device), SYNTH_ZE_BASE_DEVICE);
    EXPECT_EQ(parts.get_family_variant_of(part_enum), SYNTH_ZE_FAMILY_VARIANT);
    EXPECT_EQ(parts.get_package_code_of(part_enum), SYNTH_ZE_PACKAGE_CODE);
    std::set<std::string> bonded_out;
    // The query is handed no part, so its answer must come from state set up elsewhere; it has to
    // match the banks of the part just made.
    ASSERT_TRUE(CUT_ATOM_UTIL::ze_get_bonded_out_quads(bonded_out));
    EXPECT_EQ(bonded_out, (std::set<std::string>{"1A", "1B", "1C", "1D", "4A", "4B"}));
    ASSERT_EQ(part->device_data.m_powered_down_quad_groups.size(), 1u);
    const HINF_POWERED_DOWN_QUAD_GROUPS& table = part->device_data.m_powered_down_quad_groups.front();
    // The signature lists the banks in the order of synth_ze_banks, so a change of that order
    // would change the key of the table.
    EXPECT_EQ(table.m_device_signature, "ZE7_F1760_1A_1B_1C_1D_4A_4B");
    // A group is a run of banks that ends at the last bank of its side. Four left banks give four
    // runs and two right banks give two, six in all; 1A without 1B to 1D is not among them.
    EXPECT_EQ(table.m_groups, (std::set<std::string>{"1D", "1C and 1D", "1B and 1C and 1D", "1A and 1B and 1C and 1D",
                                                     "4B", "4A and 4B"}));
    for (const std::string& bank : synth_ze_banks(*part)) EXPECT_TRUE(has_net(*part, "VCCERT_YX_" + bank)) << bank;
}

TEST(SynthZeBanks, APartOfMoreQuadsAShorelineHasNoTable) {
    // Twenty channels at four a bank make five banks on one side, one more than the left side
    // above. The base device stays the same, but the variant is 0 and there is no table.
    const auto part = ze_part(1, 20);  // banks 1A to 1E
    EXPECT_EQ(synth_ze_banks(*part), (std::vector<std::string>{"1A", "1B", "1C", "1D", "1E"}));
    const DEV_PART_MANAGER parts;
    EXPECT_EQ(parts.get_base_device_of(static_cast<DEV_DEVICE_ENUM>(part->shape.part)), SYNTH_ZE_BASE_DEVICE);
    EXPECT_EQ(parts.get_family_variant_of(static_cast<DEV_PART_ENUM>(part->shape.part)), 0);
    EXPECT_TRUE(part->device_data.m_powered_down_quad_groups.empty());
}

}  // namespace
