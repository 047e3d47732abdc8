/*
 * Gives the blocks of a generated transceiver part their strip coordinates and, on a ZB part,
 * builds its power description: supplies with voltages, supply rows per element type, power
 * regions, design-intent instances and package nets. Other families get only the coordinates here
 * and go on to synth_add_xcvr_rails. Tile positions drive the ZB topology, so the blocks must be
 * placed first: name_tiles sorts the tiles into two sides and deals out region numbers, and
 * add_package turns the resulting SIDE records into pins and nets. Supply and region names and
 * voltage bands are set through calls that take no part.
 */
#include "platform_fixtures/synth/synth_xcvr_power.h"

#include "platform/cut/cut_hssi_pma_util_testing.h"
#include "platform/dbcm/dbcm_device_testing.h"
#include "platform/dev/dev_basic_info_testing.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_die_info_testing.h"
#include "platform/dev/dev_element_desc_testing.h"
#include "platform/dev/dev_enum_translator_testing.h"
#include "platform/dev/dev_pkg_info_testing.h"
#include "platform/dev/dev_power_supply_info_testing.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_rails.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Supply numbers: they are cast to DEV_POWER_SUPPLY_ENUM for names and voltages, but written as
// plain integers into supply rows and pins, so both uses must keep the same values.
constexpr int VCCT_GXB = 30;
constexpr int VCCR_GXB = 32;
constexpr int VCCH_GXB = 33;
constexpr int VCCEHT = 34;
// The two strip regions lie inside the range of the tile regions, so name_tiles has to step over
// them.
constexpr int STRIP_REGION_LEFT = 17;
constexpr int STRIP_REGION_RIGHT = 18;
constexpr int LAST_REGION = 158;
// Indexes of a pin's integer data: its supply and its power region.
constexpr int PIN_SUPPLY_DATUM = 12;
constexpr int PIN_REGION_DATUM = 13;
constexpr int PIN_NAME_DATUM = 0;
// Smallest x of the right side. The strip coordinate and the side that name_tiles picks both test
// against it, so a block's coordinate agrees with its tile's rails.
constexpr int RIGHT_SIDE_MIN_X = 11;

// Every block of the strip, the strip's own blocks included.
std::vector<DEV_GLOBAL_ID> strip_blocks(const SYNTH_XCVR_STRIP& strip) {
    std::vector<DEV_GLOBAL_ID> blocks = strip.tiles;
    blocks.insert(blocks.end(), strip.quad_datapaths.begin(), strip.quad_datapaths.end());
    for (const SYNTH_XCVR_CHANNEL& ch : strip.channels) {
        blocks.insert(blocks.end(), {ch.tx_buf, ch.rx_buf, ch.cdr_pll, ch.tx_cgb, ch.pld_adapt_tx, ch.pld_adapt_rx,
                                     ch.io_in, ch.io_out, ch.rx_pad, ch.tx_pad, ch.serdes});
    }
    for (const auto* list : {&strip.lc_plls, &strip.fplls, &strip.master_cgbs})
        blocks.insert(blocks.end(), list->begin(), list->end());
    blocks.insert(blocks.end(),
                  {strip.refclk_io_in, strip.refclk_divider, strip.hard_ip, strip.ksmm, strip.pma_aux, strip.pm_uc});
    for (const SYNTH_XCVR_GROUP_BLOCKS& group : strip.group_blocks)
        blocks.insert(blocks.end(), {group.refclk_io_in, group.refclk_pad, group.refclk_divider, group.ksmm});
    return blocks;
}

// The side comes from each block's own x, the band from the strip's index. Outside ZB, strip 3 on
// the right gets 3 * 1 + 3 / 2 = 4, and strip 2 on the left gets 1. The two sides' values stay
// apart as long as index / 2 is below 3.
void set_strip_coordinates(SYNTH_XCVR_DEVICE& part) {
    DEV_DIE_INFO& die = part.device.die_info();
    const DYGR_PLACE_INFO& place = part.device.place_info();
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        for (DEV_GLOBAL_ID gid : strip_blocks(strip)) {
            const DYGR_PLACE_BLOCK* block = place.get_place_block(gid);
            // strip_blocks lists the strip's id fields as they stand, so an id without a placed
            // block is passed over here.
            if (block == nullptr) continue;
            const int side = block->get_x() >= RIGHT_SIDE_MIN_X ? 1 : 0;
            const int value = part.shape.family == SYNTH_XCVR_FAMILY::ZB ? side : 3 * side + strip.index / 2;
            dev_die_info_set_location_coordinate(die, gid, DEV_LOCATION::STRIP_COORDINATE, value);
        }
    }
}

// The supplies with their valid voltages, and what the transceiver parameter helpers allow an atom
// of each data rate (bands of data rates up to a limit in Mbps, voltages in mV): the transceiver
// rails run at either voltage up to 12.5 Gbps and need the higher one above it, up to 28.3 Gbps; the
// strip rail takes whatever its supply offers.
void name_supplies(SYNTH_XCVR_DEVICE& part) {
    auto info = std::make_unique<DEV_POWER_SUPPLY_INFO>();
    struct BAND {
        int64_t max_mbps;
        std::vector<int> voltages_mv;
    };
    // VCCT_GXB and VCCR_GXB have two bands: 10000 Mbps falls in the first, with both voltages, and
    // 25000 Mbps in the second, with 1120 mV only. The INT64_MAX limit of VCCEHT makes its single
    // band cover every data rate.
    const struct {
        int supply;
        const char* name;
        std::vector<int> voltages_mv;
        std::vector<BAND> bands;
    } supplies[] = {{VCCT_GXB, "VCCT_GXB", {1030, 1120}, {{12500, {1030, 1120}}, {28300, {1120}}}},
                    {VCCR_GXB, "VCCR_GXB", {1030, 1120}, {{12500, {1030, 1120}}, {28300, {1120}}}},
                    {VCCH_GXB, "VCCH_GXB", {1800}, {{28300, {1800}}}},
                    {VCCEHT, "VCCEHT", {1200, 1800}, {{INT64_MAX, {1200, 1800}}}}};
    // The bands are not kept per part, so those set for a part generated earlier are dropped
    // before this part's are added.
    cut_hssi_pma_util_clear_voltage_bands();
    for (const auto& s : supplies) {
        const auto supply = static_cast<DEV_POWER_SUPPLY_ENUM>(s.supply);
        dev_enum_translator_set_name(supply, s.name);
        dev_power_supply_info_set_valid_voltages_mv(*info, supply, s.voltages_mv);
        std::vector<CUT_HSSI_PMA_VOLTAGE_BAND> bands;
        for (const BAND& band : s.bands) {
            std::vector<DEV_VOLTAGE_ENUM> voltages;
            // The bands hold voltage enum values, while the supply information above takes plain
            // millivolts.
            for (int mv : band.voltages_mv) voltages.push_back(DEV_VOLTAGE_INFO::voltage_mv_to_enum(mv));
            bands.push_back({band.max_mbps, voltages});
        }
        cut_hssi_pma_util_set_voltage_bands(supply, std::move(bands));
    }
    // The device takes ownership, so the information has to be complete by now.
    dev_device_set_power_supply_info(part.device.device(), std::move(info));
}

// Rows belong to an element type, not to a single block, so all blocks of a type draw the same
// supplies. The TX buffer's table, for example, becomes {30, 0}, {33, 0}, {34, 0}, the second
// number being the region.
void add_supply_rows(SYNTH_XCVR_DEVICE& part) {
    const synth_xcvr::FAMILY_TABLE& t = part.table;
    const struct {
        DEV_ELEMENT_ENUM element;
        std::vector<int> supplies;
    } rows[] = {{t.tx_buf, {VCCT_GXB, VCCH_GXB, VCCEHT}},
                {t.rx_buf, {VCCR_GXB, VCCH_GXB, VCCEHT}},
                {t.cdr_pll, {VCCR_GXB}},
                {t.tx_cgb, {VCCT_GXB}},
                {t.lc_pll, {VCCR_GXB, VCCH_GXB}},
                {t.fpll, {VCCR_GXB}},
                {t.master_cgb, {VCCT_GXB}},
                {t.pma_aux, {VCCEHT}},
                {t.pm_uc, {VCCEHT}}};
    for (const auto& r : rows) {
        // A type of 0 in the family table counts as no block type, and no element description is
        // made for it.
        if (r.element == 0) continue;
        std::vector<std::vector<int>> table;
        for (int supply : r.supplies) table.push_back({supply, 0});
        dev_element_desc_set_2d_int_data(dev_basic_info_add_element(part.device.basic_info(), r.element),
                                         synth::INT2D_DATUM_SUPPLY_ROWS, std::move(table));
    }
}

// The tiles of one side, as name_tiles collects them for add_package. tiles and tile_region run in
// parallel, and tile_region holds indexes into regions, not region numbers. If a part's first
// strip has three tiles on the left and two share a region, the left side starts with regions {1,
// 2} and tile_region {0, 0, 1}.
struct SIDE {
    const char* letter;
    int strip_region;
    std::vector<std::string> tiles;   // every tile of the side, by name
    std::vector<int> regions;         // the regions of its tiles, each once
    std::vector<size_t> tile_region;  // per tile, the index of its region in regions
};

// The power-region space of the device database: regions 1 to 158, of which 17 and 18 are the strip
// rails; what is left, one region a tile, holds parts of up to 156 tiles.
constexpr int TILE_REGIONS = LAST_REGION - 2;

// The neighbouring tiles of a strip that share a region: one for a part whose tiles fit the region
// space, else the fewest that make the strips' regions fit.
size_t tiles_per_region(const std::vector<SYNTH_XCVR_STRIP>& strips) {
    for (size_t shared = 1;; ++shared) {
        size_t regions = 0;
        // Rounds up per strip, because a region never spans two strips: 5 tiles at 2 a region take
        // 3 regions. Two strips of 100 tiles need 200 regions at one tile each, which is too many,
        // and 100 at two, so the result is 2. A strip with tiles takes at least one region however
        // many share, so the search relies on there being at most 156 such strips.
        for (const SYNTH_XCVR_STRIP& strip : strips) regions += (strip.tiles.size() + shared - 1) / shared;
        if (regions <= static_cast<size_t>(TILE_REGIONS)) return shared;
    }
}

// The design-intent instances and the regions of the tiles; the tiles of each side. A region is named
// after its first tile and answers to the name of each tile it powers.
std::vector<SIDE> name_tiles(SYNTH_XCVR_DEVICE& part) {
    dev_enum_translator_set_name(static_cast<DEV_POWER_REGION_ENUM>(STRIP_REGION_LEFT), "XCVR_STRIP_L");
    dev_enum_translator_set_name(static_cast<DEV_POWER_REGION_ENUM>(STRIP_REGION_RIGHT), "XCVR_STRIP_R");
    part.design_intent = std::make_unique<DBCM_DEVICE>();
    std::vector<SIDE> sides = {{"L", STRIP_REGION_LEFT, {}, {}, {}}, {"R", STRIP_REGION_RIGHT, {}, {}, {}}};
    const size_t shared = tiles_per_region(part.strips);
    // The last region number given out, counted across both sides and all strips; 0 means none
    // yet, so the first region is 1.
    int region = 0;
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        for (size_t t = 0; t < strip.tiles.size(); ++t) {
            // The block is used without a null check: every tile must have been placed.
            const DYGR_PLACE_BLOCK* block = part.device.place_info().get_place_block(strip.tiles[t]);
            SIDE& side = sides[block->get_x() >= RIGHT_SIDE_MIN_X ? 1 : 0];
            // The number is the count of the side's tiles so far, so it runs on from strip to
            // strip and has to be read before the tile is added below.
            const std::string name = std::string("y4430c_") + side.letter + std::to_string(side.tiles.size());
            dbcm_device_add_instance(*part.design_intent, block->get_x(), block->get_y(), block->get_z(), name);
            side.tiles.push_back(name);
            // t restarts at 0 in each strip, so a strip's first tile always opens a new region. A
            // later tile that joins one takes the side's newest region, which relies on the tiles
            // sharing a region lying on the same side.
            if (t % shared != 0) {
                dev_enum_translator_add_name(static_cast<DEV_POWER_REGION_ENUM>(region), name);
                side.tile_region.push_back(side.regions.size() - 1);
                continue;
            }
            // After region 16 comes 19. With 16 regions below the gap and 140 from 19 to 158, this
            // yields the 156 that tiles_per_region allows for.
            region = region + 1 == STRIP_REGION_LEFT ? STRIP_REGION_RIGHT + 1 : region + 1;
            dev_enum_translator_set_name(static_cast<DEV_POWER_REGION_ENUM>(region), name);
            side.tile_region.push_back(side.regions.size());
            side.regions.push_back(region);
        }
    }
    return sides;
}

// Builds the nets of each side that has tiles. Pins follow regions and rows follow tiles: four
// tiles sharing two regions give a net two pins and four rows.
void add_package(SYNTH_XCVR_DEVICE& part, const std::vector<SIDE>& sides) {
    auto pkg = std::make_unique<DEV_PKG_INFO>();
    // Returns the name, so that a pin can be created right inside the pin list of its net.
    const auto add_pin = [&](const std::string& name, int supply, int region) {
        const int pin = dev_pkg_info_add_pin(*pkg, name);
        dev_pkg_info_set_pin_string_data(*pkg, pin, PIN_NAME_DATUM, name);
        dev_pkg_info_set_pin_int_data(*pkg, pin, PIN_SUPPLY_DATUM, supply);
        dev_pkg_info_set_pin_int_data(*pkg, pin, PIN_REGION_DATUM, region);
        return name;
    };
    const auto add_net = [&](const std::string& net, const std::vector<std::string>& pins,
                             const std::vector<std::string>& tiles, const char* supply_name) {
        DEV_PKG_INFO::STRING_TABLE rows;
        for (const std::string& tile : tiles) rows.push_back({tile, supply_name});
        dev_pkg_info_set_net_string_data(*pkg, net, 0, net);
        dev_pkg_info_set_net_vec_string_data(*pkg, net, 0, pins);
        dev_pkg_info_set_net_2d_string_data(*pkg, net, 0, std::move(rows));
    };
    for (const SIDE& side : sides) {
        if (side.tiles.empty()) continue;
        const struct {
            const char* rail;
            int supply;
        } tile_rails[] = {{"VCCR_GXB", VCCR_GXB}, {"VCCT_GXB", VCCT_GXB}, {"VCCH_GXB", VCCH_GXB}};
        for (const auto& rail : tile_rails) {
            const std::string net = std::string(rail.rail) + "_" + side.letter;
            // With bank_rails, only VCCR_GXB and VCCT_GXB are split by region; VCCH_GXB remains
            // one net for the whole side.
            if (part.shape.bank_rails && rail.supply != VCCH_GXB) {
                // Each region's tiles on a rail of their own, which takes the name of its one pin.
                for (size_t k = 0; k < side.regions.size(); ++k) {
                    // k is the region's position on its side, not its number: if the left side's
                    // first region is 19, its net is still "VCCR_GXB_L_0", while the pin's data
                    // carries 19.
                    const std::string bank_net = net + "_" + std::to_string(k);
                    std::vector<std::string> tiles;
                    for (size_t t = 0; t < side.tiles.size(); ++t)
                        if (side.tile_region[t] == k) tiles.push_back(side.tiles[t]);
                    add_net(bank_net, {add_pin(bank_net, rail.supply, side.regions[k])}, tiles, rail.rail);
                }
                continue;
            }
            std::vector<std::string> pins;
            for (size_t k = 0; k < side.regions.size(); ++k)
                pins.push_back(add_pin(net + "_" + std::to_string(k), rail.supply, side.regions[k]));
            add_net(net, pins, side.tiles, rail.rail);
        }
        const std::string strip_net = std::string("VCCEHT_") + side.letter;
        // One pin in the side's strip region feeds all its tiles, whatever their own regions, so
        // VCCEHT is never split.
        add_net(strip_net, {add_pin(strip_net, VCCEHT, side.strip_region)}, side.tiles, "VCCEHT");
    }
    dev_device_set_pkg_info(part.device.device(), std::move(pkg));
}

}  // namespace

// Expects the placed blocks and the family table to be in the part. The coordinates come before
// the family test because every family needs them.
void synth_add_xcvr_power(SYNTH_XCVR_DEVICE& part) {
    set_strip_coordinates(part);
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZB) {
        synth_add_xcvr_rails(part);
        return;
    }
    name_supplies(part);
    add_supply_rows(part);
    // name_tiles runs first, as an argument: it numbers the regions that the pins of the package
    // then refer to.
    add_package(part, name_tiles(part));
}
