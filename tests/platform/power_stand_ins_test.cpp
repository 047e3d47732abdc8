// The device database's power side: voltage codes, the package, and the power topology the
// generator gives ZB parts (consistent with the supplies 0-772 and regions 0-158 of the database),
// and the tile blocks and rails it gives ZC parts.
#include "platform/dbcm/dbcm_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_pkg_info_testing.h"
#include "platform/dev/dev_power_supply_info.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Covers the codes from 1 up to the count, and the edge answers: 0 V, a voltage without a code, a
// name in the wrong form and a missing device.
TEST(DevVoltageInfo, CodesMillivoltsAndNamesConvertBothWays) {
    for (int code = 1; code < DEV_VOLTAGE_COUNT; ++code) {
        const auto voltage = static_cast<DEV_VOLTAGE_ENUM>(code);
        const int mv = DEV_VOLTAGE_INFO::voltage_enum_to_mv(voltage);
        // The way back can only succeed if no two codes share a millivolt value. Were two codes to
        // give 1030 mV, the reverse lookup could answer just one of them and the other would fail
        // here.
        EXPECT_EQ(DEV_VOLTAGE_INFO::voltage_mv_to_enum(mv), voltage) << code;
        EXPECT_EQ(dstr_get_dev_voltage_enum_by_string(dstr_get_debug_string(voltage).c_str()), voltage) << code;
    }
    EXPECT_EQ(DEV_VOLTAGE_INFO::voltage_enum_to_mv(DEV_VOLTAGE_0V), 0);
    // Fixed points that tie the codes to real voltages, since a round trip alone would also pass
    // with shifted values. From code 33 at 1030 mV to code 110 at 1.80 V, 77 codes span 770 mV.
    EXPECT_EQ(DEV_VOLTAGE_INFO::voltage_enum_to_mv(static_cast<DEV_VOLTAGE_ENUM>(33)), 1030);
    EXPECT_EQ(DEV_VOLTAGE_INFO::voltage_enum_to_mv(DEV_VOLTAGE_NONE), -1);
    // The lookup does not round: 1035 mV is 5 mV above code 33, yet it answers DEV_VOLTAGE_NONE
    // instead of the nearest code.
    EXPECT_EQ(DEV_VOLTAGE_INFO::voltage_mv_to_enum(1035), DEV_VOLTAGE_NONE);
    EXPECT_EQ(DEV_VOLTAGE_INFO::voltage_mv_to_enum(3000), DEV_VOLTAGE_NONE);
    EXPECT_EQ(dstr_get_debug_string(static_cast<DEV_VOLTAGE_ENUM>(110)), "DEV_VOLTAGE_1_80V");
    // Parsing wants the name as the debug string prints it, prefix and two decimals included, so a
    // shortened form is unknown.
    EXPECT_EQ(dstr_get_dev_voltage_enum_by_string("1_8V"), DEV_VOLTAGE_NONE);
    EXPECT_TRUE(
        DEV_VOLTAGE_INFO::get_valid_voltages_of_power_supply(nullptr, static_cast<DEV_POWER_SUPPLY_ENUM>(30)).empty());
}

// Fills a package by hand through the testing functions, then reads it back, including names and
// indices that were not set.
TEST(DevPkgInfo, PinsAndNetsByName) {
    DEV_PKG_INFO pkg;
    const int pin = dev_pkg_info_add_pin(pkg, "AB12");
    // Adding a known name answers its existing id, so a pin keeps one id however many times it is
    // added.
    EXPECT_EQ(dev_pkg_info_add_pin(pkg, "AB12"), pin);
    dev_pkg_info_set_pin_int_data(pkg, pin, 12, 30);
    EXPECT_EQ(pkg.get_pin_id_by_string("AB12"), pin);
    EXPECT_EQ(pkg.get_pin_int_data(pin, DEV_PIN_INT_DATA_ENUM{12}), 30);
    // Unset data reads as 0, which a caller cannot tell from a stored 0.
    EXPECT_EQ(pkg.get_pin_int_data(pin, DEV_PIN_INT_DATA_ENUM{13}), 0);
    EXPECT_EQ(pkg.get_pin_id_by_string("ZZ99"), -1);
    // The id -1 of an unknown pin is accepted and reads as 0. The ZB test below depends on this,
    // because it passes the looked-up id on without a check.
    EXPECT_EQ(pkg.get_pin_int_data(-1, DEV_PIN_INT_DATA_ENUM{12}), 0);
    dev_pkg_info_set_net_2d_string_data(pkg, "VCC_B", 0, {{"tile", "VCC"}});
    dev_pkg_info_set_net_string_data(pkg, "VCC_A", 0, "VCC_A");
    // Nets come back in the order they were added, not sorted, and either setter creates the net
    // it names.
    EXPECT_EQ(pkg.get_list_of_pkg_net_names(), (std::vector<std::string>{"VCC_B", "VCC_A"}));
    EXPECT_EQ(pkg.get_pkg_net_2d_string_data("VCC_B", DEV_PKG_NET_2D_STRING_DATA_ENUM{0}).size(), 1u);
    // A net without this kind of data and a net that does not exist both read as empty, so the
    // readers need no check beforehand.
    EXPECT_TRUE(pkg.get_pkg_net_vec_string_data("VCC_A", DEV_PKG_NET_VEC_STRING_DATA_ENUM{0}).empty());
    EXPECT_TRUE(pkg.get_pkg_net_string_data("NONE", DEV_PKG_NET_STRING_DATA_ENUM{0}).empty());
}

// Gives the region code the database's translator finds for a name, or -1 if it finds none. As -1
// is not a region of a tile, callers can look the result up in a set of regions without testing it
// first.
int region_of(const std::string& name) {
    DEV_POWER_REGION_ENUM region{};
    return DEV_ENUM_TRANSLATOR<DEV_POWER_REGION_ENUM>::to_enum(name, region) ? static_cast<int>(region) : -1;
}

// Works as region_of does, for supply names; -1 fails the range check of the caller.
int supply_of(const std::string& name) {
    DEV_POWER_SUPPLY_ENUM supply{};
    return DEV_ENUM_TRANSLATOR<DEV_POWER_SUPPLY_ENUM>::to_enum(name, supply) ? static_cast<int>(supply) : -1;
}

TEST(SynthXcvrPower, ZbPartsGetTilesRegionsAndPowerNetsWithinTheDatabasesRanges) {
    // More tiles than there are regions: 16 strips of 22 tiles.
    SYNTH_XCVR_PART_SHAPE shape;
    shape.family = SYNTH_XCVR_FAMILY::ZB;
    shape.strips = 16;
    // 128 channels at six a tile fill 21 tiles and leave two channels for a 22nd.
    shape.channels_per_strip = 128;
    auto part = synth_make_xcvr_device(shape);
    const DEV_PKG_INFO* pkg = part->device.device().get_pkg_info();
    ASSERT_NE(pkg, nullptr);
    ASSERT_NE(part->design_intent, nullptr);

    std::set<int> tile_regions;
    size_t named_tiles = 0;
    for (const SYNTH_XCVR_STRIP& strip : part->strips) {
        for (DEV_GLOBAL_ID tile : strip.tiles) {
            const DYGR_PLACE_BLOCK* block = part->device.place_info().get_place_block(tile);
            const DBCM_INTENT_INSTANCE* instance =
                part->design_intent->get_instance(block->get_x(), block->get_y(), block->get_z());
            // Must stop the test here, since the instance is dereferenced for its name just below.
            ASSERT_NE(instance, nullptr);
            ++named_tiles;
            const int region = region_of(instance->get_name().cname());
            if (region >= 0) tile_regions.insert(region);
            // ZB strips: the side of the part.
            EXPECT_EQ(part->device.die_info().get_location(tile)[13], strip.index % 2);
        }
    }
    // 16 strips of 22 tiles are 352 tiles, well above the 158 regions, so tiles have to share.
    EXPECT_EQ(named_tiles, 16u * 22u);
    // Three neighbouring tiles share a region, 8 regions a strip: 1 .. 130 without the strip regions.
    EXPECT_EQ(tile_regions.size(), 128u);
    // 22 tiles in threes make seven full groups and one of a single tile, hence 8 regions a strip
    // and 128 in all. The codes 1 to 130 without 17 and 18 are exactly 128, so the size, both ends
    // and the gap together fix the whole set.
    EXPECT_EQ(*tile_regions.begin(), 1);
    EXPECT_EQ(*tile_regions.rbegin(), 130);
    EXPECT_EQ(tile_regions.count(17) + tile_regions.count(18), 0u);

    size_t rows = 0;
    for (const std::string& net : pkg->get_list_of_pkg_net_names()) {
        for (const auto& row : pkg->get_pkg_net_2d_string_data(net, DEV_PKG_NET_2D_STRING_DATA_ENUM{0})) {
            ++rows;
            // A row holds the tile's name first and the supply's name second. The name must lead
            // to a region that a placed tile also has.
            EXPECT_EQ(tile_regions.count(region_of(row.at(0))), 1u) << net;
            const int supply = supply_of(row.at(1));
            EXPECT_TRUE(supply >= 0 && supply < DEV_POWER_SUPPLY_COUNT) << net;
            EXPECT_FALSE(part->device.device()
                             .get_power_supply_info()
                             ->get_valid_voltages_mv(static_cast<DEV_POWER_SUPPLY_ENUM>(supply))
                             .empty());
        }
        for (const std::string& pin : pkg->get_pkg_net_vec_string_data(net, DEV_PKG_NET_VEC_STRING_DATA_ENUM{0})) {
            const int id = pkg->get_pin_id_by_string(pin);
            const int region = pkg->get_pin_int_data(id, DEV_PIN_INT_DATA_ENUM{13});
            // Pins may also lie in 17 and 18, which tiles must not use. A pin name without an id
            // would read region 0 here, which is in neither group, so it fails.
            EXPECT_TRUE(tile_regions.count(region) == 1 || region == 17 || region == 18) << pin;
        }
    }
    EXPECT_EQ(pkg->get_list_of_pkg_net_names().size(), 8u);
    // Four nets a side make the 8 nets, and each tile has a row in four of them: 4 * 352 = 1408
    // rows.
    EXPECT_EQ(rows, 4u * 16u * 22u);
}

TEST(SynthXcvrPower, ZcPartsGetStripCoordinatesAndTileBlocksOfTwoTiles) {
    SYNTH_XCVR_PART_SHAPE shape;
    shape.family = SYNTH_XCVR_FAMILY::ZC;
    shape.strips = 4;
    shape.channels_per_strip = 18;  // three tiles: a block of two and a block of one
    auto part = synth_make_xcvr_device(shape);
    // 3 * side + band: strips 0, 1, 2, 3 are left 0, right 0, left 1, right 1.
    const int expected[] = {0, 3, 1, 4};
    const DYGR_PLACE_INFO& place = part->device.place_info();
    const DYGR_BLOCK_HIERARCHY_INFO* hierarchy = place.get_block_hierarchy_info();
    for (const SYNTH_XCVR_STRIP& strip : part->strips) {
        // A channel's buffer and the strip's hard IP must agree on the coordinate. Strip 3, for
        // example, is on side 1 in band 1, so 3 * 1 + 1 = 4.
        EXPECT_EQ(part->device.die_info().get_location(strip.channels[0].tx_buf)[13], expected[strip.index]);
        EXPECT_EQ(part->device.die_info().get_location(strip.hard_ip)[13], expected[strip.index]);
        ASSERT_EQ(strip.tile_blocks.size(), 2u);
        ASSERT_EQ(strip.aux_blocks.size(), 2u);
        std::vector<DEV_GLOBAL_ID> tiles;
        // Without recursion the query answers the block's own tiles, and the comparison also fixes
        // their order.
        hierarchy->get_sub_block_gids(strip.tile_blocks[0], static_cast<DEV_ELEMENT_ENUM>(2290), tiles, false);
        EXPECT_EQ(tiles, (std::vector<DEV_GLOBAL_ID>{strip.tiles[0], strip.tiles[1]}));
        // The channels lie in the tiles, so a recursive query of the block finds them.
        std::vector<DEV_GLOBAL_ID> tx_bufs;
        hierarchy->get_sub_block_gids(strip.tile_blocks[1], part->table.tx_buf, tx_bufs, true);
        // The second block holds just the third tile, with channels 12 to 17, so six transmit
        // buffers.
        EXPECT_EQ(tx_bufs.size(), 6u);
        EXPECT_EQ(hierarchy->get_parent(strip.aux_blocks[1]), strip.tile_blocks[1]);
        const DYGR_PLACE_BLOCK* block = place.get_place_block(strip.tile_blocks[1]);
        const DBCM_INTENT_INSTANCE* instance =
            part->design_intent->get_instance(block->get_x(), block->get_y(), block->get_z());
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(std::string(instance->get_name().cname()), "hssi_" + std::to_string(strip.index) + "_1");
        std::vector<std::string> children;
        for (const VSYM& child : instance->get_intent()->get_child_instance_names()) children.push_back(child.cname());
        // Tile names count from 0 within their block: the strip's third tile is xhssi_tile_0 here.
        EXPECT_EQ(children, (std::vector<std::string>{"xhssi_tile_0", "xhssi_aux"}));
    }
    EXPECT_EQ(part->device_data.m_tile_element_types,
              std::vector<DEV_ELEMENT_ENUM>{static_cast<DEV_ELEMENT_ENUM>(2233)});
    ASSERT_NE(part->device.device().get_pkg_info(), nullptr);
    // Per strip a VCCR and a VCCT rail for each of its three six-packs and the strip rail, and the MK2
    // rail of the banks.
    EXPECT_EQ(part->device.device().get_pkg_info()->get_list_of_pkg_net_names().size(), 4u * (2u * 3u + 1u) + 1u);
}

}  // namespace
