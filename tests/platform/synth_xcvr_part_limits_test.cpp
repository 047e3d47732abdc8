// The generator makes a whole part at every corner of its documented limits (1 and 32 strips; 3 and
// 126 channels of ZB and ZC, 1 and 128 of ZE): every channel has the blocks of its family, and every ZB
// tile a power supply source the plug-in finds by the tile's name (a region of the database's space
// and a row of each of its side's power nets).
#include "platform/dbcm/dbcm_device.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dygr/dygr_block_hierarchy_info.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct CORNER {
    SYNTH_XCVR_FAMILY family;
    int strips;
    int channels;
};

void PrintTo(const CORNER& c, std::ostream* out) {
    *out << synth_xcvr_family_table(c.family).tag << " " << c.strips << "x" << c.channels;
}

class SynthXcvrPartLimits : public ::testing::TestWithParam<CORNER> {
protected:
    void SetUp() override {
        SYNTH_XCVR_PART_SHAPE shape;
        shape.family = GetParam().family;
        shape.strips = GetParam().strips;
        shape.channels_per_strip = GetParam().channels;
        part = synth_make_xcvr_device(shape);
    }

    // The element of a block of the die; 0 for a gid that is no block.
    DEV_ELEMENT_ENUM element_of(DEV_GLOBAL_ID gid) const {
        const DYGR_PLACE_BLOCK* block = part->device.place_info().get_place_block(gid);
        return block != nullptr ? block->get_element_enum() : static_cast<DEV_ELEMENT_ENUM>(0);
    }
    std::string tile_name(DEV_GLOBAL_ID tile) const {
        const DYGR_PLACE_BLOCK* block = part->device.place_info().get_place_block(tile);
        const DBCM_INTENT_INSTANCE* instance =
            part->design_intent->get_instance(block->get_x(), block->get_y(), block->get_z());
        return instance != nullptr ? instance->get_name().cname() : "";
    }

    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
};

TEST_P(SynthXcvrPartLimits, EveryChannelHasTheBlocksOfItsFamily) {
    const synth_xcvr::FAMILY_TABLE& t = part->table;
    const DYGR_BLOCK_HIERARCHY_INFO hierarchy(&part->device.place_info());
    const size_t channels = static_cast<size_t>(GetParam().channels);
    const size_t groups = (channels + 2) / 3;
    ASSERT_EQ(part->strips.size(), static_cast<size_t>(GetParam().strips));
    for (const SYNTH_XCVR_STRIP& strip : part->strips) {
        SCOPED_TRACE("strip " + std::to_string(strip.index));
        ASSERT_EQ(strip.channels.size(), channels);
        ASSERT_EQ(strip.tiles.size(), (channels + t.channels_per_tile - 1) / t.channels_per_tile);
        for (size_t c = 0; c < channels; ++c) {
            const SYNTH_XCVR_CHANNEL& ch = strip.channels[c];
            const DEV_GLOBAL_ID tile = strip.tiles[c / t.channels_per_tile];
            const std::pair<DEV_GLOBAL_ID, DEV_ELEMENT_ENUM> blocks[] = {{ch.tx_buf, t.tx_buf},
                                                                         {ch.rx_buf, t.rx_buf},
                                                                         {ch.cdr_pll, t.cdr_pll},
                                                                         {ch.tx_cgb, t.tx_cgb},
                                                                         {ch.pld_adapt_tx, t.pld_adapt_tx},
                                                                         {ch.pld_adapt_rx, t.pld_adapt_rx}};
            for (const auto& [gid, element] : blocks) {
                if (element == 0) continue;
                EXPECT_EQ(element_of(gid), element) << "channel " << c;
                EXPECT_EQ(hierarchy.get_parent(gid), tile) << "channel " << c;
            }
            for (DEV_GLOBAL_ID pin_block : {ch.io_in, ch.io_out, ch.rx_pad, ch.tx_pad})
                EXPECT_NE(element_of(pin_block), 0) << "channel " << c;
        }
        for (const auto& [plls, element] :
             {std::pair{&strip.lc_plls, t.lc_pll}, {&strip.fplls, t.fpll}, {&strip.master_cgbs, t.master_cgb}}) {
            ASSERT_EQ(plls->size(), groups);
            if (element == 0) continue;
            for (DEV_GLOBAL_ID gid : *plls) EXPECT_EQ(element_of(gid), element);
        }
        for (const auto& [gid, element] : {std::pair{strip.refclk_divider, t.refclk_divider},
                                           {strip.hard_ip, t.hard_ip},
                                           {strip.ksmm, t.ksmm},
                                           {strip.pma_aux, t.pma_aux},
                                           {strip.pm_uc, t.pm_uc}}) {
            if (element == 0) continue;
            EXPECT_EQ(element_of(gid), element);
        }
    }
}

// ZC and ZE parts feed their tiles by rails of the package or the die; ZB parts by power regions.
class SynthXcvrZbPartLimits : public SynthXcvrPartLimits {};

// The plug-in takes a tile's power region from the tile's name and its power-region locations from the
// rows of the package's nets that name the tile: a tile without both has no power supply source.
TEST_P(SynthXcvrZbPartLimits, EveryTileHasAPowerSupplySource) {
    const DEV_PKG_INFO* pkg = part->device.device().get_pkg_info();
    ASSERT_NE(pkg, nullptr);
    // Per net, the tiles its rows name and the regions of its pins.
    std::map<std::string, std::set<std::string>> net_tiles;
    std::map<std::string, std::set<int>> net_regions;
    for (const std::string& net : pkg->get_list_of_pkg_net_names()) {
        for (const auto& row : pkg->get_pkg_net_2d_string_data(net, DEV_PKG_NET_2D_STRING_DATA_ENUM{0}))
            net_tiles[net].insert(row.at(0));
        for (const std::string& pin : pkg->get_pkg_net_vec_string_data(net, DEV_PKG_NET_VEC_STRING_DATA_ENUM{0}))
            net_regions[net].insert(pkg->get_pin_int_data(pkg->get_pin_id_by_string(pin), DEV_PIN_INT_DATA_ENUM{13}));
    }
    std::set<std::string> names;
    for (const SYNTH_XCVR_STRIP& strip : part->strips) {
        const std::string side = strip.index % 2 == 0 ? "L" : "R";
        for (DEV_GLOBAL_ID tile : strip.tiles) {
            const std::string name = tile_name(tile);
            EXPECT_TRUE(names.insert(name).second) << name << " names two tiles";
            DEV_POWER_REGION_ENUM region{};
            ASSERT_TRUE(DEV_ENUM_TRANSLATOR<DEV_POWER_REGION_ENUM>::to_enum(name, region)) << name;
            // Regions 1 to 158; 17 and 18 are the strips' rails.
            EXPECT_GE(region, 1) << name;
            EXPECT_LE(region, 158) << name;
            EXPECT_NE(region, 17) << name;
            EXPECT_NE(region, 18) << name;
            for (const char* rail : {"VCCR_GXB_", "VCCT_GXB_", "VCCH_GXB_"}) {
                EXPECT_EQ(net_tiles[rail + side].count(name), 1u) << rail << side << " " << name;
                EXPECT_EQ(net_regions[rail + side].count(region), 1u) << rail << side << " " << name;
            }
            EXPECT_EQ(net_tiles["VCCEHT_" + side].count(name), 1u) << name;
        }
    }
}

// The corners of a family's limits: 1 and 32 strips of the fewest and the most channels (ZB and ZC
// channels come in triplets).
std::vector<CORNER> corners_of(SYNTH_XCVR_FAMILY family) {
    const bool triplets = family != SYNTH_XCVR_FAMILY::ZE;
    std::vector<CORNER> corners;
    for (int strips : {1, SYNTH_XCVR_MAX_STRIPS})
        for (int channels : {triplets ? 3 : 1, triplets ? 126 : SYNTH_XCVR_MAX_CHANNELS_PER_STRIP})
            corners.push_back({family, strips, channels});
    return corners;
}

std::vector<CORNER> zb_corners() {
    std::vector<CORNER> corners = corners_of(SYNTH_XCVR_FAMILY::ZB);
    // The first ZB part of more tiles than the database has regions for tiles (160 of 156).
    corners.push_back({SYNTH_XCVR_FAMILY::ZB, 8, 117});
    return corners;
}

std::vector<CORNER> every_corner() {
    std::vector<CORNER> corners = zb_corners();
    for (SYNTH_XCVR_FAMILY family : {SYNTH_XCVR_FAMILY::ZC, SYNTH_XCVR_FAMILY::ZE}) {
        const std::vector<CORNER> more = corners_of(family);
        corners.insert(corners.end(), more.begin(), more.end());
    }
    return corners;
}

INSTANTIATE_TEST_SUITE_P(Corners, SynthXcvrPartLimits, ::testing::ValuesIn(every_corner()), CASE_NAME());
INSTANTIATE_TEST_SUITE_P(Corners, SynthXcvrZbPartLimits, ::testing::ValuesIn(zb_corners()), CASE_NAME());

}  // namespace
