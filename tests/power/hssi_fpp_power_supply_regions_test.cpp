// Power-region locations with their voltage resources, shared with the blocks they feed and
// inherited by cluster locations; the region queries and the spreading of supplies within a strip.
#include "power/hssi_fpp_power_supply.h"

#include "foundation/hssi_module_symbol_table.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_translator.h"
#include "power/hssi_power_region_resources.h"
#include "tests/power/hssi_power_fixture.h"
#include "tests/support/hssi_fpp_power_supply_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hssi_fpp_power_supply_regions_test {

namespace {

using ACCESS = HSSI_FPP_POWER_SUPPLY_TEST_ACCESS;

// These numbers serve both as the argument of supply_symbol and as members of an HSSI_SUPPLY_SET,
// so one constant selects the resource and the expected set entry.
constexpr int VCCT = 30;
constexpr int VCCR = 32;
constexpr int VCCH = 33;
constexpr int VCCEHT = 34;

// Gives null when the location does not carry the supply, which the tests use to check absence.
// The location itself must exist, because it is dereferenced unchecked.
FPP_RESOURCE* resource_of(const FPP_LOCATION* location, int supply) {
    return location->resource(HSSI_FPP_POWER_SUPPLY::supply_symbol(supply));
}

// Counts matching lines, not occurrences: a line that holds the text twice adds one.
size_t count_containing(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// Keeps the resource's own order, so comparing the result with a list also checks the order of the
// voltages. The resource must not be null.
std::vector<std::string> values_of(const FPP_RESOURCE* resource) {
    std::vector<std::string> names;
    for (const FPP_VAL& value : resource->values()) names.push_back(value.cname());
    return names;
}

TEST(HssiPowerRegions, ARegionResourceIsMadeOnceAndSharedByTheBlocksItFeeds) {
    ZB_POWER_PART fx;
    ASSERT_TRUE(fx.create_device());
    HSSI_FPP_POWER_SUPPLY& power = *fx.power;
    const SYNTH_XCVR_CHANNEL& ch = fx.part->strips[0].channels[0];

    FPP_LOCATION* region = fx.fpp_device.get_location("VCCT_GXB_L");
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(region->has_type(ACCESS::power_region_symbol(power)));
    EXPECT_EQ(HSSI_POWER_REGION_RESOURCES(power).power_region_location("VCCT_GXB_L"), region);
    FPP_RESOURCE* vcct = resource_of(region, VCCT);
    EXPECT_TRUE(vcct->is_multivalue());
    EXPECT_EQ(values_of(vcct), (std::vector<std::string>{"DEV_VOLTAGE_1_03V", "DEV_VOLTAGE_1_12V"}));
    // The blocks carry the region's resource object itself.
    EXPECT_EQ(resource_of(fx.location_of(static_cast<int>(ch.tx_buf)), VCCT), vcct);
    // The comparison is of pointers, so an equal copy of the resource would fail. Sharing the
    // object means a change made through the region is also seen at the blocks it feeds.
    EXPECT_EQ(resource_of(fx.location_of(static_cast<int>(ch.tx_cgb)), VCCT), vcct);
    EXPECT_EQ(resource_of(fx.location_of(static_cast<int>(ch.rx_buf)), VCCR),
              resource_of(fx.fpp_device.get_location("VCCR_GXB_L"), VCCR));
    EXPECT_EQ(resource_of(fx.location_of(static_cast<int>(ch.rx_buf)), VCCT), nullptr);
    EXPECT_EQ(ACCESS::region_location_blocks(power).at(region).size(),
              6u + 6u + 2u);  // TX buffers, TX CGBs, master CGBs
    EXPECT_EQ(ACCESS::element_supplies(power).at(3376), HSSI_SUPPLY_SET().set(VCCT).set(VCCH).set(VCCEHT));

    // Asking again gives the same resource and lists the location a second time.
    fx.take_debug_lines();
    EXPECT_EQ(HSSI_POWER_REGION_RESOURCES(power).region_supply_resource(VCCT, region), vcct);
    EXPECT_EQ(ACCESS::resource_locations(power).at(vcct), (std::vector<FPP_LOCATION*>{region, region}));
    // The setup trace belongs to making a resource. The repeated request found an existing one and
    // printed nothing, while the first request for a new region below prints one line.
    EXPECT_TRUE(fx.take_debug_lines().empty());
    FPP_LOCATION* other = HSSI_POWER_REGION_RESOURCES(power).power_region_location("OTHER_REGION");
    EXPECT_EQ(other->x() + other->y() + other->z(), 0);
    HSSI_POWER_REGION_RESOURCES(power).region_supply_resource(VCCT, other);
    EXPECT_EQ(fx.take_debug_lines(), std::vector<std::string>{"Setup voltage 30"});
    EXPECT_INTERNAL_ERROR(HSSI_POWER_REGION_RESOURCES(power).region_supply_resource(VCCT, nullptr), "location != NULL");
}

TEST(HssiPowerRegions, ABlockFedTwiceKeepsItsFirstRegionAndTheOverlapIsTracedOnce) {
    ZB_POWER_PART fx(12);  // tiles A and B on one strip
    const std::string a = fx.tile_name(0, 0);
    // Both nets feed VCCT to the same tile, and neither has pins. The package has to be set before
    // create_device, which builds the regions from its rows.
    fx.set_package({{"FIRST", {}, {{a, "VCCT_GXB"}}}, {"SECOND", {}, {{a, "VCCT_GXB"}}}});
    ASSERT_TRUE(fx.create_device());
    const std::vector<std::string> lines = fx.take_debug_lines();
    // The later net is named first, then the net that already holds the blocks. The count is one
    // although the two regions share 14 blocks.
    EXPECT_EQ(count_containing(lines, "SECOND and FIRST has overlap power supply region"), 1u);
    EXPECT_EQ(count_containing(lines, "overlap"), 1u);
    // Tile B has no region location: one trace, however many of its blocks use the supply.
    EXPECT_EQ(count_containing(lines, "has no power supply source"), 1u);
    EXPECT_EQ(count_containing(lines, "gid " + std::to_string(fx.tile_gid(0, 1)) + " " + fx.tile_name(0, 1) +
                                          " has no power supply source"),
              1u);

    const FPP_LOCATION* block = fx.location_of(static_cast<int>(fx.part->strips[0].channels[0].tx_buf));
    // The first region's resource is not replaced by the second's. The second region still lists
    // the block, as checked below, so being in a region's block list does not prove that a block
    // carries that region's resource.
    EXPECT_EQ(resource_of(block, VCCT), resource_of(fx.fpp_device.get_location("FIRST"), VCCT));
    // The package has rows for VCCT alone, so the block gets no resource for another supply.
    EXPECT_EQ(block->resources().size(), 1u);
    // Both regions list the block they feed.
    EXPECT_EQ(ACCESS::region_location_blocks(*fx.power).at(fx.fpp_device.get_location("SECOND")).size(), 14u);
}

TEST(HssiPowerRegions, ClusterLocationsTakeTheResourcesOfTheirFirstChildThatHasThem) {
    ZB_POWER_PART fx;
    ASSERT_TRUE(fx.create_device());
    const SYNTH_XCVR_CHANNEL& ch = fx.part->strips[0].channels[0];
    const FPP_SYMBOL rx_cluster =
        fx.module->symbol_table()->cluster_type_symbol(static_cast<HINF_CLUSTER_TYPE_ENUM>(7));
    FPP_LOCATION* cluster = fx.fpp_device.create_location(rx_cluster, "rx_cluster");
    FPP_LOCATION* tx_buf = fx.location_of(static_cast<int>(ch.tx_buf));
    FPP_LOCATION* rx_buf = fx.location_of(static_cast<int>(ch.rx_buf));
    // Placed first on purpose: the search has to go on past a child that has nothing to give.
    cluster->add_child(fx.location_of(static_cast<int>(ch.pld_adapt_rx)));  // no supplies
    cluster->add_child(tx_buf);
    cluster->add_child(rx_buf);
    FPP_LOCATION* bare = fx.fpp_device.create_location(rx_cluster, "bare_cluster");
    bare->add_child(fx.location_of(static_cast<int>(ch.pld_adapt_tx)));

    // Called by hand because the clusters were made after create_device had run. The children must
    // be attached before this call, since the resources are taken from them.
    HSSI_POWER_REGION_RESOURCES(*fx.power).propagate_cluster_resources();
    EXPECT_EQ(resource_of(cluster, VCCT), resource_of(tx_buf, VCCT));
    EXPECT_EQ(resource_of(cluster, VCCH), resource_of(tx_buf, VCCH));  // the first child with the supply
    EXPECT_EQ(resource_of(cluster, VCCR), resource_of(rx_buf, VCCR));
    // The resources are gathered supply by supply rather than copied whole from one child: VCCT
    // comes from the TX buffer and VCCR from the RX buffer.
    EXPECT_EQ(cluster->resources().size(), 4u);
    EXPECT_TRUE(bare->resources().empty());
}

// One strip of two tiles, each with a VCCR net of its own; tile A also has a VCCT net, and a net
// without pins feeds A with VCCH.
struct REGION_QUERIES : ::testing::Test {
    // Must stay declared before the two names below, because members are initialised in
    // declaration order and both names are read from this part.
    ZB_POWER_PART fx{12};
    std::string a = fx.tile_name(0, 0);
    std::string b = fx.tile_name(0, 1);
    // These are the pin regions of the two VCCR nets. The VCCT net uses 17 instead, so a region
    // taken from a net's pin can be told from the tile's own region.
    int region_a = 1;
    int region_b = 2;
    REGION_QUERIES() {
        fx.set_package({
            {"VCCR_A", {{"VCCR_A_0", VCCR, region_a}}, {{a, "VCCR_GXB"}}},
            {"VCCR_B", {{"VCCR_B_0", VCCR, region_b}}, {{b, "VCCR_GXB"}}},
            {"VCCT_A", {{"VCCT_A_0", VCCT, 17}}, {{a, "VCCT_GXB"}}},
            {"VCCH_A", {}, {{a, "VCCH_GXB"}}},
        });
        // An EXPECT is used because the fatal ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(fx.create_device());
        // Puts both tiles in strip 0 for the spreading test. Strip 5 gets no entry here and stands
        // for a strip without tiles.
        ACCESS::strip_tiles(*fx.power)[0] = {fx.tile_gid(0, 0), fx.tile_gid(0, 1)};
    }
    // Each tile spans six channels, so tile 1 with channel 0 gives index 6 * 1 + 0 = 6, the first
    // channel of tile B.
    int block_of(int tile, int channel = 0) const {
        return static_cast<int>(fx.part->strips[0].channels[static_cast<size_t>(6 * tile + channel)].rx_buf);
    }
};

TEST_F(REGION_QUERIES, ABlocksSupplyRegionsComeFromThePinsOfItsTilesNets) {
    // The starting entry is a marker: it must be gone after the call, which shows that the result
    // replaces the old contents instead of being added to them.
    std::vector<std::vector<int>> pairs = {{9}};
    // Each pair is a supply and its region. The pairs are not sorted by supply number, as VCCR
    // (32) comes before VCCT (30).
    fx.power->block_supply_regions(&pairs, block_of(0));
    // VCCH_A's record has no pin region, so VCCH gives no pair.
    EXPECT_EQ(pairs, (std::vector<std::vector<int>>{{VCCR, region_a}, {VCCT, 17}}));
    // Without its record the location gives no pair either.
    ACCESS::power_net_map(*fx.power).erase("VCCT_A");
    fx.power->block_supply_regions(&pairs, block_of(0));
    EXPECT_EQ(pairs, (std::vector<std::vector<int>>{{VCCR, region_a}}));
    fx.power->block_supply_regions(&pairs, block_of(1));
    EXPECT_EQ(pairs, (std::vector<std::vector<int>>{{VCCR, region_b}}));

    // An illegal block leaves the list as it was, so the caller still sees the pairs of the
    // previous query.
    fx.power->block_supply_regions(&pairs, -1);  // nothing to do
    EXPECT_EQ(pairs, (std::vector<std::vector<int>>{{VCCR, region_b}}));
    fx.power->block_supply_regions(nullptr, block_of(0));
    // A real block that belongs to no tile is an internal error here, whereas region_of_tile
    // answers -1 for the same block.
    EXPECT_INTERNAL_ERROR(fx.power->block_supply_regions(&pairs, static_cast<int>(fx.part->strips[0].ksmm)),
                          "tile_gid != DEV_ILLEGAL_GLOBAL_ID");
}

TEST_F(REGION_QUERIES, TheRegionOfATileIsItsNamesOrItsFirstRailsPinRegion) {
    const int block = block_of(0);
    // By name the supply plays no part: the answer is region 1 even though the tile's VCCT net has
    // its pin in region 17.
    EXPECT_EQ(fx.power->region_of_tile(block, VCCT, HSSI_TILE_REGION::BY_TILE_NAME), region_a);
    EXPECT_EQ(fx.power->region_of_tile(block, VCCT, HSSI_TILE_REGION::BY_SUPPLY_NET), 17);
    EXPECT_EQ(fx.power->region_of_tile(block, VCCH, HSSI_TILE_REGION::BY_SUPPLY_NET),
              159);  // its net has no pin region
    // With no location for the supply, the answer falls back to the tile's own region, 1. A net
    // that exists but has no pin region does not fall back, as the 159 above shows.
    EXPECT_EQ(fx.power->region_of_tile(block, VCCEHT, HSSI_TILE_REGION::BY_SUPPLY_NET),
              region_a);  // no location carries it
    EXPECT_EQ(
        fx.power->region_of_tile(static_cast<int>(fx.part->strips[0].ksmm), VCCT, HSSI_TILE_REGION::BY_SUPPLY_NET), -1);
}

TEST_F(REGION_QUERIES, ASupplyEnabledInOneRegionOfAStripSpreadsToTheStripsOtherRegions) {
    // One flag for each region and supply pair, all off. The index comes from
    // hssi_region_supply_bit.
    HSSI_REGION_SUPPLY_SET enabled(HSSI_REGION_SUPPLY_BITS, false);
    enabled[hssi_region_supply_bit(region_a, VCCR)] = true;
    fx.power->spread_strip_supplies(enabled, 0);
    EXPECT_TRUE(enabled[hssi_region_supply_bit(region_b, VCCR)]);
    EXPECT_FALSE(enabled[hssi_region_supply_bit(17, VCCT)]);
    // Exactly two flags are on: VCCR in region 1, set above, and VCCR in region 2, added by the
    // spread. VCCT stays off because no region had it enabled.
    EXPECT_EQ(std::count(enabled.begin(), enabled.end(), true), 2);
    // A strip without tiles changes nothing.
    fx.power->spread_strip_supplies(enabled, 5);
    EXPECT_EQ(std::count(enabled.begin(), enabled.end(), true), 2);
}

// Records the strips it is asked to spread.
class COUNTING_POWER_SUPPLY : public HSSI_FPP_POWER_SUPPLY {
public:
    void spread_strip_supplies(HSSI_REGION_SUPPLY_SET& enabled, int strip) const override {
        spread.push_back(strip);
        // Still runs the real spreading, so the flags change just as they would without the
        // counting.
        HSSI_FPP_POWER_SUPPLY::spread_strip_supplies(enabled, strip);
    }
    // Mutable because the overridden method is const and yet has to record its calls.
    mutable std::vector<int> spread;
};

TEST(HssiPowerRegions, PlacedCellsSpreadTheirStripOnce) {
    ZB_POWER_PART fx(12, 2);
    ASSERT_TRUE(fx.create_device());
    COUNTING_POWER_SUPPLY counting;
    // This object shares the context but never runs create_device, so its power-up map holds just
    // what the test puts there.
    counting.set_context(&fx.power->context());
    // Two cells in strip 0, one in a powered-down block of strip 1, an unplaced one.
    const auto place = [&](DEV_GLOBAL_ID block) {
        FPP_CELL* cell = FPP_CELL::create(&fx.fpp_design, fx.module.get());
        cell->set_type(PCC_TRANSLATOR::get().element_to_symbol(fx.part->table.tx_buf));
        // An illegal id leaves the cell in the design without a location, and the walk over the
        // cells must pass over it.
        if (block != DEV_ILLEGAL_GLOBAL_ID) cell->place(fx.location_of(static_cast<int>(block)));
    };
    place(fx.part->strips[0].channels[0].tx_buf);
    // Channel 7 lies in the second tile of strip 0 (7 / 6 = 1), so the single spread expected
    // below holds across tiles, not just within one.
    place(fx.part->strips[0].channels[7].tx_buf);
    place(fx.part->strips[1].channels[0].tx_buf);
    place(DEV_ILLEGAL_GLOBAL_ID);
    // The map is keyed here by the block's own id, not by the id of its tile.
    ACCESS::tile_power_up(counting)[static_cast<int>(fx.part->strips[1].channels[0].tx_buf)] = false;

    HSSI_REGION_SUPPLY_SET enabled(HSSI_REGION_SUPPLY_BITS, false);
    counting.spread_placed_strip_supplies(enabled);
    EXPECT_EQ(counting.spread, std::vector<int>{0});
    // With the map empty, strip 1 is spread as well: a block without an entry counts as powered
    // up.
    ACCESS::tile_power_up(counting).clear();
    counting.spread.clear();
    counting.spread_placed_strip_supplies(enabled);
    EXPECT_EQ(counting.spread, (std::vector<int>{0, 1}));
}

}  // namespace

}  // namespace hssi_fpp_power_supply_regions_test
